#pragma once

#include "engine/math/Geometry.h"

namespace eng {

// Touch ids from here up are the game's own virtual fingers (keys doing what a thumb would), never a
// player's.
constexpr int kFirstVirtualTouch = 1000;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) on the design screen.
struct Touch {
    int id = 0;
    Vec2 location;   // now, design coordinates
    Vec2 previous;   // at the last event
    Vec2 start;      // where it began
};

} // namespace eng
