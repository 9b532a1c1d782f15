/*
 * Lists the texts shown in a node tree by walking its draw order backwards. A node is first asked
 * for its text, and one that has some must then pass the tests for visibility, opacity and place
 * on the screen. What passes is copied out with the class name of its holder, so the list holds no
 * pointers into the tree.
 */
#include "engine/ui/VisibleTexts.h"

#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchableWidgets.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Faded out entirely by itself or by a parent that fades its children.
bool fadedOut(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (n->opacity() == 0) return true;
        auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && !widget->isCascadeOpacityEnabled()) break;
    }
    return false;
}

bool onScreen(const Node* node) {
    Size s = node->contentSize();
    AffineTransform world = node->nodeToWorldTransform();
    // A flip or a negative scale can swap the two transformed corners, hence the min and abs
    // below.
    Vec2 a = world.apply({0, 0}), b = world.apply({s.width, s.height});
    Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    Rect screen(0, 0, Director::kDesignSize.width, Director::kDesignSize.height);
    // The origin alone is enough, so a node without a size still counts while it stands on the
    // screen.
    return box.intersectsRect(screen) || screen.containsPoint(a);
}

// Null means a kind of node not looked at for text; otherwise the pointer borrows the node's
// string.
const std::string* shownText(Node* node) {
    if (auto* t = dynamic_cast<Text*>(node)) return &t->string();
    if (auto* l = dynamic_cast<Label*>(node)) return &l->string();
    if (auto* b = dynamic_cast<Button*>(node)) return &b->titleText();
    return nullptr;
}

} // namespace

std::vector<VisibleText> visibleTexts(Node* root) {
    std::vector<VisibleText> out;
    if (!root) return out;
    std::vector<Node*> order;
    root->collectInDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::string* text = shownText(*it);
        if (!text || text->empty()) continue;
        if (!(*it)->isVisibleInTree() || fadedOut(*it) || !onScreen(*it)) continue;
        out.push_back({*text, holderName(*it)});
    }
    return out;
}

} // namespace eng
