#pragma once

#include "engine/math/Geometry.h"

#include <string>
#include <vector>

namespace eng {

class Node;
class Widget;

// A widget a finger could press right now, as scripts and the simulator's report see it.
struct TouchableWidget {
    Widget* widget = nullptr;  // borrowed: valid until the scene changes
    std::string name;
    std::string layer;         // class name of the nearest layer or scene holding it
    Rect rect;                 // its rectangle on the design screen (y up)
    Vec2 centre() const { return {rect.midX(), rect.midY()}; }
};

// Whether a touch could press `w` now: taking touches, enabled, running, not paused, shown.
bool pressable(const Widget* w);

// The visible, enabled, touch-enabled widgets under `root` whose centre lies on the design screen,
// front-most first (the order a touch is offered in). A widget counts while it is faded out: the
// title's blinking start button is pressable at any opacity, as a player would expect.
std::vector<TouchableWidget> touchableWidgets(Node* root);

// The class name of the nearest layer or scene holding `node` (empty when none does): where the
// report says a widget or a text is.
std::string holderName(const Node* node);

// The front-most of them called `name`, or null.
Widget* findTouchableWidget(Node* root, const std::string& name, TouchableWidget* found = nullptr);

} // namespace eng
