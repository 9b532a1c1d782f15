/*
 * Gives UI nodes their touch handling, press state, mirroring, drawing and lookup by name. A
 * touch-enabled widget registers its handlers with the event dispatcher; the first claims or
 * refuses a touch, and the others follow it to its end. Each step is offered to the widget and its
 * ancestors and then told to the listener. The highlight and the interception flag carry the press
 * from step to step and decide whether a release counts as Ended or Cancelled.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutAnimation.h"

namespace eng {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
    // The animation is reference counted and may outlive the widget, so it must let go of it here.
    if (animation_) animation_->detach();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling during a touch drops the press, so a release while still disabled reaches the
    // listener as Cancelled.
    if (!enabled) setHighlighted(false);
}

void Widget::setTouchEnabled(bool enabled) {
    // Repeating the current state must not register a second listener, because only one id is kept
    // for removal.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher& events = Director::get().eventDispatcher();
    if (enabled) {
        TouchHandlers handlers;
        handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
        handlers.moved = [this](const Touch& t) { onTouchMoved(t); };
        handlers.ended = [this](const Touch& t) { onTouchEnded(t, false); };
        handlers.cancelled = [this](const Touch& t) { onTouchEnded(t, true); };
        listenerId_ = events.addTouchListener(this, std::move(handlers));
    } else {
        events.removeListener(listenerId_);
        listenerId_ = 0;
        setHighlighted(false);
    }
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // Testing in the widget's own space lets the plain rectangle work under its scale, rotation
    // and ancestors' transforms.
    Vec2 local = convertToNodeSpace(worldPoint);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void Widget::setFlippedX(bool flipped) {
    Node::setFlippedX(flipped);
    setTransformMirror(flippedX(), flippedY());
}

void Widget::setFlippedY(bool flipped) {
    Node::setFlippedY(flipped);
    setTransformMirror(flippedX(), flippedY());
}

void Widget::visit(DrawList& list, const RenderState& parentState) {
    if (cascadeOpacity_) {
        Node::visit(list, parentState);
        return;
    }
    if (!isVisible()) return;
    RenderState own, forChildren;
    own.world = forChildren.world = parentState.world * nodeToParentTransform();
    // Only the widget's own picture takes its opacity: 128 under a parent at 0.5 draws at about
    // 0.25, while the children keep 0.5.
    own.opacity = parentState.opacity * (opacity() / 255.0f);
    forChildren.opacity = parentState.opacity;
    const std::vector<RefPtr<Node>>& kids = children();
    std::size_t i = 0;
    // Children with a negative order go behind the widget's own picture, the rest in front. The
    // loop stops at the first one that is not negative, so it relies on the children being sorted.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) kids[i]->visit(list, forChildren);
    draw(list, own);
    for (; i < kids.size(); ++i) kids[i]->visit(list, forChildren);
}

Widget* Widget::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A plain node with the right name does not end the search; its children are still looked
    // through.
    if (root->name() == name)
        if (auto* w = dynamic_cast<Widget*>(root)) return w;
    for (const RefPtr<Node>& child : root->children())
        if (Widget* found = seekWidgetByName(child.get(), name)) return found;
    return nullptr;
}

void Widget::setLayoutAnimation(LayoutAnimation* animation) {
    // The old animation is detached before the assignment can release it. Passing null just
    // removes it.
    if (animation_) animation_->detach();
    animation_ = animation;
    if (animation_) animation_->attach(this);
}

bool Widget::playAnimation(const std::string& name, bool loop) {
    if (!animation_) {
        logError("layout \"" + this->name() + "\" has no animations (asked for \"" + name + "\")");
        return false;
    }
    return animation_->play(name, loop);
}

// --- Touch ---------------------------------------------------------------------------------

bool Widget::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(touch.location)) return false;
    touchBegan_ = touchMoved_ = touch.location;
    interceptedByAncestor_ = false;
    // Ancestors and the listener may remove this widget from the scene; the guard keeps it alive
    // until the method is done with its members.
    RefPtr<Widget> guard(this);
    setHighlighted(true);
    propagate(TouchEventType::Began, touch);
    notify(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    touchMoved_ = touch.location;
    RefPtr<Widget> guard(this);
    // The flag stays set until the next touch begins, so coming back over the widget does not
    // restore a press that was taken over. Without a takeover the highlight follows the finger off
    // and on again.
    if (propagate(TouchEventType::Moved, touch)) interceptedByAncestor_ = true;
    setHighlighted(!interceptedByAncestor_ && enabled_ && hitTest(touch.location));
    notify(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch, bool cancelled) {
    touchEnded_ = touch.location;
    RefPtr<Widget> guard(this);
    // Released on the widget is the one clean ending; off it, dragged away by a scroll view,
    // or taken away by the system, the touch is cancelled.
    bool inside = !cancelled && highlighted_ && !interceptedByAncestor_;
    // The outcome was worked out above because clearing the highlight would lose it. Ancestors get
    // Ended for any ordinary lift, even when the listener is told Cancelled.
    propagate(cancelled ? TouchEventType::Cancelled : TouchEventType::Ended, touch);
    setHighlighted(false);
    notify(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onHighlightChanged();
}

bool Widget::propagate(TouchEventType type, const Touch& touch) {
    // A takeover does not stop the climb: widgets further up are still offered the touch, with
    // this widget as the sender.
    bool taken = false;
    // The widget itself first: a scroll view touched on its own background drags itself.
    for (Node* p = this; p; p = p->parent())
        if (auto* w = dynamic_cast<Widget*>(p))
            if (w->interceptTouch(type, this, touch)) taken = true;
    return taken;
}

void Widget::notify(TouchEventType type) {
    if (!listener_) return;
    // The listener may replace itself or remove this widget: call a copy.
    TouchEventListener listener = listener_;
    listener(this, type);
}

} // namespace eng
