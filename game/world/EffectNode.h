#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace game {

// A short-lived visual made from a sprite frame: blood, gore, debris, shells, muzzle fire, blasts
// (which hurt enemies and props), the thrown grenade, the go-on arrow and the boss banner. Each
// kind's set-up, motion and end are its own; the caller adds the effect to a parent.
class EffectNode : public eng::Sprite {
public:
    // An effect of `kind` from the frame `frameName` at `position`, with the kind's `number` and
    // `integer` (its ground height for falling pieces). Null when the frame cannot be used.
    static EffectNode* creatEffectSprite(int kind, const std::string& frameName, eng::Vec2 position,
                                         float number, int integer);

    int kind = 0;
    float number = 0;
    int ground = 0;
};

} // namespace game
