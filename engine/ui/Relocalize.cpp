#include "engine/ui/Relocalize.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {

void relocalizeTree(Node* root) {
    if (!root) return;
    if (auto* text = dynamic_cast<Text*>(root)) text->relocalize();
    else if (auto* button = dynamic_cast<Button*>(root)) button->relocalize();
    // A copy: a text changing size may make its parent lay out again, never add or drop children.
    std::vector<RefPtr<Node>> children = root->children();
    for (const RefPtr<Node>& child : children) relocalizeTree(child.get());
}

} // namespace eng
