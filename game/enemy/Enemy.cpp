// What every enemy kind shares: creation, the per-frame update (dying, depth, patrol, alerting,
// story lines, the behaviour), actions, hit tests, damage with its red flash, the death sequence
// with its gore, the report to the level, and the movement steps the behaviours use.
#include "game/enemy/Enemy.h"

#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameOpenInit.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/battle/TalkLayer.h"
#include "game/content/ContentNames.h"
#include "game/enemy/EnemyKinds.h"
#include "game/player/RoleNode.h"
#include "game/world/Depth.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

// Screen x bounds (design screen 854 wide).
constexpr float kScreenWidth = eng::Director::kDesignSize.width;
constexpr float kHalfScreen = kScreenWidth / 2;             // 427
// Screen x, not world x: the limits lie a quarter of a screen left of the left edge and 170.8 past
// the right edge at 854.
constexpr float kFadeInLeft = -213.5f, kFadeInRight = 1024.8f;  // spawned between: emerges from black
constexpr float kNearPropsLeft = -kHalfScreen, kNearPropsRight = 3 * kHalfScreen;  // props that can block
constexpr float kShuffleLeft = 20, kShuffleRight = kScreenWidth - 20;  // a shuffle stops at these
constexpr float kBandFront = -30;  // the ground band runs from here up to Map_UP

constexpr float kMixSeconds = 0.05f;
constexpr float kFadeInSeconds = 0.6f;
constexpr int kReportFrame = 50;          // deathFrames at which the death is reported
constexpr float kFadeOutSeconds = 1.5f;
constexpr int kWoundBursts = 40;
// Compared with the level's own drip count before each splash is added, so drips from earlier
// deaths use up the allowance too.
constexpr int kMaxRunningDrips = 9;       // a death adds drips only while at most this many run
constexpr float kStoryReachW = 700, kStoryReachH = 300;
constexpr float kKillCameraZoom = 1.8f;
constexpr float kKickSeconds = 1.0f, kKickDistance = 350;

constexpr int kGoreZ = 4800, kDripZ = 20000;

struct ActionAnimation {
    int action;
    const char* animation;
};
// Every action but dying plays one looping animation; the leap and the kick play once.
constexpr ActionAnimation kActionAnimations[] = {
    {Enemy::kIdle, names::kEnemyIdle},     {Enemy::kWalk, names::kEnemyWalk},
    {Enemy::kAttack, names::kEnemyAttack}, {Enemy::kAttack2, names::kEnemyAttack2},
    {Enemy::kRun, names::kEnemyRun},       {Enemy::kShuffle, names::kEnemyWalk},
    {Enemy::kLeap, names::kEnemyLeap},     {Enemy::kKicked, names::kEnemyKicked},
};

// How far the world node is scrolled. Adding it to a world x gives a screen x: an enemy at 900
// with the world at -300 is at 600 on screen. Without a battle it is 0 and the two are equal.
float worldX() {
    CGameLayer* g = CGameLayer::current();
    return g ? g->worldNode()->positionX() : 0;
}

// Zero counts as negative, so callers rule out a zero step or distance before they trust the
// result.
float sign(float v) { return v > 0 ? 1.0f : -1.0f; }

// Adds `effect` (which may be null: the frame could not be used) to `parent`.
EffectNode* place(EffectNode* effect, eng::Node* parent, int z) {
    // The effect comes back even when there was no parent to add it to, so a result that isn't
    // null does not prove it is on screen.
    if (effect && parent) parent->addChild(effect, z);
    return effect;
}
EffectNode* place(EffectNode* effect, eng::Node* parent) {
    if (effect && parent) parent->addChild(effect);
    return effect;
}
eng::Node* worldNode() {
    CGameLayer* g = CGameLayer::current();
    return g ? g->worldNode() : nullptr;
}
} // namespace

// --- Creation ----------------------------------------------------------------------------------

Enemy* Enemy::createEnemy(int kind, eng::Vec2 position, float facing) {
    return eng::createAutoreleased<Enemy>(kind, position, facing);
}

Enemy::Enemy() = default;

