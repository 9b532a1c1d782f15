/*
 * Runs a level's stage from its TMX map: scenery, props, the soldier, and a script of screens that
 * release enemies. init reads the map and the scenery table, collects the screens, and loads the
 * spawn points of screen 0. From then on update spawns from the points of the current screen, each
 * death comes back through reportEnemyDeath, and when nobody is alive and the quota is used up
 * nextWalk loads the screen to the right. The counters in the current m_Scene tie these steps
 * together, so spawns and deaths have to be counted in pairs. Ambushes from getMashEvent stay
 * outside that count.
 */
#include "game/battle/BgLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/app/GameLanguage.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/XmlLookup.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"
#include "game/content/ContentNames.h"

#include <algorithm>

namespace game {

int Map_UP = 15;  // before any level
int x_LeiAttack = 0;

namespace {
ShortText text;  // this module's short-text buffer

constexpr int kTopZ = 15000;             // foreground skeletons stand in front of everything
constexpr int kGoOnArrowZ = 800;
constexpr eng::Vec2 kPlayerStart{200, 100};

float unitRandom() { return float(eng::gameRandom().nextUnit()); }

// Two copies of a picture side by side, `period` apart, which setBgMove recycles as the view moves.
void placeTilePair(eng::Texture* picture, float period, eng::Node* parent, eng::Sprite* (&tiles)[2]) {
    // With the anchor in the lower left corner a tile's position is its left edge, so a period of
    // 800 puts the copies at 0 and 800.
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* tile = eng::Sprite::createWithTexture(picture);
        tile->setAnchorPoint({0, 0});
        tile->setPosition(float(i) * period, 0);
        parent->addChild(tile);
        tiles[i] = tile;
    }
}
} // namespace

BgLayer* BgLayer::create() { return eng::createAutoreleased<BgLayer>(); }

// Registers the layer as soon as it is constructed, before init has read anything, so code that
// finds it through Global may see it without screens.
BgLayer::BgLayer() { Singleton<Global>::instance()->bgLayer = this; }

BgLayer::~BgLayer() {
    eventPoints_.clear();
    points_.clear();
    scenes_.clear();
    events_.clear();
    propPlacements_.clear();
    Global* g = Singleton<Global>::instance();
    // A newer stage may already have registered itself when this one is freed, and its entry must
    // survive.
    if (g->bgLayer == this) g->bgLayer = nullptr;
}

bool BgLayer::openMap() {
    // Read once for the battle: every screen and wave looks up its groups in the same map.
    if (mapRead_) return mapOk_;
    // Set before loading, so a map that failed is not read and logged again; later calls get the
    // stored result.
    mapRead_ = true;
    std::string error;
    mapOk_ = map_.loadFile(text(names::kLevelMap, Game_LEVEL), &error);
    if (!mapOk_) eng::logError("level " + std::to_string(Game_LEVEL) + ": " + error);
    return mapOk_;
}

// Looks up one attribute of a map object. A missing one is logged and answered with a shared empty
// value, which is static so that the returned reference stays valid.
const eng::Value& BgLayer::value(const eng::ValueMap& object, const char* group, const char* key) const {
    static const eng::Value missing;
    auto it = object.find(key);
    if (it != object.end()) return it->second;
    auto id = object.find("id");
    // The first argument joins file, group, key and object id, so that gaps in different objects
    // are told apart.
    eng::logErrorOnce(map_.fileName() + group + key + (id == object.end() ? "" : id->second.asString()),
                      map_.fileName() + ": object " + (id == object.end() ? "?" : id->second.asString()) +
                          " in group \"" + group + "\" has no value \"" + key + "\"");
    return missing;
}

// Depends on bgKey_, so it can be used only after init has taken the "bg" property from the map.
std::string BgLayer::bgField(const char* field) const { return getXml_char(names::kXmlScenery, bgKey_, field); }

