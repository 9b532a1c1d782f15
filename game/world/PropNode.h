#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace eng { class SkeletonAnimation; }

namespace game {

// A scenery prop (car, bin, barriers, sandbags, oil drum, finish flag): blocks the way, takes
// hits, may burn or explode.
class PropNode : public eng::Node {
public:
    // A prop of `kind` with `hp` health at `position`, drawn at `scale`. Null while props cannot
    // be made.
    static PropNode* creatPropSprite(int kind, int hp, eng::Vec2 position, float scale);

    // Damage from a bullet (flying in `direction`) or a blast.
    virtual void onHit(float damage, int direction) = 0;
    // Whether `point` lies on the prop's solid base, where walkers may not step.
    virtual bool getHitRect(eng::Vec2 point) const = 0;
    // Whether the skeleton's bounding box meets `r` within `depth` of `base`'s height.
    virtual bool isRectHitRect(const eng::Rect& r, eng::Vec2 base, int depth) const;

    eng::SkeletonAnimation* skeleton = nullptr;  // the prop's picture; its position is the prop's
    int dropId = 0;  // drop group rolled when it breaks
};

} // namespace game
