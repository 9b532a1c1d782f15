#pragma once

#include "engine/math/Geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) on the design screen.
struct Touch {
    int id = 0;
    Vec2 location;   // now, design coordinates
    Vec2 previous;   // at the last event
    Vec2 start;      // where it began
};

} // namespace eng
