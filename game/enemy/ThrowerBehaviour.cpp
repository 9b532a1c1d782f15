// The knife-thrower (kind 4): from afar it throws knives, up close it stabs; when it dies next
// to a soldier (or by chance) it bursts, knocking down whoever is in front of it.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/enemy/EnemyBullet.h"
#include "game/world/EffectNode.h"

namespace game {

namespace {
// Drives one enemy through an entry point with three phases: phase 0 draws its mode, speed and
// reach, phase 1 hooks the skeleton's two listeners, and phase 2 decides and moves. A new decision
// waits until the enemy is idle and its timer has run out; it sets an action, and the switch after
// it acts on that action in the same call. Attacks do their harm from the animation's attack
// event, not from the decision, and the end of the animation returns the enemy to idle. mode,
// range, action and timer carry the state between these calls.
enum Mode { kStabMode = 0, kThrowMode = 1 };
constexpr int kKnifeZ = 10000;
constexpr float kBurstW = 650, kBurstH = 100;  // the burst's reach (tested at 1.2 times, in front)
constexpr int kBurstRounds = 8, kBurstSplashRounds = 5;
constexpr int kFlashes = 3, kFlashZ = 1000;
} // namespace

void Enemy::EnemyAI_5(int phase) {
    switch (phase) {
    case 0:
        mode = kThrowMode;
        speed = randRange(240, 480) / 100;
        range = {randRange(400, 620), randRange(40, 60)};
        return;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { throwerEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { throwerEnd(track); });
        return;
    case 2:
        break;
    default:
        return;
    }

    int d = distanceToPlayer();
    if (timer <= 0 && action == kIdle) {
        if (float(d) <= range.width / 3 && mode == kStabMode) {
            setEnemyAction(kShuffle);
            // The time is a distance divided by the speed: width 300 at speed 3 gives 75 to 100
            // px, so a timer of 25 to 33.
            timer = int(randRange(range.width / 4, range.width / 3) / speed);
        } else if (float(d) <= range.width / 3 && mode == kThrowMode) {
            mode = kStabMode;
            range = {randRange(200, 360), randRange(20, 50)};
            // The stab starts without a reach test. throwerEvent makes that test later, against
            // the shorter range just set, so the stab can miss.
            setEnemyAction(kAttack2);
            timer = int(randRange(1000, 1500));
        } else if (SelfHitOther() >= 0) {
            setEnemyAction(mode == kThrowMode ? kAttack : kAttack2);
            timer = int(randRange(1000, 1500));
        } else {
            // It picks a way to fight whenever it must chase again; the timer stays as it is.
            if (randRange(0, 10) > 8) {
                mode = kStabMode;
                range = {randRange(200, 320), randRange(40, 60)};
            } else {
                mode = kThrowMode;
                range = {randRange(540, 720), randRange(40, 60)};
            }
            setEnemyAction(kWalk);
        }
    }
    switch (action) {
    case kIdle:
        setMirrorAi();
        break;
    case kWalk:
    case kRun:
        AI_MoveRun();
        if (SelfHitOther() >= 0) {
            setEnemyAction(kIdle);
            timer = 3;
        }
        break;
    case kShuffle:
        AI_MoveX();
        break;
    default:
        break;
    }
}

void Enemy::throwerEnd(int track) {
    // Other animations end on track 0 too; without the action test a finished walk or death would
    // throw the enemy back to idle.
    if (track != 0 || (action != kAttack && action != kAttack2)) return;
    setEnemyAction(kIdle);
    timer = int(randRange(10, 30));
}

void Enemy::throwerEvent(const std::string& name) {
    if (name != names::kEnemyEventAttack) return;
    eng::Vec2 at = skeleton->position();
    if (action == kAttack) {
        eng::Vec2 hand = bone(names::kBoneThrowingHand);
        // The bone's position is relative to the skeleton, hence the sum. The knife's height is
        // passed as a pointer, which stays valid because kKnifeZ has static storage.
        EnemyBullet::launch(EnemyBullet::kKnife, names::kFrameKnife, at + hand, facing, int(at.y), float(attack), &kKnifeZ);
    } else if (action == kAttack2) {
        int s = SelfHitOther();
        if (s >= 0) strike(s, RoleNode::kPlainHit);
    } else if (action == kDying) {
        // The death animation carries the same event name, so the action alone tells a burst from
        // an attack.
        throwerExplodes();
    }
}

void Enemy::throwerExplodes() {
    // Must come before SelfHitOther, so that the burst and not the last attack sets the reach.
    range = {kBurstW, kBurstH};
    int s = SelfHitOther();
    if (s >= 0) strike(s, RoleNode::kHeavyHit);

    if (EffectNode* burst = EffectNode::creatEffectSprite(EffectNode::kSprayBurst, names::kFrameBurst, {0, 100}, 1.0f, 0)) {
        burst->setScale(1.5f);
        // As a child of the skeleton the burst swells with it: its own 1.5 times the skeleton's
        // 1.5 ends at 2.25.
        skeleton->addChild(burst);
    }
    CGameLayer* game = CGameLayer::current();
    eng::Vec2 at = skeleton->position();
    burstApart(kBurstRounds, kBurstSplashRounds);

    using namespace eng;
    for (int i = 0; i < kFlashes; ++i) {
        Sprite* flash = Sprite::createWithSpriteFrameName(names::kFrameLight);
        if (!flash) break;
        flash->setColor({255, 255, 255});
        flash->setAnchorPoint({0.5f, 0.5f});
        // The flash hangs on the enemy node beside the skeleton, so it needs the skeleton's
        // position, unlike the burst above.
        flash->setPosition(at.x, at.y + 70);
        flash->setBlendMode(BlendMode::Additive);  // a light added to the scene behind it
        flash->setScale(3.0f);
        addChild(flash, kFlashZ);
        flash->runAction(Sequence::create(FadeIn::create(0.1f), FadeOut::create(0.1f)));
    }
    skeleton->runAction(ScaleBy::create(0.2f, 1.5f));  // it swells
    if (game) game->setShake(0.3f, 12.0f);
}

} // namespace game
