#pragma once

#include "engine/ui/Layout.h"

#include <functional>

namespace eng {

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class ScrollEventType { Scrolling, ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, ScrollingEnded };

// A window onto a larger inner container, dragged by the finger along its direction. Content goes
// into `innerContainer()`. A drag that starts on a button inside still scrolls: once the finger
// has travelled `kDragThreshold`, the scroll view takes the gesture and the button's touch ends as
// cancelled. Let go during a drag and the content glides on, slowing down, until it stops or meets
// an end. The inner container's position is kept within its bounds; drawing is not clipped.
class ScrollView : public Layout {
public:
    using EventListener = std::function<void(ScrollView* sender, ScrollEventType type)>;
    static constexpr float kDragThreshold = 8;  // design pixels before a press becomes a drag
    static constexpr float kGlideDecay = 0.9f;  // the glide keeps this share of its speed each frame
    static constexpr float kGlideMinSpeed = 0.5f;  // pixels per frame below which it stops

    static ScrollView* create();
    bool init() override;
    std::string widgetType() const override { return "ScrollView"; }

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection direction() const { return direction_; }
    Layout* innerContainer() const { return inner_.get(); }
    // Never smaller than the view itself. Keeps the content's top-left in place.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const;
    // The view's size; the inner container grows with it if needed.
    void setContentSize(Size size) override;

    // Percent 0 shows the left (or top) end, 100 the right (or bottom) end.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToTop() { jumpToPercentVertical(0); }
    // Where the inner container sits now, as the jump's percentages.
    float scrolledPercentHorizontal() const;
    float scrolledPercentVertical() const;

    // Scrolls the least way that brings `widget` (inside the content) wholly into the view, or as
    // much of it as fits from its left or top edge: the key focus going to a card out of sight.
    void scrollToShow(const Widget* widget);

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }
    // True while the content still glides after the finger let go.
    bool isGliding() const { return gliding_; }
    void stopGlide();

    ScrollView();

protected:
    bool interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) override;

private:
    // Moves the inner container by `delta` within bounds; false if it did not move.
    bool scrollBy(Vec2 delta);
    void setInnerPosition(Vec2 p);
    float minX() const;
    float minY() const;
    void notify(ScrollEventType type);
    void glide(float dt);

    RefPtr<Layout> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    EventListener listener_;
    bool dragging_ = false;
    bool gliding_ = false;
    Vec2 pressStart_;
    Vec2 velocity_;  // pixels per frame of the latest drag step
};

} // namespace eng