Enemy::~Enemy() {
    // The behaviours hand the skeleton listeners that capture this enemy as a bare pointer. They
    // are cleared before the children go, so a skeleton still held elsewhere cannot call into a
    // destroyed enemy.
    stopLoopSound();
    if (skeleton) {
        skeleton->setEventListener(nullptr);
        skeleton->setCompleteListener(nullptr);
    }
    removeAllChildren(true);
}

// Refuses a kind it cannot fully make before building anything, then makes the skeleton, and only
// then runs the behaviour's phases 0 (its numbers) and 1 (its listeners), since phase 1 needs the
// skeleton. Phase 2 is left to update.
bool Enemy::EnemyInit(int k, eng::Vec2 position, float f) {
    const EnemyKind* row = enemyKind(k);
    if (!row) {
        eng::logError("there is no enemy kind " + std::to_string(k) + " (kinds are 0 to 10)");
        return false;
    }
    if (!skeletonData_enemy[k]) {
        eng::logErrorOnce(std::string("enemy-skeleton-") + row->skeleton,
                          std::string("enemy kind ") + std::to_string(k) + " cannot be made: its skeleton enemy/" +
                              row->skeleton + " is not loaded");
        return false;
    }
    // Later calls go through this member pointer with no test of their own, here and in update, so
    // a row without one must be turned away now.
    if (!row->behaviour) {
        eng::logErrorOnce("enemy-behaviour-" + std::to_string(k),
                          "enemy kind " + std::to_string(k) + " (" + row->skeleton + ") has no behaviour in this build yet");
        return false;
    }
    kind = k;
    attack = 1;
    skeleton = eng::SkeletonAnimation::createWithData(skeletonData_enemy[k]);
    if (!skeleton) return false;
    skeleton->setPosition(position);
    addChild(skeleton);

    // Only an enemy that starts on or near the screen fades up from black. With the world at -300,
    // one placed at x 900 is at 600 and is tinted; one at 1400 is at 1100 and keeps its own
    // colours.
    float screenX = position.x + worldX();
    if (screenX > kFadeInLeft && screenX < kFadeInRight) {
        skeleton->setColor({0, 0, 0});
        skeleton->runAction(eng::TintTo::create(kFadeInSeconds, 255, 255, 255));
    }
    setFlipAtX(int(f));
    // Blends each pair of the kind's animations in both directions: slot 2 is paired with 0 and 1,
    // slot 3 with 0, 1 and 2. The first empty slot from 1 on ends the list, so a row must have no
    // gaps.
    for (int j = 1; j < 14; ++j) {
        if (!row->animations[j]) break;
        for (int i = 0; i < j; ++i) {
            skeleton->setMix(row->animations[j], row->animations[i], kMixSeconds);
            skeleton->setMix(row->animations[i], row->animations[j], kMixSeconds);
        }
    }
    // A random first wait, in frames, keeps enemies made together from all deciding on the same
    // frame.
    timer = int(randRange(5, 40));
    fadeFrame = row->fadeFrame;
    setEnemyAction(kIdle);
    if (row->skin) skeleton->setSkin(row->skin);
    // Played directly: the weeping is part of the ambush, heard whatever the sound setting.
    if (row->loopSound) loopSoundId = unsigned(eng::Director::get().audio().playEffect(row->loopSound, true));
    if (row->arrivalBanner) {
        EffectNode* banner = EffectNode::creatEffectSprite(EffectNode::kBossBanner, names::kFrameNull, {0, 0}, 1.0f, 0);
        InScene* battle = Singleton<Global>::instance()->inScene;
        if (banner && battle) battle->addChild(banner);
    }
    (this->*row->behaviour)(0);
    (this->*row->behaviour)(1);
    // Counted last, so a failed creation never adds to the total.
    if (CGameLayer* g = CGameLayer::current()) g->enemiesSpawned += 1;
    return true;
}

eng::Vec2 Enemy::skeletonPosition() const { return skeleton ? skeleton->position() : eng::Vec2{}; }

