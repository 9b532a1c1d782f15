#pragma once

#include "engine/ui/Widget.h"

namespace game {

// A button inside a scroll view acts only when pressed and let go without the view scrolling in
// between: a drag that happens to start on a card or a level must not open it.
struct DragGuard {
    int dragCount = 0;  // 1 while a button is pressed, +1 for every scroll event meanwhile

    // The scroll view's events.
    void scrolled() {
        if (dragCount > 0) dragCount += 1;
    }
    // A button's touch events; true when this one ends a tap that should act.
    bool tapped(eng::TouchEventType type) {
        switch (type) {
        case eng::TouchEventType::Began:
            dragCount = 1;
            return false;
        case eng::TouchEventType::Moved:
            return false;
        case eng::TouchEventType::Ended:
        case eng::TouchEventType::Cancelled:
            break;
        }
        bool dragged = dragCount > 1;
        dragCount = 0;
        return !dragged;
    }
};

} // namespace game
