/*
 * Folds the state of the running game into one 64-bit number, so that two runs can be compared by
 * comparing two values. The add() overloads turn a value into bytes and pass them to bytes(),
 * which updates hash_; the helpers in the unnamed namespace feed the fields of one kind of object
 * or section. ofGame() sets the order: run, popups, progress, hub, then the level and the world
 * when those layers exist. Since a byte is mixed into the result of all bytes before it, the order
 * of the calls is part of the hash: moving, adding or dropping one gives another value for the
 * same state.
 */
#include "game/battle/StateHash.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBullet.h"
#include "game/menu/HubReport.h"
#include "game/player/Bullet.h"
#include "game/player/GameUILayer.h"
#include "game/player/RoleNode.h"
#include "game/world/DJNode.h"
#include "game/world/PropNode.h"

#include <cstdio>
#include <cstring>

namespace game {

void StateHash::bytes(const void* data, std::size_t size) {
    constexpr std::uint64_t kPrime = 1099511628211ull;  // the FNV-1a 64 prime
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // The exclusive-or has to come before the multiplication; the other way round is FNV-1,
        // which gives other values. With size 0 the loop does not run and the hash stays as it is.
        hash_ ^= p[i];
        hash_ *= kPrime;
    }
}

void StateHash::add(std::uint64_t v) {
    unsigned char b[8];
    // Shifting takes the lowest byte first whatever the machine's own byte order: 0x0102 goes in
    // as 02, 01 and six zero bytes.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    bytes(b, sizeof b);
}

// The cast wraps negative numbers modulo 2^64, so -1 goes in as eight bytes of 0xFF. The int,
// unsigned and bool overloads come through here too, so 1 and true feed the same bytes.
void StateHash::add(std::int64_t v) { add(static_cast<std::uint64_t>(v)); }

void StateHash::add(float v) {
    std::uint32_t bits = 0;
    // The bits are copied, not converted: 1.0f goes in as 0x3f800000. So 0.0f and -0.0f hash
    // differently although they compare equal.
    std::memcpy(&bits, &v, sizeof bits);
    add(std::uint64_t(bits));
}

void StateHash::add(const std::string& s) {
    // The length keeps neighbouring strings apart: without it "ab" then "c" would feed the same
    // bytes as "a" then "bc". An empty string still feeds its eight-byte length.
    add(std::uint64_t(s.size()));
    bytes(s.data(), s.size());
}