// Null outside a battle, and it may be null within one, so callers test the result before use.
RoleNode* Enemy::soldier(int which) {
    CGameLayer* g = CGameLayer::current();
    return g ? g->role(which) : nullptr;
}

// Distance across only; the difference in y is ignored. The fraction is dropped (12.9 gives 12).
// With no player it is 0, which reads as standing right beside him, but update does not run a
// behaviour in that case.
int Enemy::distanceToPlayer() const {
    RoleNode* p = soldier(CONST_ROLE);
    if (!p || !skeleton) return 0;
    return std::abs(int(skeleton->positionX() - p->skeletonPosition().x));
}

void Enemy::strike(int which, int type) { strike(which, type, float(attack)); }

void Enemy::strike(int which, int type, float damage) {
    if (RoleNode* s = soldier(which)) s->onHit(type, damage, int(facing));
}

eng::Vec2 Enemy::bone(const char* name) const { return skeleton ? skeleton->bonePosition(name) : eng::Vec2{}; }

void Enemy::stopLoopSound() {
    // Zero means no sound is playing. Clearing the id below makes a second call harmless: a plain
    // death stops the sound and the destructor asks again.
    if (loopSoundId == 0) return;
    eng::Director::get().audio().stopEffect(int(loopSoundId));
    loopSoundId = 0;
}

// --- Every frame -------------------------------------------------------------------------------

void Enemy::update(float) {
    // The order matters. A dead enemy goes no further than dyingUpdate. For a living one the timer
    // drops before any decision, with no floor, so behaviours test for <= 0. Patrol may set sight
    // to 0, and then the behaviour already runs in the same frame.
    if (!skeleton) return;
    if (hp <= 0) {
        dyingUpdate();
        return;
    }
    // Movement changes the skeleton's position, not this node's, so the drawing order must be
    // taken from the skeleton's y.
    if (parent()) parent()->reorderChild(this, depthZ(skeleton->positionY()));
    timer -= 1;
    // Patrols, story lines and behaviours all look at the player; without him nothing is decided.
    if (!soldier(CONST_ROLE)) return;
    if (sight > 0) patrol();
    storyLines();
    if (sight == 0) (this->*enemyKinds[kind].behaviour)(2);
}

void Enemy::dyingUpdate() {
    // Starts the death if hp reached zero by some way other than setEnemyRed. Once the enemy is
    // dying this call returns at once.
    isDead();
    CGameLayer* g = CGameLayer::current();
    // The count stands still while the kill camera runs, which delays both the report and the fade
    // by that long.
    if (deathFrames <= 0 || (g && g->killCameraRunning)) return;
    deathFrames += 1;
    if (deathFrames == kReportFrame) mapScreenData();
    // An exact match, reached one frame at a time. The count starts at 1 and is raised before this
    // test, so the first value seen here is 2 and a fadeFrame below 2 would never start the fade.
    if (deathFrames != fadeFrame || removing_) return;
    removing_ = true;
    using namespace eng;
    skeleton->runAction(Sequence::create(FadeOut::create(kFadeOutSeconds), CallFunc::create([this] {
        RefPtr<Enemy> self(this);  // the list and the parent let go below
        // The level is told to move on only after the last enemy's body has faded, much later than
        // its death is reported in mapScreenData.
        if (lastOfWave)
            if (BgLayer* level = Singleton<Global>::instance()->bgLayer) level->nextWalk(true);
        if (CGameLayer* game = CGameLayer::current()) CGameLayer::eraseFrom(game->enemies, this);
        removeFromParent(true);
    })));
}

