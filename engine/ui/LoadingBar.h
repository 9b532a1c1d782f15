#pragma once

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace eng {

enum class LoadingBarDirection { LeftToRight, RightToLeft };

// A bar that shows `percent` (0–100) of its picture, growing from its left edge (or its right).
class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    static LoadingBar* create(const PictureSource& source, float percent = 0);
    std::string widgetType() const override { return "LoadingBar"; }

    void loadTexture(const PictureSource& source);
    const PictureSource& picture() const { return picture_.source(); }
    void setCapInsets(const CapInsets& insets) { picture_.setCapInsets(insets); }
    // Clamped to 0–100.
    void setPercent(float percent);
    float percent() const { return percent_; }
    void setDirection(LoadingBarDirection direction) { direction_ = direction; }
    LoadingBarDirection direction() const { return direction_; }
    // The filled part of the bar in its own space.
    Rect filledRect() const;

    void draw(DrawList& list, const RenderState& state) override;

    LoadingBar();

private:
    UiPicture picture_;
    float percent_ = 0;
    LoadingBarDirection direction_ = LoadingBarDirection::LeftToRight;
};

} // namespace eng