bool BgLayer::init() {
    if (!Layer::init()) return false;
    CGameLayer* game = CGameLayer::current();
    if (!game) return false;

    // Counted in update calls: a random value of 0.5 gives int(0.5 * 241 + 160) = 280.
    ambientCountdown_ = int(unitRandom() * 241 + 160);
    if (!openMap()) return false;
    bgKey_ = map_.property("bg").asInt();
    const LevelData* level = levelRecord(Game_LEVEL);
    // A level without a record gets 0 here, so the value of the level played before does not
    // linger.
    x_LeiAttack = level ? level->leiatt : 0;

    Map_UP = int(getXml_float(names::kXmlScenery, bgKey_, "map_y"));
    // The map size is in tiles: 100 tiles of width 32 make a level 3200 wide.
    levelWidth_ = map_.mapSize().width * map_.tileSize().width;
    std::string image = bgField("bg_image");
    eng::Texture* picture = eng::Director::get().textureCache().get("bg/" + image);

    std::string spin = bgField("na_spin");
    if (!spin.empty() && spin != "null") {
        if (eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile("bg/" + spin + ".atlas")) {
            eng::SkeletonJson reader(atlas);
            // Kept in a member because the background tiles and the foreground skeletons of
            // drawTop are all created from this one set of data.
            bgSkeleton_ = reader.readSkeletonDataFile("bg/" + spin + ".json");
            if (!bgSkeleton_) eng::logError(reader.error());
        }
    }

    if (picture) {
        bgWidth_ = picture->width();
        std::string anim = bgField("bg_at"), particles = bgField("bg_pt");
        eng::Vec2 particleAt{getXml_float(names::kXmlScenery, bgKey_, "pt_x"),
                             getXml_float(names::kXmlScenery, bgKey_, "pt_y")};
        placeTilePair(picture, float(bgWidth_), game->worldNode(), bgTiles_);
        // The animation and the particles are children of the tile, so they travel with it when
        // setBgMove moves it. Each of the two copies needs its own.
        for (eng::Sprite* tile : bgTiles_) {
            if (bgSkeleton_ && anim != "null") {
                if (auto* s = eng::SkeletonAnimation::createWithData(bgSkeleton_.get())) {
                    s->setAnimation(0, anim, true);
                    tile->addChild(s);
                }
            }
            if (particles != "null" && !particles.empty()) {
                if (auto* p = eng::ParticleSystem::create(particles)) {
                    p->setPosition(particleAt);
                    p->setScaleX(0.6f);
                    p->setRotation(-30);
                    p->setPositionType(eng::ParticleSystem::PositionType::Grouped);
                    p->setAutoRemoveOnFinish(true);
                    p->setBlendMode(eng::BlendMode::Additive);
                    tile->addChild(p);
                }
            }
        }
    } else {
        // The level still starts without the picture. bgWidth_ stays 0, which makes setBgMove
        // leave the background alone and drawTop skip its skeletons.
        eng::logError("level " + std::to_string(Game_LEVEL) + ": scenery " + std::to_string(bgKey_) +
                      " has no readable background picture \"bg/" + image + "\"");
    }

    // The screens must be read first: getEnemyKarData returns without doing anything while scenes_
    // is empty.
    getSceneKarData();
    getEnemyKarData(0);
    if (RoleNode* player = RoleNode::createRole(0, kPlayerStart)) {
        game->setRole(CONST_ROLE, player);
        game->worldNode()->addChild(player);
    }
    // Comes after the skeleton, the background width and the level width are known, because
    // drawTop uses all three.
    drawTop();
    return true;
}

// A speech bubble's line as the map has it, in the language shown.
std::string BgLayer::shownLine(const eng::ValueMap& o, const char* group) const {
    auto id = o.find("id");
    return contentText(map_.fileName(), id == o.end() ? "" : id->second.asString(), "sk", value(o, group, "sk").asString());
}

// --- The stage script ------------------------------------------------------------------------