void Enemy::patrol() {
    // Walks 150 frames at one unit a frame, rests 40 to 220 frames, then turns and walks the other
    // way, so it stays around its post. Kinds that do not patrol only do the sight check below.
    if (enemyKinds[kind].walksOnPatrol) {
        if (action == kWalk && timer <= 0) {
            timer = int(randRange(40, 220));
            setEnemyAction(kIdle);
        }
        if (action == kIdle && timer <= 0) {
            timer = 150;
            facing = -facing;
            stepX = facing;
            stepY = randRange(-10, 10) / 10;
            setFlipAtX(int(facing));
            setEnemyAction(kWalk);
        }
        if (action == kWalk || action == kRun) {
            skeleton->setPosition(skeleton->position() + eng::Vec2{stepX, stepY});
            moveProp();
        }
    }
    CGameLayer* g = CGameLayer::current();
    RoleNode* p = soldier(CONST_ROLE);
    // sight is a half-width: 300 gives a 600 by 600 box, so the player is noticed within 300 units
    // across and 300 up or down. Setting sight to 0 wakes the enemy, and nothing here sets it
    // back.
    float box = 2.0f * float(sight);
    if (p && getHitRect(p->skeletonPosition(), {box, box}) && !(g && g->cameraPanning)) sight = 0;
}

void Enemy::storyLines() {
    RoleNode* p = soldier(CONST_ROLE);
    // The box is centred on the enemy, so the player must be within 350 units across and 150 up or
    // down. Sleeping enemies speak too, as update calls this whatever sight is.
    if (!p || !getHitRect(p->skeletonPosition(), {kStoryReachW, kStoryReachH})) return;
    if (talkId != 0) {
        // Standing idle with a short positive timer keeps the behaviour from starting an attack on
        // the frame the talk opens.
        setEnemyAction(kIdle);
        timer = int(randRange(10, 20));
        TalkLayer::openInBattle(talkId, 0);
        talkId = 0;
    }
    // The word "null" stands for no bubble. It is put back after one try, even if no sprite could
    // be made, so this does not repeat each frame.
    if (bubbleText != "null") {
        if (eng::Sprite* b = Set_spTalk(bubbleText)) {
            using namespace eng;
            b->setScale(0);
            float height = skeleton->boundingBox().size.height;
            // Sits at the top of the body, but at 150 for a low one: a height of 80 gives 150, a
            // height of 180 gives 180.
            b->setPosition(0, height < 100 ? 150 : height);
            skeleton->addChild(b);
            b->runAction(Sequence::create(ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.05f, 1.0f),
                                          DelayTime::create(3.0f), ScaleTo::create(0.1f, 0.0f), RemoveSelf::create()));
        }
        bubbleText = "null";
    }
}

// --- Actions and hit tests ---------------------------------------------------------------------

void Enemy::setEnemyAction(int a) {
    // Asking for the current action again must not restart its animation, because behaviours may
    // ask frame after frame. It also means a one-shot leap or kick cannot be replayed without
    // another action in between.
    if (a == action) return;
    action = a;
    if (!skeleton) return;
    for (const ActionAnimation& row : kActionAnimations)
        if (row.action == a) {
            skeleton->setAnimation(0, row.animation, a != kLeap && a != kKicked);
            return;
        }
}

// Tests the skeleton's bounding box, while getHitRect tests a box of the caller's size around its
// position. All three tests fail once deathFrames is above 0, so a body can no longer be hit.
bool Enemy::isHitRect(const eng::Rect& rect) const {
    return deathFrames <= 0 && skeleton && skeleton->boundingBox().intersectsRect(rect);
}

bool Enemy::isHit(eng::Vec2 point) const {
    return deathFrames <= 0 && skeleton && skeleton->boundingBox().containsPoint(point);
}

bool Enemy::getHitRect(eng::Vec2 p, eng::Size s) const {
    if (deathFrames > 0 || !skeleton) return false;
    eng::Vec2 at = skeleton->position();
    return at.x - s.width / 2 <= p.x && p.x <= at.x + s.width / 2 && at.y - s.height / 2 <= p.y &&
           p.y <= at.y + s.height / 2;
}

void Enemy::setFlipAtX(int d) {
    facing = float(d);
    // facing is used as a multiplier throughout, so it must be exactly 1 or -1; anything else, 0
    // included, becomes -1.
    if (facing != 1.0f) facing = -1.0f;
    if (skeleton) skeleton->setFlippedX(facing == -1.0f);
}

