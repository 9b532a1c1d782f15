#include "game/enemy/Enemy.h"

#include "engine/core/Log.h"
#include "engine/spine/SkeletonAnimation.h"

namespace game {

// The enemy kinds and their behaviours are the next part of the game to be built; until then the
// level does its spawn bookkeeping and gets no enemy back.
Enemy* Enemy::createEnemy(int kind, eng::Vec2, int) {
    eng::logErrorOnce("enemy-kinds", "enemies are not part of this build yet; spawn points of kind " +
                                         std::to_string(kind) + " and the others stay empty");
    return nullptr;
}

} // namespace game

namespace game {

bool Enemy::isHitRect(const eng::Rect& rect) const {
    return deathFrames <= 0 && skeleton && skeleton->boundingBox().intersectsRect(rect);
}

} // namespace game
