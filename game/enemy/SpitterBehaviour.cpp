// The spitter (kind 2): from afar it spits poison blobs; up close it breathes a poison cloud
// that keeps hurting whoever stays in reach. It switches to close mode when the soldier comes
// near, and back after enough attacks.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/enemy/EnemyBullet.h"

#include <cstdlib>

namespace game {

namespace {
enum Mode { kCloseMode = 0, kRangedMode = 1 };
constexpr int kRunBeyond = 400;       // px: farther than this, a walking spitter runs
constexpr int kPoisonTicks = 5;       // one every 0.2 s while the cloud lasts
constexpr float kCloudSeconds = 1.0f;
constexpr int kCloudZ = 2;
constexpr int kAttacksBeforeSwitch = 2;
} // namespace

void Enemy::EnemyAI_3(int phase) {
    switch (phase) {
    case 0:
        speed = randRange(240, 480) / 100;
        range = {randRange(400, 660), randRange(40, 60)};
        mode = kRangedMode;
        return;
    case 1:
        skeleton->setEventListener([this](int, const auto& e) { spitterEvent(e.name); });
        skeleton->setCompleteListener([this](int track) { spitterEnd(track); });
        return;
    case 2:
        break;
    default:
        return;
    }

    int d = distanceToPlayer();
    if (timer <= 0 && action == kIdle) {
        speed = randRange(240, 480) / 100;
        auto shuffle = [this] {
            setEnemyAction(kShuffle);
            timer = int(randRange(range.width / 4, range.width / 2) / speed);
        };
        if (float(d) <= range.width / 4 && mode == kCloseMode) {
            shuffle();
        } else if (float(d) <= range.width / 4 && mode == kRangedMode) {
            if (randRange(1, 10) < 5) {
                shuffle();
            } else {
                mode = kCloseMode;
                range = {randRange(160, 240), randRange(40, 60)};
                setEnemyAction(kWalk);
                timer = int(randRange(1000, 1500));
            }
        } else if (SelfHitOther() >= 0) {
            setEnemyAction(mode == kRangedMode ? kAttack : kAttack2);
            timer = int(randRange(1000, 1500));
        } else {
            timer = int(randRange(1000, 1500));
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
            speed = randRange(400, 1600.0f / 3) / 100;
            setEnemyAction(kRun);
        }
        AI_MoveRun();
        if (SelfHitOther() >= 0) {
            // It stops in reach and attacks at its next decision.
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

void Enemy::spitterEnd(int track) {
    if (track != 0 || (action != kAttack && action != kAttack2)) return;
    // The count is never reset: once past it, every attack's end switches the mode.
    if (attackCount > kAttacksBeforeSwitch) mode = std::abs(1 - mode);
    range = {mode == kRangedMode ? randRange(300, 560) : randRange(160, 240), randRange(40, 60)};
    setEnemyAction(kIdle);
    timer = int(randRange(5, 30));
}

void Enemy::spitterEvent(const std::string& name) {
    if (name != names::kEnemyEventAttack) return;
    eng::Vec2 at = skeleton->position();
    eng::Vec2 mouth = bone(names::kBoneMouth);
    if (action == kAttack) {
        if (mode == kRangedMode) attackCount += 1;
        EnemyBullet::launch(EnemyBullet::kPoisonBlob, names::kFramePoisonBlob, at + mouth, facing, int(at.y),
                            float(attack));
        return;
    }
    if (action != kAttack2) return;
    if (mode == kCloseMode) attackCount += 1;
    if (eng::ParticleSystem* cloud = eng::ParticleSystem::create(names::kParticlePoisonCloud)) {
        cloud->setScaleX(facing);
        cloud->setAutoRemoveOnFinish(true);
        cloud->setPositionType(eng::ParticleSystem::PositionType::Grouped);
        cloud->setPosition(mouth);
        cloud->setDuration(kCloudSeconds);
        skeleton->addChild(cloud, kCloudZ);
        poisonCloud = cloud;
    }
    using namespace eng;
    for (int t = 0; t < kPoisonTicks; ++t) {
        runAction(Sequence::create(DelayTime::create(float(t) * 0.2f), CallFunc::create([this, t] {
            int s = SelfHitOther();
            // The first breath hurts fully, the rest a third (rounded down).
            if (s >= 0) strike(s, RoleNode::kPoisonHit, float(t == 0 ? attack : attack / 3));
        })));
    }
}

} // namespace game
