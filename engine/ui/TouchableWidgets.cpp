#include "engine/ui/TouchableWidgets.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace eng {

bool pressable(const Widget* w) {
    // The event dispatcher skips listeners that are not running, are paused or hidden.
    return w->isTouchEnabled() && w->isEnabled() && w->isRunning() && !w->isPaused() && w->isVisibleInTree();
}

std::string holderName(const Node* node) {
    for (const Node* n = node->parent(); n; n = n->parent())
        if (dynamic_cast<const Layer*>(n) || dynamic_cast<const Scene*>(n)) return n->className();
    return std::string();
}

std::vector<TouchableWidget> touchableWidgets(Node* root) {
    std::vector<TouchableWidget> out;
    if (!root) return out;
    // A widget a finger can press listens for touches: the listeners are all there is to look at.
    static std::vector<Node*> order;
    Director::get().eventDispatcher().touchNodesFrontToBack(root, order);
    const Rect screen(0, 0, Director::kDesignSize.width, Director::kDesignSize.height);
    for (Node* node : order) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (!widget || !pressable(widget)) continue;
        Rect rect = FocusNavigator::screenRect(widget);
        // Scaled to nothing (a popup's first frame) or off the screen: no finger can reach it.
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;
        if (!screen.containsPoint({rect.midX(), rect.midY()})) continue;
        out.push_back({widget, widget->name(), holderName(widget), rect});
    }
    return out;
}

Widget* findTouchableWidget(Node* root, const std::string& name, TouchableWidget* found) {
    for (TouchableWidget& w : touchableWidgets(root))
        if (w.name == name) {
            if (found) *found = w;
            return w.widget;
        }
    return nullptr;
}

} // namespace eng