void Enemy::setMirrorAi() {
    RoleNode* p = soldier(CONST_ROLE);
    if (!p || !skeleton) return;
    if (skeleton->positionX() >= p->skeletonPosition().x) setFlipAtX(-1);
    if (skeleton->positionX() < p->skeletonPosition().x) setFlipAtX(1);
}

// Tells whom an attack would reach now: the player if he is in the box, else the companion, else
// kNoSoldier, which callers recognise as below 0. The companion is considered only while the
// player is alive.
int Enemy::SelfHitOther() {
    if (!skeleton) return kNoSoldier;
    eng::Vec2 at = skeleton->position();
    eng::Size box{range.width * names::kReachBoxScale, range.height * names::kReachBoxScale};
    auto inFront = [&](RoleNode* r) {
        float dx = r->skeletonPosition().x - at.x;
        // A soldier less than one unit away across is on neither side and cannot be struck.
        return std::abs(dx) >= 1 && sign(dx) == facing;
    };
    RoleNode* p = soldier(CONST_ROLE);
    bool hitPlayer = p && inFront(p) && p->getHitRect(at, box);
    int result = kNoSoldier;
    RoleNode* c = soldier(kCompanion);
    if (c && p && inFront(c) && p->hp > 0) result = c->getHitRect(at, box) ? kCompanion : kNoSoldier;
    return hitPlayer ? CONST_ROLE : result;
}

// --- Damage and death --------------------------------------------------------------------------

void Enemy::setEnemyRed(float damage, bool) {
    if (action == kDying) return;
    // Done before the damage, so an enemy hit from beyond its sight starts acting on its next
    // update.
    sight = 0;  // any bullet wakes it
    hp -= damage;
    if (hp <= 0) {
        isDead();
        return;
    }
    // Damage has already been taken; only the flash is skipped, so quick hits do not pile up tints
    // on the skeleton.
    if (flashing || !skeleton) return;
    flashing = true;
    using namespace eng;
    skeleton->runAction(Sequence::create(TintTo::create(0.06f, 200, 0, 0), TintTo::create(0.08f, 255, 255, 255),
                                         CallFunc::create([this] { flashing = false; })));
}

// Despite its name this performs the death, once: the action test makes later calls do nothing. It
// picks the animation and sets the gore, fling and burst values that deathEffects then spends, so
// those must be settled before that call.
void Enemy::isDead() {
    if (action == kDying || !skeleton) return;
    if (poisonCloud) {
        poisonCloud->setDuration(0);
        poisonCloud.reset();
    }
    hp = 0;
    action = kDying;
    deathFrames = 1;
    // The default throws the body back; the splattered and exploding outcomes set it to 0.
    flingChance = 100;
    gSoundCreat(names::kSoundEnemyDeath);
    CGameLayer* g = CGameLayer::current();
    if (dropId > 0 && g) g->setDJ(dropId, skeleton->position());
    if (g) g->enemiesKilledByKind[kind] += 1;

    const EnemyDeath& death = enemyKinds[kind].death;
    // The two limits are cumulative. With firstUpTo 20 and secondUpTo 60, a draw of 15 takes the
    // first outcome, 45 the second and 80 the last.
    int r = int(randRange(0, 100));
    auto play = [this](const char* animation) { skeleton->setAnimation(0, animation, false); };
    switch (death.rule) {
    case DeathRule::Splatter:
        if (r <= death.firstUpTo) {
            // The body is made invisible and only the gore and splashes show, but the animation
            // still plays.
            skeleton->setOpacity(0);
            goreCount = death.firstGore;
            flingChance = 0;
            decalCount = int(randRange(3, 6));
            play(names::kEnemyDeath1);
        } else if (r <= death.secondUpTo) {
            play(names::kEnemyDeath1);
            goreCount = death.secondGore;
            if (randRange(1, 100) > 30) bloodBurst = true;
        } else {
            play(names::kEnemyDeath2);
        }
        break;
    case DeathRule::Bleeding:
        if (r <= death.firstUpTo) play(names::kEnemyDeath1);
        else if (r <= death.secondUpTo) play(names::kEnemyDeath2);
        else play(names::kEnemyDeath3);
        if (r <= death.secondUpTo) {
            goreCount = death.firstGore;
            bloodBurst = true;
        }
        break;
    case DeathRule::Plain:
        stopLoopSound();
        if (death.animation) play(death.animation);
        goreCount = death.goreCount;
        bloodBurst = death.bloodBurst;
        break;
    case DeathRule::Exploding:
        // Next to a soldier, or by chance, it bursts: the "attack" event of its death blows it up,
        // and that is all the death shows.
        if (SelfHitOther() >= 0 || int(randRange(0, 100)) > 39) {
            flingChance = 0;
            play(names::kEnemyDeath1);
            return;
        }
        play(names::kEnemyDeath2);
        goreCount = 9;
        if (randRange(1, 100) > 30) bloodBurst = true;
        break;
    }
    deathEffects();
}

