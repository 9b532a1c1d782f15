// The rats (kind 3): they run straight across the screen in the direction they were spawned
// facing, never attack, and are simply gone once they leave it.
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/enemy/Enemy.h"

namespace game {

namespace {
constexpr float kGoneLeft = -20, kGoneRight = 874;  // screen x beyond which a rat has left
} // namespace

void Enemy::EnemyAI_4(int phase) {
    if (phase == 0) {
        skeleton->setScale(randRange(100, 150) / 100);
        speed = randRange(1, 6);
        setEnemyAction(kRun);
        return;
    }
    if (phase != 2) return;
    CGameLayer* game = CGameLayer::current();
    float screenX = skeleton->positionX() + (game ? game->worldNode()->positionX() : 0);
    if (screenX <= kGoneLeft || screenX >= kGoneRight) {
        // Off the screen: no death, no drop, no report to the level.
        eng::RefPtr<Enemy> self(this);
        if (game) CGameLayer::eraseFrom(game->enemies, this);
        removeFromParent(true);
        return;
    }
    if (action == kWalk || action == kRun) skeleton->setPosition(skeleton->position() + eng::Vec2{speed * facing, 0});
    setFlipAtX(int(facing));
}

} // namespace game
