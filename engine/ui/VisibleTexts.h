#pragma once

#include <string>
#include <vector>

namespace eng {

class Node;

// A text a player can read right now, as the simulator's report lists it.
struct VisibleText {
    std::string text;
    std::string layer;  // class name of the nearest layer or scene holding it
};

// The non-empty texts under `root` that are shown: labels, text widgets and button titles that are
// visible with all their parents, not faded out entirely, and on the design screen; front-most first.
std::vector<VisibleText> visibleTexts(Node* root);

} // namespace eng
