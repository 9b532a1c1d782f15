#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace game {

// A scenery prop (car, bin, barriers, sandbags, oil drum, finish flag): blocks the way, takes
// hits, may burn or explode.
class PropNode : public eng::Node {
public:
    // A prop of `kind` with `hp` health at `position`, drawn at `scale`. Null while props cannot
    // be made.
    static PropNode* creatPropSprite(int kind, int hp, eng::Vec2 position, float scale);

    // Whether `point` lies in the prop's blocking box.
    virtual bool getHitRect(eng::Vec2 point) const { return false; }

    int dropId = 0;  // drop group rolled when it breaks
};

} // namespace game
