// The grabber (kind 6): it lies weeping in "idle_1" until woken, then runs at the soldier, takes
// an attack stance close up or leaps at him from farther ("pu", aimed ahead of a fleeing
// victim), and on landing in reach grabs and pins him until he kicks it off or slips away.
#include "engine/action/IntervalActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {
constexpr int kStanceWithin = 60;          // px: this close, it stops and takes its attack stance
constexpr int kStanceFrames = 2000;        // held until an animation end moves it on
constexpr int kHoldFrames = 20000;         // a grab lasts until the victim gets away
constexpr float kLeapSeconds = 0.8f, kLeapHeight = 60;
constexpr int kLeadFrames = 40;            // a fleeing victim is aimed this far ahead
constexpr float kPinAhead = 35, kPinBelow = 5;  // where it holds on: in front of and below him
constexpr int kStanceAttacksBeforeLeap = 2;
constexpr int kLeapTag = 7;                // the leap's move, stopped when it pins its victim
const eng::Size kCloseReach{120, 50};
const eng::Size kLeapReach{170, 80};
} // namespace

void Enemy::EnemyAI_7(int phase) {
    switch (phase) {
    case 0:
        skeleton->setAnimation(0, names::kEnemyLying, true);  // the action stays as it was
        speed = randRange(640, 960) / 100;
        range = {randRange(540, 740), 60};
        return;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { grabberEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { grabberEnd(track); });
        return;
    case 2:
        break;
    default:
        return;
    }

    stopLoopSound();  // it stops weeping as it wakes
    if (timer <= 0 && action == kIdle) {
        EnemyAI_7(0);
        setEnemyAction(kRun);
    }
    int d = distanceToPlayer();
    switch (action) {
    case kAttack2:
        setMirrorAi();
        break;
    case kWalk:
        if (SelfHitOther() >= 0) setEnemyAction(kAttack2);
        AI_MoveRun();
        break;
    case kRun: {
        if (d <= kStanceWithin) {
            timer = kStanceFrames;
            range = kCloseReach;
            setEnemyAction(kAttack2);
            break;
        }
        if (float(d) <= range.width / 3) {
            range = kCloseReach;
            action = kWalk;  // the run animation goes on
            break;
        }
        int s = SelfHitOther();
        if (s >= 0) {
            timer = int(randRange(40, 90));
            setEnemyAction(kLeap);
            grabberLeap(s);
        }
        AI_MoveRun();
        break;
    }
    default:
        break;
    }
}

void Enemy::grabberLeap(int which) {
    RoleNode* victim = soldier(which);
    if (!victim) return;
    float sx = victim->skeletonPosition().x;
    float x = skeleton->positionX();
    // A victim running away faster than a pixel a step is aimed ahead of.
    bool flees = victim->facing == facing && std::abs(int(victim->vx)) > 1;
    float u = flees ? float(std::abs(int(sx - x + victim->vx * kLeadFrames))) : float(std::abs(int(sx - x)));
    u *= facing;
    setFlipAtX(u < 0 ? -1 : 1);
    eng::Action* leap = eng::BezierBy::create(kLeapSeconds, {{u / 2, kLeapHeight}, {u / 2, kLeapHeight}, {u, 0}});
    leap->setTag(kLeapTag);
    skeleton->runAction(leap);
    range = kLeapReach;
}

void Enemy::grabberEvent(const std::string& name) {
    if (name == names::kEnemyEventAttack) {
        int s = SelfHitOther();
        if (s >= 0) strike(s, RoleNode::kPlainHit);
    } else if (name == names::kEnemyEventRightFoot || name == names::kEnemyEventLeftFoot) {
        const char* print = name == names::kEnemyEventRightFoot ? names::kFrameRightFoot : names::kFrameLeftFoot;
        eng::Vec2 at = skeleton->position();
        EffectNode* e = EffectNode::creatEffectSprite(EffectNode::kFootprint, print, at, facing, 0);
        CGameLayer* g = CGameLayer::current();
        if (e && g) g->worldNode()->addChild(e, int(at.y * 10));
    } else if (name == names::kEnemyEventGrab) {
        int s = SelfHitOther();
        if (s < 0) {
            timer = int(randRange(10, 30));
            setEnemyAction(kIdle);
            return;
        }
        RoleNode* victim = soldier(s);
        if (!victim) return;
        timer = kHoldFrames;
        holding = s;
        victim->onHit(RoleNode::kGrabHit, float(attack), int(-facing));  // he turns to face it
        // Pinned once, at the landing: in front of and below him, so it is drawn over him. What
        // is left of the leap's move would carry it on past him, onto his spot, where it could
        // no longer reach him: the pin ends the leap.
        skeleton->stopActionByTag(kLeapTag);
        eng::Vec2 v = victim->skeletonPosition();
        skeleton->setPosition(v.x - facing * kPinAhead, v.y - kPinBelow);
        setEnemyAction(kAttack);
    }
}

bool Enemy::holdsDeadCompanion() const {
    RoleNode* held = holding == kCompanion ? soldier(kCompanion) : nullptr;
    return held && held->state == RoleNode::kDead;
}

void Enemy::grabberEnd(int track) {
    if (track != 0) return;
    switch (action) {
    case kKicked:
        timer = int(randRange(20, 50));
        setEnemyAction(kIdle);
        break;
    case kAttack2:
        attackCount += 1;
        if (attackCount > kStanceAttacksBeforeLeap) {
            int s = SelfHitOther();
            if (s >= 0) {
                timer = int(randRange(40, 90));
                setEnemyAction(kLeap);
                grabberLeap(s);
            }
            attackCount = 0;
        } else if (SelfHitOther() < 0) {
            timer = int(randRange(20, 50));
            setEnemyAction(kIdle);
        }
        break;
    case kAttack:
        // A companion that dies in its hold is let go: while the player lives, the reach test still
        // counts the body, and it would hold on to it for ever.
        if (SelfHitOther() < 0 || holdsDeadCompanion()) {
            timer = int(randRange(20, 50));
            setEnemyAction(kIdle);
        }
        break;
    default:
        break;
    }
}

} // namespace game