void Enemy::deathEffects() {
    using namespace eng;
    CGameLayer* g = CGameLayer::current();
    Vec2 at = skeleton->position();
    Rect body = skeleton->boundingBox();

    if (EffectNode* blood = EffectNode::creatEffectSprite(EffectNode::kHitBlood, names::kFrameHitBlood,
                                                          {0, 0.4f * body.size.height}, 1.0f, 0)) {
        blood->setScale(1.2f);
        skeleton->addChild(blood);
    }

    bool lucky = randRange(1, 100) > 95;
    // About one death in twenty beyond world x 427 gets the kill camera, and so does the last of a
    // wave wherever it falls. bloodBurst must be cleared before the test below, or the wound would
    // spurt as well.
    if ((lucky && at.x > kHalfScreen) || lastOfWave) {
        bloodBurst = false;
        if (g) g->setCamear(kKillCameraZoom, {at.x + worldX(), at.y + 0.5f * body.maxY()});
    }

    if (bloodBurst) scheduleWoundBursts(0.02f);

    // Draws start at 1, so a chance of 0 never flings. The throw goes against facing: an enemy
    // facing right (1) gets x offsets of -60 and -120, to the left.
    if (randRange(1, 100) < float(flingChance)) {
        float back = -60 * facing;
        skeleton->runAction(EaseOut::create(BezierBy::create(0.5f, {{back, 60}, {back, 60}, {2 * back, 0}}), 2.0f));
    }

    for (int i = 0; i < goreCount; ++i) throwGore(false);

    Node* world = worldNode();
    for (int i = 0; i < decalCount; ++i) {
        // An enemy that dies within 40 units of the back edge of the ground, or beyond it,
        // splashes the wall above that edge. Farther forward it leaves running drips, drawn in
        // front at kDripZ, if not too many are running.
        if (at.y > float(Map_UP) - 40) {
            int n = int(randRange(7, 11));
            float x = at.x + randRange(-60, 60);
            float y = randRange(float(Map_UP) + 50, float(Map_UP) + 115);
            place(EffectNode::creatEffectSprite(EffectNode::kBloodSplash, text(names::kFrameBloodSplash, n), {x, y}, 1.0f, EffectNode::kSplashWallDrip),
                  world);
        } else if (g && g->bloodDrips <= kMaxRunningDrips) {
            int n = int(randRange(7, 10));
            float x = at.x + randRange(-100, 100);
            float y = randRange(0, 280);
            place(EffectNode::creatEffectSprite(EffectNode::kBloodSplash, text(names::kFrameBloodSplash, n), {x, y}, 1.0f, EffectNode::kSplashRunningDrip),
                  world, kDripZ);
        }
    }
}

void Enemy::throwGore(bool randomSpurtDirection) {
    eng::Node* world = worldNode();
    eng::Vec2 at = skeleton->position();
    int n = int(randRange(0, 10));
    float gx = at.x + randRange(-10, 10);
    float gy = at.y + randRange(40, 70);
    float number = randRange(-1, 1);
    int ground = int(at.y + randRange(-20, 20));
    if (EffectNode* piece = place(EffectNode::creatEffectSprite(EffectNode::kGore, text(names::kFrameGore, n), {gx, gy}, number, ground),
                                  world, kGoreZ))
        piece->variant = n;

    float sy = at.y + randRange(-20, 20);
    // Normally the blood flies out behind the enemy; a body bursting apart sends it either way.
    float spurtNumber = randomSpurtDirection ? randRange(-1, 1) : -facing;
    int spurtGround = int(at.y + randRange(-15, 15));
    place(EffectNode::creatEffectSprite(EffectNode::kBloodSpurt, names::kFrameBloodSpurt, {at.x, sy}, spurtNumber, spurtGround), world,
          int(at.y * 10));
}