void BgLayer::getSceneKarData() {
    const eng::TMXObjectGroup* group = map_.objectGroup("mashTop");
    if (!group) {
        eng::logError(map_.fileName() + ": the level has no \"mashTop\" script group");
        return;
    }
    // Sorts the script's objects by name into screens, events and props; objects with other names
    // are ignored.
    for (const eng::Value& entry : group->objects()) {
        const eng::ValueMap& o = entry.asValueMap();
        std::string name = o.count("name") ? o.at("name").asString() : "";
        if (name == "screen") {
            m_Scene s;
            s.x = value(o, "mashTop", "x").asFloat();
            s.remaining = value(o, "mashTop", "sum").asFloat();
            s.max = value(o, "mashTop", "max").asFloat();
            s.lock = value(o, "mashTop", "type").asString() == "lock";
            // A "sum" above 0 gives mode 1 and fixes the quota here. For continuous screens
            // getEnemyKarData adds the quota from the spawn points.
            s.mode = s.remaining > 0 ? 1.0f : 0.0f;
            scenes_.push_back(s);
        } else if (name == "event") {
            m_Event e;
            e.type = value(o, "mashTop", "type").asString();
            e.x = float(value(o, "mashTop", "x").asInt());
            e.y = float(value(o, "mashTop", "y").asInt());
            e.width = float(value(o, "mashTop", "width").asInt());
            e.height = float(value(o, "mashTop", "height").asInt());
            // Only the attribute that belongs to the event's type is read, since value() would log
            // an error for those the other types do not have.
            if (e.type == "cx") e.cx = value(o, "mashTop", "cx").asInt();
            else if (e.type == "sk") e.sk = shownLine(o, "mashTop");
            else if (e.type == "talk") e.talk = value(o, "mashTop", "talk").asInt();
            else if (e.type == "evesh") e.evesh = value(o, "mashTop", "evesh").asInt();
            events_.push_back(e);
        } else if (name == "prop" || name == "prop_dj") {
            m_Prop p;
            p.aid = value(o, "mashTop", "aid").asInt();
            p.x = value(o, "mashTop", "x").asFloat();
            p.y = value(o, "mashTop", "y").asFloat();
            p.hp = value(o, "mashTop", "hp").asFloat();
            if (name == "prop_dj") p.dj = value(o, "mashTop", "dj").asInt();
            propPlacements_.push_back(p);
        }
    }
    // Left to right, whatever order the designer drew them in.
    for (std::size_t i = 1; i < scenes_.size(); ++i)
        for (std::size_t h = 0; h < i; ++h)
            if (scenes_[h].x > scenes_[i].x) std::swap(scenes_[h], scenes_[i]);

    CGameLayer* game = CGameLayer::current();
    // A prop that cannot be made is passed over and the others are still placed.
    for (const m_Prop& p : propPlacements_) {
        PropNode* prop = PropNode::creatPropSprite(p.aid, int(p.hp), {p.x, p.y}, 1.0f);
        if (!prop || !game) continue;
        game->worldNode()->addChild(prop);
        game->props.push_back(prop);
        prop->dropId = p.dj;
    }
}

// Fills one spawn point for both the screens and the ambushes. The type decides which of ai, talk
// and sk are read, and the double types such as "aitalk" and "talkai" mean the same in either
// order.
void BgLayer::readSpawnPoint(const eng::ValueMap& o, bool continuous, m_EnemyPoint& p) const {
    const char* g = "spawn group";
    p.type = value(o, g, "type").asString();
    p.x = value(o, g, "x").asFloat();
    p.y = value(o, g, "y").asFloat();
    p.aid = value(o, g, "aid").asInt();
    p.index = value(o, g, "index").asFloat();
    // Wave and ambush objects need no "num" or "showtime"; asking for them there would log errors.
    if (continuous) {
        p.num = value(o, g, "num").asFloat();
        p.showtime = value(o, g, "showtime").asFloat();
    }
    const std::string& t = p.type;
    if (t == "talk") p.talk = value(o, g, "talk").asInt();
    else if (t == "sk") p.sk = shownLine(o, g);
    else if (t == "ai") p.ai = value(o, g, "ai").asInt();
    else if (t == "aitalk" || t == "talkai") {
        p.ai = value(o, g, "ai").asInt();
        p.talk = value(o, g, "talk").asInt();
    } else if (t == "aisk" || t == "skai") {
        p.sk = shownLine(o, g);
        p.ai = value(o, g, "ai").asInt();
    }
    if (o.count("name") && o.at("name").asString() == "npc_dj") p.dj = value(o, g, "dj").asInt();
}

