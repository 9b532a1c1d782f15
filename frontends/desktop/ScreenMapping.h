#pragma once

#include "engine/math/Geometry.h"

namespace desktop {

// The design screen stretched over a window or a picture in both directions (exact fit: no borders,
// no cropping, the aspect ratio follows the window). Design space is y up; window and pixel space
// are y down from the top-left corner.
class ScreenMapping {
public:
    // A minimised window reports a zero size; it is kept at one point so nothing divides by zero.
    ScreenMapping(eng::Size design, eng::Size target)
        : design_(design), target_(target.width > 0 ? target.width : 1, target.height > 0 ? target.height : 1) {}

    // A point of the target (window points or output pixels) on the design screen.
    eng::Vec2 toDesign(eng::Vec2 target) const {
        return {target.x * design_.width / target_.width, design_.height - target.y * design_.height / target_.height};
    }
    // A design point on the target.
    eng::Vec2 toTarget(eng::Vec2 design) const {
        return {design.x * scaleX(), (design_.height - design.y) * scaleY()};
    }
    eng::Size design() const { return design_; }
    // The target's height: where design y 0 lands.
    float targetWidth() const { return target_.width; }
    float targetHeight() const { return target_.height; }
    float scaleX() const { return target_.width / design_.width; }
    float scaleY() const { return target_.height / design_.height; }

private:
    eng::Size design_;
    eng::Size target_;
};

} // namespace desktop
