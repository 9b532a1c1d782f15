// The brute (kind 1): in slam mode it walks up and slams the ground, cracking the floor and
// shaking the screen; in charge mode it runs straight across the field at the soldier and past
// him, knocking down whoever it runs into. It changes mode after each slam and each charge.
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

namespace game {

namespace {
enum Mode { kSlamMode = 0, kChargeMode = 1 };
constexpr float kBruteSpeed = 10;          // px per frame
constexpr int kChargeHitFrames = 80;       // it keeps charging this long after running into someone
constexpr int kMostSlamsBeforeCharge = 2;  // in charge mode, after more slams than this it charges

void shake(float seconds, float strength) {
    if (CGameLayer* g = CGameLayer::current()) g->setShake(seconds, strength);
}
} // namespace

void Enemy::EnemyAI_2(int phase) {
    switch (phase) {
    case 0:
        range = {randRange(260, 320), randRange(40, 60)};
        speed = kBruteSpeed;
        break;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { bruteEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { bruteEnd(track); });
        break;
    case 2:
        ai_2_list(mode != kSlamMode ? kChargeMode : kSlamMode);
        break;
    default:
        break;
    }
}

void Enemy::ai_2_list(int m) {
    int d = distanceToPlayer();
    if (m == kSlamMode) {
        if (timer <= 0 && action == kIdle) {
            if (float(d) <= range.width / 3) {
                setEnemyAction(kShuffle);
                timer = int(randRange(range.width / 4, range.width / 3) / speed);
            } else if (SelfHitOther() >= 0) {
                setEnemyAction(kAttack);  // the slam
                timer = int(randRange(1000, 1500));
            } else {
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
                setEnemyAction(kAttack);
                timer = int(randRange(40, 80));
            }
            break;
        case kShuffle:
            AI_MoveX();
            break;
        default:
            break;
        }
        return;
    }

    // Charge mode.
    if (timer <= 0 && action == kIdle) {
        if (SelfHitOther() < 0 || attackCount > kMostSlamsBeforeCharge) {
            attackCount = 0;
            setMirrorAi();
            setEnemyAction(kWalk);
            // The charge lasts until a little past the soldier.
            float extra = randRange(1, 10) > 4 ? 35 : 10;
            timer = int(float(d) / speed + extra);
        } else {
            setEnemyAction(kAttack);
            timer = int(randRange(1000, 1500));
        }
    }
    if (timer <= 0 && action == kWalk) {
        setEnemyAction(kIdle);
        timer = int(randRange(60, 150));
        mode = randRange(0, 10) > 5 ? kSlamMode : kChargeMode;
    }
    switch (action) {
    case kIdle:
        setMirrorAi();
        break;
    case kWalk:
    case kRun:
        chargeStep(kChargeHitFrames);
        break;
    default:
        break;
    }
}

void Enemy::chargeStep(int hitTimer) {
    RoleNode* p = soldier(CONST_ROLE);
    if (p) {
        // One unit along the band toward him: the second test sees where the first left it.
        if (skeleton->positionY() > p->skeletonPosition().y) skeleton->setPositionY(skeleton->positionY() - 1);
        if (skeleton->positionY() < p->skeletonPosition().y) skeleton->setPositionY(skeleton->positionY() + 1);
    }
    // No prop or band checks: a charge goes straight through.
    skeleton->setPositionX(skeleton->positionX() + speed * facing);
    eng::Vec2 at = skeleton->position();
    RoleNode* c = soldier(kCompanion);
    bool hitP = p && p->isHit(at);
    bool hitC = c && c->isHit(at);
    if (hitP) {
        strike(CONST_ROLE, RoleNode::kHeavyHit);
        timer = hitTimer;
    }
    if (hitC) {
        strike(kCompanion, RoleNode::kHeavyHit);
        timer = hitTimer;
    }
}

void Enemy::bruteEnd(int track) {
    if (track != 0 || action != kAttack) return;
    setEnemyAction(kIdle);
    timer = int(randRange(40, 90));
    mode = randRange(0, 10) > 5 ? kSlamMode : kChargeMode;
}

void Enemy::bruteEvent(const std::string& name) {
    if (name != names::kEnemyEventStomp) return;
    if (action == kWalk) {
        shake(0.6f, 5.0f);  // a footfall
        return;
    }
    if (action != kAttack) return;
    attackCount += 1;
    gSoundCreat(names::kSoundSlam);
    shake(0.5f, 5.0f);
    int s = SelfHitOther();
    if (s >= 0) strike(s, RoleNode::kHeavyHit);
    eng::Vec2 at = skeleton->position();
    eng::Vec2 crack = bone(names::kBoneCrack);
    EffectNode* e = EffectNode::creatEffectSprite(EffectNode::kCrack, names::kFrameCrack,
                                                  {float(int(at.x + crack.x)), float(int(at.y + crack.y))}, 1.0f, 0);
    CGameLayer* g = CGameLayer::current();
    if (e && g) g->worldNode()->addChild(e, int(at.y * 10 - 1));
}

} // namespace game