// Switches to screen n and replaces the spawn points of the screen before. An n outside the script
// changes nothing.
void BgLayer::getEnemyKarData(int n) {
    if (n < 0 || n >= int(scenes_.size())) return;
    currentIndex_ = n;
    m_Scene& screen = scenes_[n];
    currentSceneX_ = int(screen.x);
    CGameLayer* game = CGameLayer::current();
    // Moving on from a locked screen sets a new left limit in world coordinates with the sign
    // turned: a locked screen at x 800 gives -800.
    if (n > 0 && scenes_[n - 1].lock && game) game->leftScrollLimit = -int(scenes_[n - 1].x);

    if (!openMap()) return;
    points_.clear();
    // The number in the group name is the screen's place counted from the left, because scenes_
    // was sorted by x.
    const eng::TMXObjectGroup* group = map_.objectGroup(text("mash%d", n));
    // points_ is already empty here, so update spawns nothing on such a screen.
    if (!group) return;  // a screen without spawn points
    bool continuous = !screen.isWave();
    for (const eng::Value& entry : group->objects()) {
        const eng::ValueMap& o = entry.asValueMap();
        std::string name = o.count("name") ? o.at("name").asString() : "";
        if (name == "npc" || name == "npc_dj") {
            m_EnemyPoint p;
            readSpawnPoint(o, continuous, p);
            // The quota of a continuous screen is the sum over its points: two points with num 3
            // and 2 add 5. It is added to the stored screen, so loading the same screen twice
            // would count it twice.
            if (continuous) screen.remaining += p.num;
            points_.push_back(p);
        } else if (name == "role") {
            // A companion who is already in the battle is kept, and a later "role" object does not
            // make a second one.
            if (game && !game->role(1)) {
                eng::Vec2 at{value(o, "spawn group", "x").asFloat(), value(o, "spawn group", "y").asFloat()};
                if (RoleNode* companion = RoleNode::createRole(1, at)) {
                    game->setRole(1, companion);
                    game->worldNode()->addChild(companion);
                }
            }
        } else if (name == "talk") {
            if (value(o, "spawn group", "type").asString() == "star") {
                pendingTalkId = value(o, "spawn group", "aid").asInt();
                pendingTalkX = value(o, "spawn group", "cx").asInt();
            }
        }
    }
}

// Uses its own list, so the current screen's points and their timers stay untouched by an ambush.
// If the map has no such group, nothing happens.
void BgLayer::getMashEvent(int n) {
    if (!openMap()) return;
    eventPoints_.clear();
    if (const eng::TMXObjectGroup* group = map_.objectGroup(text("evesh%d", n))) {
        for (const eng::Value& entry : group->objects()) {
            const eng::ValueMap& o = entry.asValueMap();
            std::string name = o.count("name") ? o.at("name").asString() : "";
            if (name != "npc" && name != "npc_dj") continue;
            m_EnemyPoint p;
            readSpawnPoint(o, false, p);
            eventPoints_.push_back(p);
        }
    }
    for (std::size_t i = 0; i < eventPoints_.size(); ++i) spawnFrom(eventPoints_[i], int(i), true);
    eventPoints_.clear();
}

// --- Spawning --------------------------------------------------------------------------------

void BgLayer::m_creatEnemy(int i) {
    if (i < 0 || i >= int(points_.size())) return;
    spawnFrom(points_[i], i, false);
}

