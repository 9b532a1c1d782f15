#pragma once

#include "engine/ui/Layout.h"

#include <functional>

namespace eng {

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class ScrollEventType { Scrolling, ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, ScrollingEnded };

// A window onto a larger inner container, dragged by the finger along its direction. Content goes
// into `innerContainer()`. A drag that starts on a button inside still scrolls: once the finger
// has travelled `kDragThreshold`, the scroll view takes the gesture and the button's touch ends as
// cancelled. The inner container's position is kept within its bounds; drawing is not clipped.
class ScrollView : public Layout {
public:
    using EventListener = std::function<void(ScrollView* sender, ScrollEventType type)>;
    static constexpr float kDragThreshold = 8;  // design pixels before a press becomes a drag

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

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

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

    RefPtr<Layout> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    EventListener listener_;
    bool dragging_ = false;
    Vec2 pressStart_;
};

} // namespace eng
