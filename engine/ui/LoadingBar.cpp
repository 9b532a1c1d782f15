/*
 * Shows a share of a picture's width, counted from one side. The stored percentage feeds both
 * filledRect, which answers in the bar's own units, and draw, which passes the picture the same
 * share as fractions.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace eng {

LoadingBar::LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const PictureSource& source, float percent) {
    LoadingBar* b = create();
    b->loadTexture(source);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const PictureSource& source) {
    picture_.setSource(source);
    // A size that is already set survives a change of picture.
    if (contentSize() == Size{}) setContentSize(picture_.size());
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through clamp, because its comparisons with NaN are false.
    if (std::isnan(percent)) percent = 0;
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::filledRect() const {
    Size s = contentSize();
    float w = s.width * percent_ / 100.0f;
    return direction_ == LoadingBarDirection::LeftToRight ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

void LoadingBar::draw(DrawList& list, const RenderState& state) {
    Size s = contentSize();
    if (percent_ <= 0 || s.width <= 0) return;
    float f = percent_ / 100.0f;
    // At 25 percent from the right: x 0.75, width 0.25.
    Rect visible = direction_ == LoadingBarDirection::LeftToRight ? Rect(0, 0, f, 1) : Rect(1 - f, 0, f, 1);
    picture_.draw(list, state, Rect(0, 0, s.width, s.height), drawColor(state), visible);
}

} // namespace eng
