#pragma once

namespace eng {

class Node;

// Sets every keyed text and button title under `root` (itself included) again from the string
// table, after its language changed.
void relocalizeTree(Node* root);

} // namespace eng