void Enemy::burstApart(int rounds, int splashRounds) {
    eng::Node* world = worldNode();
    for (int i = 0; i < rounds; ++i) {
        throwGore(true);
        // Splashes come only with the first splashRounds rounds. The boss passes 9 and 9, so each
        // of its rounds has one.
        if (i >= splashRounds) continue;
        int look = int(randRange(1, 3));
        float number = randRange(-1, 1);
        place(EffectNode::creatEffectSprite(EffectNode::kBloodSplash, text(names::kFrameBloodSplash, look), skeleton->position(),
                                            number, EffectNode::kSplashSide),
              world);
    }
}

void Enemy::scheduleWoundBursts(float interval) {
    using namespace eng;
    // Spreads 40 bursts of four spurts over time: at an interval of 0.02 the last starts after
    // 0.78 seconds. The wound's place is read when each burst fires, so the blood follows the
    // falling body.
    for (int i = 0; i < kWoundBursts; ++i) {
        runAction(Sequence::create(DelayTime::create(float(i) * interval), CallFunc::create([this] {
            if (!skeleton) return;
            Vec2 wound = bone(names::kBoneWound);
            for (int k = 0; k < 4; ++k) {
                int ground = int(skeleton->positionY() + randRange(-15, 15));
                place(EffectNode::creatEffectSprite(EffectNode::kBloodSpurt, names::kFrameBloodSpurt, wound, -facing, ground), skeleton,
                      -1);
            }
        })));
    }
}

void Enemy::mapScreenData() {
    if (uncounted) return;
    if (BgLayer* level = Singleton<Global>::instance()->bgLayer) level->reportEnemyDeath(spawnIndex);
}

void Enemy::kickedAway() {
    if (!skeleton) return;
    skeleton->runAction(eng::MoveBy::create(kKickSeconds, {-facing * kKickDistance, 0}));
    setEnemyAction(kKicked);
}

// --- Movement ----------------------------------------------------------------------------------

void Enemy::AI_MoveX() {
    moveSteps += 1;
    // moveSteps counts the frames of this shuffle, and the direction is drawn only on the first,
    // so it must be 0 at the start. AI_MoveRun uses the same counter for its dash.
    if (moveSteps == 1) {
        stepX = randRange(1, 10) > 5 ? 0.6f * speed : -0.6f * speed;
        stepY = randRange(-7, 7) / 10;
        // The step is subtracted from x below, so a stepX against facing moves the enemy forward.
        // With facing 1 and stepX -6, x grows by 6. Forward shuffles thus last twice as long.
        if (stepX != 0 && sign(stepX) != facing) timer *= 2;
    }
    eng::Vec2 at = skeleton->position();
    at = {at.x - stepX, at.y + stepY};
    skeleton->setPosition(at);

    float wx = worldX();
    if (CGameLayer* g = CGameLayer::current()) {
        for (std::size_t i = 0; i < g->props.size(); ++i) {
            PropNode* prop = g->props[i].get();
            if (!prop || !prop->skeleton) continue;
            float propX = prop->skeleton->positionX() + wx;
            if (!(propX > kNearPropsLeft && propX < kNearPropsRight)) continue;
            at = skeleton->position();
            if (stepX != 0 && prop->getHitRect({at.x + sign(stepX) * 8, at.y}))
                skeleton->setPosition(at.x + stepX, at.y - 0.5f * speed * facing);
            at = skeleton->position();
            if (stepY != 0 && prop->getHitRect({at.x, at.y + sign(stepY) * 8})) skeleton->setPosition(at.x, at.y - stepY);
        }
    }
    at = skeleton->position();
    if (at.y > float(Map_UP) && stepY > 0) skeleton->setPosition(at.x, at.y - stepY);

    float screenX = skeleton->positionX() + wx;
    // Cuts the shuffle short near a screen edge (at 20 or 834) or when the player is too far off:
    // with a range 300 wide, beyond 450.
    if (screenX <= kShuffleLeft || screenX >= kShuffleRight || float(distanceToPlayer()) > range.width * 1.5f) timer = 0;
    if (timer <= 0) {
        moveSteps = 0;
        setEnemyAction(kIdle);
        // A three-frame rest before the behaviour may choose its next action.
        timer = 3;
    }
}

