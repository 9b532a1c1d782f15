// The walkers (kinds 0, 5, 7, 9, 10): they idle, shuffle when close, walk up and run when far,
// and claw ("shoot") or bite ("shoot_01") when the soldier is in reach; a bite sprays his blood.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

namespace game {

namespace {
constexpr float kTimeScale = 1.2f;
constexpr int kRunBeyond = 220;     // px: farther than this, a walking zombie breaks into a run
constexpr int kBiteBursts = 11;     // bursts of blood, one every 0.02 s while the victim is in reach
} // namespace

void Enemy::EnemyAI_1(int phase) {
    switch (phase) {
    case 0:
        skeleton->setTimeScale(kTimeScale);
        range = {randRange(130, 240), randRange(40, 60)};
        break;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { zombieEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { zombieEnd(track); });
        break;
    case 2: {
        int d = distanceToPlayer();
        if (timer <= 0 && action == kIdle) {
            if (float(d) <= 0.25f * range.width) {
                timer = int(randRange(range.width / 4, range.width / 3) / speed);
                setEnemyAction(kShuffle);
            } else {
                speed = randRange(400.0f / 3, 800.0f / 3) / 100;
                setEnemyAction(kWalk);
            }
        }
        switch (action) {
        case kIdle:
            setMirrorAi();
            break;
        case kWalk:
        case kRun:
            if (d > kRunBeyond && action == kWalk) {
                speed = randRange(640, 500) / 100;  // a value in (5.01, 6.4]
                setEnemyAction(kRun);
            }
            if (SelfHitOther() >= 0) {
                timer = int(randRange(40, 90));
                setEnemyAction(randRange(1, 100) > 30 ? kAttack : kAttack2);
            }
            AI_MoveRun();  // also in the frame the attack starts
            break;
        case kShuffle:
            AI_MoveX();
            break;
        default:
            break;  // the attack plays out
        }
        break;
    }
    default:
        break;
    }
}

void Enemy::zombieEnd(int track) {
    if (track != 0 || (action != kAttack && action != kAttack2)) return;
    EnemyAI_1(0);  // a new reach for the next approach
    timer = int(randRange(2, 15));
    setEnemyAction(kIdle);
}

void Enemy::zombieEvent(const std::string& name) {
    if (name != names::kEnemyEventAttack) return;
    int s = SelfHitOther();
    if (s >= 0) strike(s, RoleNode::kPlainHit);
    if (action != kAttack2) return;
    using namespace eng;
    for (int i = 0; i < kBiteBursts; ++i) {
        runAction(Sequence::create(DelayTime::create(float(i) * 0.02f), CallFunc::create([this] {
            if (SelfHitOther() < 0) return;
            Vec2 at = bone(names::kBoneBite);
            Vec2 mouth{float(int(at.x)), float(int(at.y))};
            for (int k = 0; k < 3; ++k) {
                int ground = int(skeleton->positionY() + randRange(-15, 15));
                if (EffectNode* e = EffectNode::creatEffectSprite(EffectNode::kSmallBloodSpurt, names::kFrameBloodSpurt, mouth, -facing, ground))
                    skeleton->addChild(e, 1);
            }
        })));
    }
}

} // namespace game
