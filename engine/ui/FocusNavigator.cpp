#include "engine/ui/FocusNavigator.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchableWidgets.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The touch a press is made with: one of the game's own virtual fingers.
constexpr int kPressTouch = kFirstVirtualTouch + 10;

// The ring: a bright band a little outside the widget, edged dark so it reads on any picture.
constexpr float kRingGap = 4, kRingWidth = 3, kRingEdge = 1.5f;
constexpr Color4B kRingColour{255, 214, 64, 255};
constexpr Color4B kRingEdgeColour{20, 14, 4, 200};

// A popup's backdrop: a full-screen panel that takes touches and answers none.
bool isBackdrop(const Widget* w) {
    Size s = w->contentSize();
    return w->widgetType() == "Panel" && !w->hasTouchEventListener() && s.width >= Director::kDesignSize.width &&
           s.height >= Director::kDesignSize.height;
}

ScrollView* scrollViewHolding(const Widget* w) {
    for (Node* n = w->parent(); n; n = n->parent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

bool contains(const std::vector<Widget*>& list, const Widget* w) {
    return w && std::find(list.begin(), list.end(), w) != list.end();
}

void addFrame(DrawList& list, const Rect& r, float width, Color4B colour) {
    const AffineTransform none;
    list.addSolid(none, Rect(r.minX(), r.minY(), r.size.width, width), colour);
    list.addSolid(none, Rect(r.minX(), r.maxY() - width, r.size.width, width), colour);
    list.addSolid(none, Rect(r.minX(), r.minY() + width, width, r.size.height - 2 * width), colour);
    list.addSolid(none, Rect(r.maxX() - width, r.minY() + width, width, r.size.height - 2 * width), colour);
}

} // namespace

FocusNavigator::FocusNavigator() = default;
FocusNavigator::~FocusNavigator() = default;

Rect FocusNavigator::screenRect(const Widget* widget) {
    const Size s = widget->contentSize();
    return widget->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void FocusNavigator::scopeOf(Node* root, Scope& scope) {
    scope.widgets.clear();
    scope.backdrop = nullptr;
    scope.active = false;
    if (!root) return;
    // A pressable widget takes touches, so it listens for them: the listeners are all there is
    // to look at, front to back (asked every frame the ring is drawn, over a battle's thousands
    // of nodes).
    static std::vector<Node*> order;
    Director::get().eventDispatcher().touchNodesFrontToBack(root, order);
    const Rect screen(0, 0, Director::kDesignSize.width, Director::kDesignSize.height);
    for (Node* node : order) {
        auto* w = dynamic_cast<Widget*>(node);
        if (!w || !pressable(w)) continue;
        if (isBackdrop(w)) {
            scope.backdrop = w;
            break;
        }
        if (!w->hasTouchEventListener()) continue;
        Rect r = screenRect(w);
        if (r.size.width <= 0 || r.size.height <= 0) continue;  // scaled to nothing: a popup's first frame
        // Off the screen nothing reaches it, unless a scroll view can bring it in.
        if (!screen.containsPoint({r.midX(), r.midY()}) && !scrollViewHolding(w)) continue;
        scope.widgets.push_back(w);
    }
    auto* scene = dynamic_cast<Scene*>(root);
    scope.active = scope.backdrop || !scene || scene->keysMoveFocus();
}

Widget* FocusNavigator::nearest(const Rect& from, Vec2 direction, const std::vector<Widget*>& candidates,
                                const Widget* self) {
    const Vec2 c{from.midX(), from.midY()};
    Widget* best = nullptr;
    float bestScore = 0;
    bool bestInCone = false;
    for (Widget* w : candidates) {
        if (w == self) continue;
        Rect r = screenRect(w);
        Vec2 d = Vec2{r.midX(), r.midY()} - c;
        float ahead = d.x * direction.x + d.y * direction.y;
        float aside = std::fabs(d.x * direction.y - d.y * direction.x);
        if (ahead < 1) continue;  // level with it or behind
        // Within 45 degrees of the way asked beats anything further round, however near: left
        // from a button goes to the one beside it, not to one below that happens to be closer.
        bool inCone = aside <= ahead;
        float score = ahead + 2 * aside;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = w;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    return best;
}

Widget* FocusNavigator::focused() {
    scopeOf(Director::get().runningScene(), ringScope_);
    return ringScope_.active ? refresh(ringScope_) : nullptr;
}

Widget* FocusNavigator::refresh(const Scope& scope) {
    if (sceneChanges_ != Director::get().sceneChanges()) {
        sceneChanges_ = Director::get().sceneChanges();
        remembered_.clear();
        focused_ = nullptr;
    }
    if (backdrop_ != scope.backdrop) {
        // A popup opened or closed: leave the focus for the screen it covered, take up what the
        // screen now in front had (or its start). Closed popups are forgotten.
        auto at = [this](const Node* backdrop) {
            return std::find_if(remembered_.begin(), remembered_.end(),
                                [backdrop](const Remembered& r) { return r.backdrop == backdrop; });
        };
        if (auto it = at(backdrop_.get()); it != remembered_.end()) it->focus = focused_;
        else remembered_.push_back({backdrop_, focused_});
        remembered_.erase(std::remove_if(remembered_.begin(), remembered_.end(),
                                         [](const Remembered& r) { return r.backdrop && !r.backdrop->isRunning(); }),
                          remembered_.end());
        auto it = at(scope.backdrop);
        focused_ = it != remembered_.end() ? it->focus : nullptr;
        backdrop_ = scope.backdrop;
    }
    if (contains(scope.widgets, focused_.get())) return focused_.get();
    Widget* start = nullptr;
    for (Widget* w : scope.widgets)
        if (w->isFocusStart()) {
            start = w;
            break;
        }
    if (!start)
        for (Widget* w : scope.widgets)
            if (w->isFocusBack()) {
                start = w;
                break;
            }
    if (!start && !scope.widgets.empty()) start = scope.widgets.front();
    focused_ = start;
    if (start)
        if (ScrollView* view = scrollViewHolding(start)) view->scrollToShow(start);
    return start;
}

void FocusNavigator::move(const Scope& scope, Vec2 direction) {
    Widget* from = refresh(scope);
    if (!from) return;
    Widget* to = nearest(screenRect(from), direction, scope.widgets, from);
    if (!to) return;
    focused_ = to;
    if (ScrollView* view = scrollViewHolding(to)) view->scrollToShow(to);
}

void FocusNavigator::press(Widget* widget) {
    if (!widget) return;
    Rect r = screenRect(widget);
    // A press as a finger makes it, so the widget reacts as it always does; at once, while the
    // widget is surely still there.
    EventDispatcher& events = Director::get().eventDispatcher();
    events.dispatchTouch(TouchPhase::Began, kPressTouch, {r.midX(), r.midY()});
    events.dispatchTouch(TouchPhase::Ended, kPressTouch, {r.midX(), r.midY()});
}

bool FocusNavigator::onKey(const std::string& key, bool down) {
    auto binding = bindings_.find(key);
    if (down) pointerLast_ = false;
    if (!down || binding == bindings_.end()) return false;
    Scope scope;
    scopeOf(Director::get().runningScene(), scope);
    if (!scope.active) return false;
    switch (binding->second) {
    case Command::Up: move(scope, {0, 1}); break;
    case Command::Down: move(scope, {0, -1}); break;
    case Command::Left: move(scope, {-1, 0}); break;
    case Command::Right: move(scope, {1, 0}); break;
    case Command::Press: press(refresh(scope)); break;
    case Command::Back: {
        // A popup's way back, if it has one; otherwise back is the scene's own (a page back, a
        // question to quit, the battle's pause).
        if (!scope.backdrop) return false;
        refresh(scope);
        Widget* back = nullptr;
        for (Widget* w : scope.widgets)
            if (w->isFocusBack()) {
                back = w;
                break;
            }
        if (!back) return false;
        press(back);
        break;
    }
    }
    return true;
}

void FocusNavigator::drawRing(DrawList& list) {
    if (pointerLast_) return;
    Widget* w = focused();
    if (!w) return;
    Rect r = screenRect(w);
    Rect ring(r.minX() - kRingGap - kRingWidth, r.minY() - kRingGap - kRingWidth, r.size.width + 2 * (kRingGap + kRingWidth),
              r.size.height + 2 * (kRingGap + kRingWidth));
    Rect edge(ring.minX() - kRingEdge, ring.minY() - kRingEdge, ring.size.width + 2 * kRingEdge,
              ring.size.height + 2 * kRingEdge);
    addFrame(list, edge, kRingEdge, kRingEdgeColour);
    addFrame(list, ring, kRingWidth, kRingColour);
    Rect inner(ring.minX() + kRingWidth, ring.minY() + kRingWidth, ring.size.width - 2 * kRingWidth,
               ring.size.height - 2 * kRingWidth);
    addFrame(list, inner, kRingEdge, kRingEdgeColour);
}

void FocusNavigator::reset() {
    focused_ = nullptr;
    backdrop_ = nullptr;
    remembered_.clear();
    pointerLast_ = false;
    sceneChanges_ = 0;
}

} // namespace eng