// Makes the enemy of one point and does the bookkeeping for it. `point` is changed for a screen's
// spawn, while an event's spawn returns before that.
void BgLayer::spawnFrom(m_EnemyPoint& point, int i, bool fromEvent) {
    ++spawnRequests_;
    CGameLayer* game = CGameLayer::current();
    RoleNode* player = game ? game->role(CONST_ROLE) : nullptr;
    // An enemy to the right of the soldier faces left: with the soldier at x 200, a point at 600
    // gives -1. Without a soldier it is 1.
    int facing = player && point.x > player->skeletonPosition().x ? -1 : 1;
    m_Scene* screen = currentScene();

    Enemy* enemy = Enemy::createEnemy(int(point.index), {point.x, point.y}, facing);
    if (enemy && game) {
        game->worldNode()->addChild(enemy);
        game->enemies.push_back(enemy);
        enemy->dropId = point.dj;
        enemy->talkId = point.talk;
        enemy->bubbleText = point.sk;
        // Two different numbers of the point are at work: `index` chose the kind of enemy above,
        // and `aid` chooses the row with its strength.
        enemy->hp = getXml_float(names::kXmlEnemyStrength, point.aid, "hp");
        enemy->attack = int(getXml_float(names::kXmlEnemyStrength, point.aid, "attack"));
        if (point.type == "next") enemy->lastOfWave = true;
    }
    if (fromEvent) {
        // An ambush is extra: it counts for no screen and wakes at once.
        if (enemy) {
            enemy->uncounted = true;
            // A negative ai is raised to 0 and others are kept: -1 becomes 0, 300 stays 300.
            enemy->sight = std::max(point.ai, 0);
        }
        return;
    }
    // Stored as i + 1 so that 0 can mean a free point: point 0 is marked 1. The enemy carries the
    // same number, and reportEnemyDeath subtracts the 1 again.
    point.occupied = float(i + 1);
    point.timer = 0;
    point.num -= 1;
    if (enemy) {
        enemy->spawnIndex = point.occupied;
        // A negative ai becomes 0 only if the screen has been arrived at by now; before that the
        // enemy keeps the negative value.
        enemy->sight = screen && screen->arrived && point.ai < 0 ? 0 : point.ai;
    }
    if (screen) {
        screen->alive += 1;
        screen->remaining -= 1;
        // Closes the gate once a wave's batch is full. It opens again in reportEnemyDeath when the
        // whole batch is dead, so single losses are not refilled.
        if (screen->alive >= screen->max) screen->spawningAllowed = false;
    }
}

// Takes a death off the current screen's count. With max 3 and 5 enemies remaining, a wave sends
// 3, waits until all 3 are dead, sends the last 2, and after those the next screen is loaded.
void BgLayer::reportEnemyDeath(float spawnIndex) {
    m_Scene* screen = currentScene();
    if (!screen) return;
    if (!screen->isWave()) {
        int i = int(spawnIndex) - 1;
        if (i >= 0 && i < int(points_.size())) {
            // Frees the point and restarts its timer, so the delay before the next enemy runs from
            // this death and not from the last spawn.
            points_[i].occupied = 0;
            points_[i].timer = 0;
        }
        screen->alive -= 1;
    } else {
        screen->alive -= 1;
        if (screen->alive <= 0) screen->spawningAllowed = true;
    }
    // Has to be the last step, because nextWalk may replace points_ and the current screen. It
    // returns at once while the quota still has enemies left.
    if (screen->alive <= 0) nextWalk(false);
}

void BgLayer::update(float) {
    // Counts calls and not seconds; the time step is ignored here and in the spawn timers below.
    if (--ambientCountdown_ <= 0) {
        gSoundCreat(text(names::kSoundAmbient, int(eng::randRange(1, names::kAmbientSounds))));
        ambientCountdown_ = int(unitRandom() * 321 + 180);
    }

    m_Scene* screen = currentScene();
    if (points_.empty() || !screen || !screen->reached) return;
    if (!screen->isWave()) {
        for (std::size_t i = 0; i < points_.size(); ++i) {
            m_EnemyPoint& p = points_[i];
            p.timer += 1;
            // showtime is multiplied by 60 calls: a showtime of 2 lets the point spawn on the
            // 121st call after its timer was reset, if it is free and has enemies left.
            if (p.timer > p.showtime * 60 && p.occupied == 0 && p.num > 0) m_creatEnemy(int(i));
        }
    } else {
        // The conditions are tested again for each point because every spawn changes the counters;
        // the batch therefore stops at max even in the middle of the list.
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (screen->alive < screen->max && screen->spawningAllowed && screen->remaining > 0) m_creatEnemy(int(i));
    }
}

