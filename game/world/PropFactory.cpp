#include "game/world/PropNode.h"

#include "engine/core/Log.h"
#include "engine/spine/SkeletonAnimation.h"

#include <cstdlib>

namespace game {

// Scenery props are built with their own part of the game; until then a level's placements are
// read and nothing stands there.
PropNode* PropNode::creatPropSprite(int kind, int, eng::Vec2, float) {
    eng::logErrorOnce("prop-kinds", "scenery props are not part of this build yet; prop kind " +
                                        std::to_string(kind) + " and the others are left out");
    return nullptr;
}

} // namespace game

namespace game {

bool PropNode::isRectHitRect(const eng::Rect& r, eng::Vec2 base, int depth) const {
    return skeleton && skeleton->boundingBox().intersectsRect(r) &&
           std::abs(int(skeleton->positionY() - base.y)) < depth;
}

} // namespace game
