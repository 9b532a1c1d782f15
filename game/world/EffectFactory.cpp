#include "game/world/EffectNode.h"

#include "engine/core/Log.h"

namespace game {

// The effects are built with their own part of the game; until then callers get nothing back.
EffectNode* EffectNode::creatEffectSprite(int kind, const std::string&, eng::Vec2, float, int) {
    eng::logErrorOnce("effect-kinds", "visual effects are not part of this build yet; effect kind " +
                                          std::to_string(kind) + " and the others are left out");
    return nullptr;
}

} // namespace game