void Enemy::AI_MoveRun() {
    RoleNode* p = soldier(CONST_ROLE);
    if (!p) return;
    eng::Vec2 target = p->skeletonPosition();
    eng::Vec2 at = skeleton->position();
    float d = float(distanceToPlayer());
    // stepX and stepY are fields, so where no branch below sets them the last frame's step carries
    // on. With range 300 wide and speed 3, stepX is renewed only beyond 150 units and stepY (1 or
    // -1) only within 600.
    if (moveSteps <= 0) {
        if (at.x > target.x) {
            facing = -1;
            setFlipAtX(-1);
            if (d > 0.5f * range.width) stepX = -speed;
        } else if (at.x < target.x) {
            facing = 1;
            setFlipAtX(1);
            if (d > 0.5f * range.width) stepX = speed;
        }
        if (d < 2 * range.width) {
            if (at.y > target.y) stepY = -speed / 3;
            else if (at.y < target.y) stepY = speed / 3;
        }
        skeleton->setPosition(at + eng::Vec2{stepX, stepY});
    } else {
        // A straight dash, after a prop stopped a step across the band.
        moveSteps -= 1;
        if (at.y > target.y) stepY = -speed / 3;
        else if (at.y < target.y) stepY = speed / 3;
        // Ends the dash early when it has left the player more than half a screen behind. Facing
        // is not renewed during a dash, so it can run past him.
        if (d > kHalfScreen) moveSteps = 0;
        skeleton->setPosition(at + eng::Vec2{speed * facing, stepY});
    }
    // The step has already been taken; this takes it back where a prop or the edge of the ground
    // is in the way.
    moveProp();
}

void Enemy::moveProp() {
    float wx = worldX();
    if (CGameLayer* g = CGameLayer::current()) {
        for (std::size_t i = 0; i < g->props.size(); ++i) {
            PropNode* prop = g->props[i].get();
            if (!prop || !prop->skeleton) continue;
            float propX = prop->skeleton->positionX() + wx;
            // Props well off screen are skipped; only those from half a screen left of it to half
            // a screen right can block.
            if (!(propX > kNearPropsLeft && propX < kNearPropsRight)) continue;
            // Read again for each prop, since the one before may have pushed the enemy aside.
            eng::Vec2 at = skeleton->position();
            // Blocked across: slide along the prop.
            if (stepX != 0 && prop->getHitRect({at.x + sign(stepX) * 8, at.y}))
                skeleton->setPosition(at.x - stepX, at.y - 0.5f * speed * facing);
            at = skeleton->position();
            // Blocked along the band: step back and dash straight for a while.
            if (stepY != 0 && prop->getHitRect({at.x, at.y + sign(stepY) * 8})) {
                skeleton->setPosition(at.x, at.y - stepY);
                // Makes AI_MoveRun dash straight for its next ten frames, which carries the enemy
                // past the prop instead of pressing against it.
                moveSteps = 10;
            }
        }
    }
    eng::Vec2 at = skeleton->position();
    // Only a step leading farther out is undone, so an enemy beyond an edge can still walk back.
    // At y -31 a stepY of -1 is taken back to -30, while a stepY of 1 is left alone.
    if ((at.y > float(Map_UP) && stepY > 0) || (at.y < kBandFront && stepY < 0)) skeleton->setPosition(at.x, at.y - stepY);
}

} // namespace game
