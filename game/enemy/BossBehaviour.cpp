// The boss (kind 8): a close blow ("shoot") and a long blow ("shoot_01") that shakes the ground,
// and a charge across the field; it changes between the three after a couple of attacks.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {
enum Mode { kCloseMode = 0, kLongMode = 1, kChargeMode = 2 };
constexpr float kChargeSpeed = 12.8f;  // px per frame
constexpr int kChargeBeyond = 600;     // px: farther than this it charges, even mid-walk
constexpr int kChargeHitFrames = 10;   // a charge that hits someone ends soon after
constexpr float kFistHalfWidth = 41;  // px either side of the fist its club covers
constexpr int kBurstRounds = 9;

float reachWidth(int mode) {
    return mode == kCloseMode ? randRange(names::kBossCloseReach, 440) : randRange(names::kBossLongReach, 740);
}
} // namespace

void Enemy::EnemyAI_8(int phase) {
    switch (phase) {
    case 0:
        speed = randRange(560, 960) / 100;
        range = {randRange(names::kBossCloseReach, 440), names::kBossReachHeight};
        mode = kCloseMode;
        break;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { bossEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { bossEnd(track); });
        break;
    case 2:
        ai_8_list(mode);
        break;
    default:
        break;
    }
}

void Enemy::ai_8_list(int m) {
    mode = m;
    int d = distanceToPlayer();
    if (m == kChargeMode) {
        if (timer <= 0 && action == kIdle) {
            setMirrorAi();
            speed = kChargeSpeed;
            setEnemyAction(kRun);
            attackCount += 1;
            float extra = randRange(1, 10) > 4 ? 35 : 5;
            timer = int(float(d) / speed + extra);
        }
        if (timer <= 0 && action == kRun) {
            if (attackCount > 0) {
                mode = int(randRange(0, 1));
                attackCount = 0;
            }
            timer = int(randRange(40, 100));
            range = {randRange(names::kBossCloseReach, 440), names::kBossReachHeight};
            setEnemyAction(kIdle);
        }
        if (action == kIdle) setMirrorAi();
        else if (action == kWalk || action == kRun) chargeStep(kChargeHitFrames);
        return;
    }

    // Close and long modes. Standing idle it does not turn to the soldier until it decides.
    if (timer <= 0 && action == kIdle) {
        if (float(d) <= range.width / 3) {
            timer = int(randRange(range.width / 4, range.width / 3) / speed);
            setEnemyAction(kShuffle);
        } else {
            speed = randRange(160, 400) / 100;
            range = {reachWidth(m), names::kBossReachHeight};
            setEnemyAction(kWalk);
        }
    }
    if (action == kWalk) {
        if (SelfHitOther() >= 0) {
            timer = int(randRange(40, 90));
            setEnemyAction(m == kCloseMode ? kAttack : kAttack2);
            attackCount += 1;
        }
        if (d > kChargeBeyond) {
            mode = kChargeMode;
            timer = 10;
            setEnemyAction(kIdle);
        }
        AI_MoveRun();
    } else if (action == kShuffle) {
        AI_MoveX();
    }
}

// Runs when an animation ends, and ignores other tracks and actions so that only a finished blow
// can change the mode. The second blow in close or long mode moves on to one of the other two
// modes; after the first the mode stays.
void Enemy::bossEnd(int track) {
    if (track != 0 || (action != kAttack && action != kAttack2)) return;
    if (mode == kCloseMode && attackCount > 1) {
        mode = randRange(1, 10) > 5 ? kChargeMode : kLongMode;
        attackCount = 0;
    } else if (mode == kLongMode && attackCount > 1) {
        mode = randRange(1, 10) > 5 ? kCloseMode : kChargeMode;
        attackCount = 0;
    } else if (mode == kChargeMode && attackCount > 0) {
        mode = int(randRange(0, 1));
        attackCount = 0;
    }
    setMirrorAi();
    timer = int(randRange(10, 40));
    setEnemyAction(kIdle);
}

// The club comes down at the fist and its blow carries out across the reach the boss struck
// from: it lands on a soldier in front, from the fist's near side out to the edge of the attack
// box (where that reach stopped the boss), in the fist's lane. The fist alone (a club's length
// ahead) would miss every soldier the reach stopped it at.
bool Enemy::blowLands(eng::Vec2 victim, eng::Vec2 fist) const {
    eng::Vec2 at = skeleton->position();
    float ahead = (victim.x - at.x) * facing;
    float fistAhead = (fist.x - at.x) * facing;
    float reach = std::max(range.width * names::kReachBoxScale / 2, fistAhead + kFistHalfWidth);
    return ahead >= fistAhead - kFistHalfWidth && ahead <= reach + 1 &&
           std::abs(int(fist.y - victim.y)) <= int(names::kBlowLaneReach) + 1;
}

void Enemy::bossEvent(const std::string& name) {
    CGameLayer* game = CGameLayer::current();
    eng::Vec2 at = skeleton->position();
    if (name == names::kEnemyEventAttack) {
        eng::Vec2 fist = bone(names::kBoneBossFist);
        RoleNode* p = soldier(CONST_ROLE);
        if (p && blowLands(p->skeletonPosition(), at + fist)) strike(CONST_ROLE, RoleNode::kHeavyHit);  // never the companion
        if (mode == kLongMode) {
            if (game) game->setShake(0.03f, 12.0f);
            if (EffectNode* dust = EffectNode::creatEffectSprite(EffectNode::kSmokePuff, names::kFrameDust, fist, 1.0f, 0)) {
                dust->setScale(0.5f);
                skeleton->addChild(dust, -1);
            }
        }
        return;
    }
    if (name != names::kEnemyEventBurst || action != kDying) return;
    if (EffectNode* burst = EffectNode::creatEffectSprite(EffectNode::kSprayBurst, names::kFrameBurst, {0, 120}, 1.0f, 0)) {
        burst->setScale(1.5f);
        skeleton->addChild(burst);
    }
    burstApart(kBurstRounds, kBurstRounds);
    scheduleWoundBursts(0.01f);
}

} // namespace game
