/*
 * Defines EffectNode so that no effect appears: the creator reports once and returns null, which
 * callers must accept, and the remaining methods do nothing.
 */
#include "game/world/EffectNode.h"

#include "engine/core/Log.h"

namespace game {

namespace {
int g_alive = 0;
}

EffectNode::EffectNode() { ++g_alive; }
EffectNode::~EffectNode() { --g_alive; }
int EffectNode::alive() { return g_alive; }

EffectNode* EffectNode::creatEffectSprite(int kind, const std::string&, eng::Vec2, float, int) {
    // The key is the same for all kinds, so just the first request is reported.
    eng::logErrorOnce("effect-kinds", "visual effects are not part of this build yet; effect kind " +
                                          std::to_string(kind) + " and the others are left out");
    return nullptr;
}
bool EffectNode::init(int, const std::string&, eng::Vec2, float, int) { return false; }
void EffectNode::Effectinit() {}
void EffectNode::runAnimate(const char*, int, int, float) {}
void EffectNode::animateOver() {}
void EffectNode::update(float) {}

} // namespace game