std::string StateHash::hex() const {
    // Sixteen digits and the closing null. The %016 pads with zeros, so a small value keeps the
    // full width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

namespace {

// Where a world object stands: its skeleton's or sprite's position when it has one (the node
// itself stays at the world node's origin), else the node's.
eng::Vec2 placeOf(const eng::Node* node, const eng::Node* body) { return body ? body->position() : node->position(); }

// Each world object adds what its class exposes, in declaration order. A field that matters for
// play and is added to one of these classes later is added here too, at the end of its function.

void addRole(StateHash& h, const RoleNode& r) {
    h.add(r.skeletonPosition());
    h.add(r.hp);
    h.add(r.state);
    h.add(r.facing);
    h.add(r.fireHeld);
    h.add(r.running);
    h.add(r.shooting);
    h.add(r.reloading);
    h.add(r.grenadeBusy);
    h.add(r.shotFrames);
    // All weapon slots go in, not just the one curSlot names, so a difference in the rounds of
    // another slot shows as well.
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        h.add(r.clipAmmo[slot]);
        h.add(r.slotGun[slot]);
    }
    h.add(r.gunType);
    h.add(r.curSlot);
    h.add(r.vx);
    h.add(r.locked);
    h.add(r.kickPresses);
    h.add(r.fireCooldown);
    h.add(r.aiTimer);
    h.add(r.invulFrames);
}

void addEnemy(StateHash& h, const Enemy& e) {
    h.add(e.skeletonPosition());
    h.add(e.action);
    h.add(e.kind);
    h.add(e.sight);
    h.add(e.hp);
    h.add(e.attack);
    h.add(e.facing);
    h.add(e.flashing);
    h.add(e.timer);
    h.add(e.deathFrames);
    h.add(e.fadeFrame);
    h.add(e.spawnIndex);
    h.add(e.speed);
    h.add(e.mode);
    h.add(e.attackCount);
    h.add(e.lastPierceShot);
    h.add(e.uncounted);
    h.add(e.lastOfWave);
    h.add(e.bloodBurst);
    h.add(e.moveSteps);
    h.add(e.stepX);
    h.add(e.stepY);
}

void addBullet(StateHash& h, const Bullet& b) {
    h.add(b.position());
    h.add(b.gunType);
    h.add(b.damage);
    h.add(b.range);
    h.add(b.direction);
    h.add(b.offset);
    h.add(b.hits);
    h.add(b.frames);
    h.add(b.origin);
    h.add(b.serial);
}

void addEnemyBullet(StateHash& h, const EnemyBullet& b) {
    h.add(b.position());
    h.add(b.rotation());
    h.add(b.isVisible());
    h.add(b.bulletKind);
    h.add(b.vy);
    h.add(b.ticks);
    h.add(b.groundY);
    h.add(b.damage);
    h.add(b.direction);
}

void addProp(StateHash& h, const PropNode& p) {
    h.add(p.propPosition());
    h.add(p.kind);
    h.add(p.stage);
    h.add(p.action);
    h.add(p.hp);
    h.add(p.hpMax);
    h.add(p.stays);
    h.add(p.dropId);
}

void addDrop(StateHash& h, const DJNode& d) {
    h.add(placeOf(&d, d.sprite));
    h.add(d.itemType);
    h.add(d.icon);
    h.add(d.amount);
    h.add(d.sparkleTimer);
}

// Feeds the list's name, its slot count, then each slot in list order. The flag before an item
// tells where the empty slots are: {empty, A} and {A, empty} both count two, but one feeds 0, 1, A
// and the other 1, A, 0. The same objects in another order therefore hash differently.
template <class Slots, class Add>
void addList(StateHash& h, const char* name, const Slots& list, Add add) {
    h.part(name);
    h.add(std::uint64_t(list.size()));
    for (const auto& item : list) {
        h.add(bool(item));  // an empty slot counts as one
        if (item) add(h, *item);
    }
}

// Balances and the saved values a battle or the hub changes.
void addProgress(StateHash& h) {
    h.part("progress");
    h.add(getBase(GameMoney));
    h.add(getBase(GameGod));
    h.add(s_LeiNum);
    // The loops in this section run to fixed sizes and not to a live count, so no length has to go
    // in before them.
    for (int i = 0; i < kFoodKinds; ++i) h.add(s_HargData[i]);
    h.add(s_HargHp);
    h.add(s_RoleHpMax);
    h.add(s_RoleHugMax);
    h.add(s_LevelSave);
    for (int i = 0; i < kLevelStates; ++i) h.add(s_LevelList[i]);
    for (int i = 0; i < kPackSlots; ++i) h.add(s_RolePackList[i]);
    for (int i = 0; i < kGunCount; ++i) {
        h.add(s_gunList[i].state);
        h.add(s_gunList[i].reserve);
    }
    h.add(s_HousVio_Num);
    h.add(s_SucVio_Num);
    h.add(s_EveryDay_Index);
    h.add(s_FirstHelp);
    h.add(s_max_day);
    h.add(s_max_sumday);
    h.add(s_max_god);
    h.add(G_verDay);
    h.add(b_EveryDay_Open);
    h.add(MOUNT_MUSIC);
    h.add(MOUNT_Touch);
    h.add(Game_LEVEL);
}

void addLevel(StateHash& h, BgLayer& level) {
    h.part("level");
    h.add(level.currentSceneIndex());
    h.add(level.currentSceneX());
    h.add(level.spawnRequests());
    h.add(level.pendingTalkId);
    h.add(level.pendingTalkX);
    for (const m_Scene& s : level.scenes()) {
        h.add(s.arrived);
        h.add(s.reached);
        h.add(s.remaining);
        h.add(s.alive);
        h.add(s.spawningAllowed);
    }
    for (const m_EnemyPoint& p : level.spawnPoints()) {
        h.add(p.num);
        h.add(p.timer);
        h.add(p.occupied);
    }
    h.add(std::uint64_t(level.events().size()));  // fired events leave the list
}

void addWorld(StateHash& h, const CGameLayer& world) {
    h.part("world");
    h.add(world.worldNode()->position());
    h.add(world.worldNode()->scale());
    h.add(world.foregroundNode()->position());
    h.add(world.killCameraRunning);
    h.add(world.cameraPanning);
    h.add(world.leftScrollLimit);
    h.add(world.goalReached);
    h.add(world.bloodDrips);
    h.add(world.coinsCollected);
    h.add(world.diamondsCollected);
    h.add(world.outcome);
    h.add(temp);     // the HUD's hunger clock
    h.add(temp_hp);  // and its health clock
    for (int i = 0; i < 2; ++i) {
        h.part("role");
        RoleNode* role = world.role(i);
        // The flag goes in for an absent role too, so a role in place 0 and the same role in place
        // 1 give different hashes.
        h.add(role != nullptr);
        if (role) addRole(h, *role);
    }
    addList(h, "enemies", world.enemies, addEnemy);
    addList(h, "bullets", world.bullets, addBullet);
    addList(h, "enemyBullets", world.enemyBullets, addEnemyBullet);
    addList(h, "props", world.props, addProp);
    addList(h, "drops", world.drops, addDrop);
}

} // namespace

StateHash StateHash::ofGame() {
    StateHash h;
    eng::Director& director = eng::Director::get();
    h.part("run");
    h.add(director.frameCount());
    eng::Scene* scene = director.runningScene();
    // Without a running scene an empty string goes in, so the values after it keep their places.
    h.add(scene ? scene->className() : std::string());
    // Two runs that still look alike but have drawn random numbers differently already part here,
    // before it shows in play.
    h.add(eng::gameRandom().state());
    h.add(director.timeScale());
    h.add(int(GAME_PAUSE));
    h.add(n_pausum_Idx);
    h.part("popups");
    for (const std::string& popup : openPopups()) h.add(popup);
    addProgress(h);
    hashHub(h);

    Global* g = Singleton<Global>::instance();
    // A null layer adds nothing, not even its part name, so outside a battle the hash ends with
    // the hub.
    if (g->bgLayer) addLevel(h, *g->bgLayer);
    if (g->gameLayer) addWorld(h, *g->gameLayer);
    return h;
}

} // namespace game