void BgLayer::nextWalk(bool force) {
    m_Scene* screen = currentScene();
    if (!screen) return;
    // Without `force` only the quota is checked here. That nobody is left alive is checked by
    // reportEnemyDeath before it calls.
    if (!force && screen->remaining > 0) return;
    if (CGameLayer* game = CGameLayer::current())
        for (auto& e : game->enemies)
            if (e) e->uncounted = true;
    // Enemies who are still standing were just marked as uncounted, so the screen's numbers can be
    // cleared without waiting for their deaths.
    screen->remaining = 0;
    screen->alive = 0;
    if (CGameLayer* game = CGameLayer::current())
        if (RoleNode* player = game->role(CONST_ROLE))
            if (EffectNode* arrow = EffectNode::creatEffectSprite(EffectNode::kGoOnArrow, names::kFrameGoOnArrow,
                                                                  {player->skeletonPosition().x + 200, 80}, 1.0f, 0))
                game->worldNode()->addChild(arrow, kGoOnArrowZ);
    // After the last screen the index stays where it is, so currentScene() keeps pointing at a
    // valid entry.
    if (currentIndex_ + 1 >= int(scenes_.size())) return;
    getEnemyKarData(currentIndex_ + 1);
}

// --- Scenery ---------------------------------------------------------------------------------

void BgLayer::drawTop() {
    CGameLayer* game = CGameLayer::current();
    if (!game) return;
    std::string anim = bgField("top_at");
    if (anim != "null" && bgSkeleton_ && bgWidth_ > 0) {
        // The <= adds one more copy to cover the rest of the level: a level 3200 wide with a
        // background of 800 gets copies at 0, 800, 1600, 2400 and 3200.
        for (int i = 0; i <= int(levelWidth_ / float(bgWidth_)); ++i) {
            if (auto* s = eng::SkeletonAnimation::createWithData(bgSkeleton_.get())) {
                s->setPosition(float(i * bgWidth_), 0);
                s->setAnimation(0, anim, true);
                game->worldNode()->addChild(s, kTopZ);
            }
        }
    }
    std::string image = bgField("top_image");
    // Leaving here or below keeps topSpacing_ at 0, and setBgMove then skips the foreground tiles.
    if (image == "null" || image.empty()) return;
    eng::Texture* picture = eng::Director::get().textureCache().get("bg/" + image);
    if (!picture) return;
    // The spacing is wider than the picture, which leaves a gap between the copies: width 500 and
    // a random value of 0.5 give int(500 + 150.5 + 300) = 950. It is drawn once and stays the
    // period for the whole level.
    topSpacing_ = int(float(picture->width()) + unitRandom() * 301 + 300);
    placeTilePair(picture, float(topSpacing_), game->foregroundNode(), topTiles_);
}

// Makes two tiles look endless by moving the one that has left the view to the other side of its
// partner. Each pair is measured against its own node, as background and foreground have separate
// positions.
void BgLayer::setBgMove() {
    CGameLayer* game = CGameLayer::current();
    if (!game) return;
    auto recycle = [](eng::Sprite* (&tiles)[2], float period, float nodeX) {
        if (period <= 0) return;
        for (int i = 0; i < 2; ++i) {
            eng::Sprite* tile = tiles[i];
            eng::Sprite* other = tiles[1 - i];
            if (!tile || !other) continue;
            float screenX = tile->positionX() + nodeX;
            // With period 800, tiles at 0 and 800 and the node at -801, the first tile stands at
            // -801 and moves to 1600. That is 799 on screen, so the test for the other direction
            // below does not move it back.
            if (screenX < -period) tile->setPositionX(other->positionX() + period);
            if (tile->positionX() + nodeX > period) tile->setPositionX(other->positionX() - period);
        }
    };
    recycle(bgTiles_, float(bgWidth_), game->worldNode()->positionX());
    recycle(topTiles_, float(topSpacing_), game->foregroundNode()->positionX());
}

} // namespace game
