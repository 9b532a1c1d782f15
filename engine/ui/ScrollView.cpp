/*
 * Scrolls by moving an inner container under a fixed view. Each position change goes through
 * `setInnerPosition`, which clamps it; y grows upwards, so the lowest y shows the top of the
 * content and 0 the bottom. Touches reach `interceptTouch`, which turns a long enough press into a
 * drag, feeds the steps to `scrollBy`, and on release may schedule `glide` to carry on with the
 * last step's velocity. `scrollBy` reports movement and reached ends to the listener, while the
 * jumps set the position without those events.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    inner_ = Layout::create();
    inner_->setName("innerContainer");
    addChild(inner_.get(), 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // Passing the container its own size grows it if the view is now larger, and clamps its
    // position to the new bounds.
    if (inner_) setInnerContainerSize(inner_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    if (!inner_) return;
    Size view = contentSize();
    Size old = inner_->contentSize();
    Vec2 oldPos = inner_->position();
    size.width = std::max(size.width, view.width);
    size.height = std::max(size.height, view.height);
    inner_->setContentSize(size);
    // Keep the top edge where it was (a fresh container starts showing its top).
    float top = old == Size{} ? view.height : oldPos.y + old.height;
    // With a view 100 high and a container 300 high at y -200, the top edge is at 100; growing to
    // 500 gives y -400, so the top stays in sight.
    setInnerPosition({oldPos.x, top - size.height});
}

Size ScrollView::innerContainerSize() const { return inner_ ? inner_->contentSize() : Size{}; }

// Capped at 0 so that the lower bound never exceeds the upper one, which `std::clamp` requires.
// Content no larger than the view gets the range 0 to 0 and cannot move.
float ScrollView::minX() const { return std::min(0.0f, contentSize().width - innerContainerSize().width); }
float ScrollView::minY() const { return std::min(0.0f, contentSize().height - innerContainerSize().height); }

void ScrollView::setInnerPosition(Vec2 p) {
    if (!inner_) return;
    p.x = std::clamp(p.x, minX(), 0.0f);
    p.y = std::clamp(p.y, minY(), 0.0f);
    inner_->setPosition(p);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    if (!inner_) return;
    stopGlide();
    float f = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setInnerPosition({minX() * f, inner_->positionY()});
}

void ScrollView::jumpToPercentVertical(float percent) {
    if (!inner_) return;
    stopGlide();
    float f = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Inverted because `minY()` is the top end: with `minY()` at -200, 25 percent gives y -150.
    setInnerPosition({inner_->positionX(), minY() * (1 - f)});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    jumpToPercentHorizontal(percent.x);
    jumpToPercentVertical(percent.y);
}

float ScrollView::scrolledPercentHorizontal() const {
    float m = minX();
    // Content that fits has `m` at 0; it reports 0 percent instead of dividing by zero.
    return m < 0 && inner_ ? inner_->positionX() / m * 100.0f : 0.0f;
}

float ScrollView::scrolledPercentVertical() const {
    float m = minY();
    return m < 0 && inner_ ? (1 - inner_->positionY() / m) * 100.0f : 0.0f;
}

bool ScrollView::scrollBy(Vec2 delta) {
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    Vec2 before = inner_->position();
    setInnerPosition(before + delta);
    Vec2 after = inner_->position();
    if (after == before) return false;
    notify(ScrollEventType::Scrolling);
    // Exact comparison works because clamping yields the bound itself. The check that the axis
    // moved keeps an end from being announced again while the content rests there.
    if (after.x != before.x && after.x == 0) notify(ScrollEventType::ScrollToLeft);
    if (after.x != before.x && after.x == minX()) notify(ScrollEventType::ScrollToRight);
    if (after.y != before.y && after.y == minY()) notify(ScrollEventType::ScrollToTop);
    if (after.y != before.y && after.y == 0) notify(ScrollEventType::ScrollToBottom);
    return true;
}

void ScrollView::scrollToShow(const Widget* widget) {
    if (!inner_ || !widget) return;
    Size s = widget->contentSize();
    // The widget's rectangle in this view's own space; the view shows (0, 0, size).
    Vec2 a = convertToNodeSpace(widget->convertToWorldSpace({0, 0}));
    Vec2 b = convertToNodeSpace(widget->convertToWorldSpace({s.width, s.height}));
    Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    Size view = contentSize();
    Vec2 delta;
    if (r.maxX() > view.width) delta.x = view.width - r.maxX();
    // Checked after the right edge so that the left one wins when the widget is too wide: in a
    // view 100 wide, a widget from 80 to 200 first gets -100, then -80, which puts its left edge
    // at 0.
    if (r.minX() + delta.x < 0) delta.x = -r.minX();
    if (r.minY() < 0) delta.y = -r.minY();
    if (r.maxY() + delta.y > view.height) delta.y = view.height - r.maxY();
    stopGlide();
    scrollBy(delta);
}

namespace {
const char* kGlideKey = "scroll-glide";
} // namespace

void ScrollView::stopGlide() {
    if (!gliding_) return;
    // Cleared before the listener runs, so a `stopGlide` call from inside it returns at once.
    gliding_ = false;
    unschedule(kGlideKey);
    notify(ScrollEventType::ScrollingEnded);
}

void ScrollView::glide(float dt) {
    // Touch moves arrive once a frame, so the speed is kept per frame; a slowed clock slows it.
    float frames = dt / (1.0f / 60.0f);
    if (!scrollBy(velocity_ * frames)) {
        stopGlide();  // met an end
        return;
    }
    // The decay is raised to the elapsed frames to match the distance moved: a step of 1/30 s
    // counts as two frames and keeps 0.81 of the speed.
    velocity_ = velocity_ * std::pow(kGlideDecay, frames);
    if (velocity_.length() < kGlideMinSpeed) stopGlide();
}

bool ScrollView::interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) {
    switch (type) {
    case TouchEventType::Began:
        // A finger on gliding content catches it.
        if (gliding_) {
            gliding_ = false;
            unschedule(kGlideKey);
        }
        dragging_ = false;
        velocity_ = {};
        pressStart_ = touch.location;
        return false;
    case TouchEventType::Moved: {
        if (!dragging_) {
            Vec2 travel = touch.location - pressStart_;
            // Only travel along the scroll direction counts, so a sideways swipe over a vertical
            // view never becomes a drag.
            float along = direction_ == ScrollDirection::Horizontal ? std::fabs(travel.x)
                          : direction_ == ScrollDirection::Vertical ? std::fabs(travel.y)
                                                                    : travel.length();
            if (along < kDragThreshold) return false;
            dragging_ = true;
            // The finger has already travelled: catch the content up with it.
            scrollBy(touch.location - pressStart_);
            // Just the latest step, not the whole catch-up distance, which would make a release
            // right after it glide too fast.
            velocity_ = touch.location - touch.previous;
            return true;
        }
        velocity_ = touch.location - touch.previous;
        scrollBy(velocity_);
        return true;
    }
    case TouchEventType::Ended:
    case TouchEventType::Cancelled: {
        bool was = dragging_;
        dragging_ = false;
        if (!was) return false;
        // `scrollBy` ignores the cross axis by itself, but the speed test below measures the whole
        // vector.
        if (direction_ == ScrollDirection::Horizontal) velocity_.y = 0;
        if (direction_ == ScrollDirection::Vertical) velocity_.x = 0;
        // A glide needs at least 2 pixels per frame to start; at that speed it lasts 14 frames
        // before falling below 0.5. `ScrollingEnded` then comes from `stopGlide` instead of from
        // here.
        if (type == TouchEventType::Ended && velocity_.length() >= kGlideMinSpeed * 4) {
            gliding_ = true;
            schedule([this](float dt) { glide(dt); }, 0, kGlideKey);
        } else {
            notify(ScrollEventType::ScrollingEnded);
        }
        return true;
    }
    }
    return false;
}

void ScrollView::notify(ScrollEventType type) {
    if (!listener_) return;
    // Called through a copy, so a listener that replaces itself with `addEventListener` does not
    // destroy the function being run.
    EventListener listener = listener_;
    listener(this, type);
}

} // namespace eng
