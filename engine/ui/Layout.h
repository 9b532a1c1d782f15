#pragma once

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace eng {

// A panel that groups widgets: optionally filled with a colour (its own opacity, apart from the
// widget's) and/or a picture. Anchored at its bottom-left. A touchable panel swallows touches
// that land on it, which keeps a popup's taps from reaching what lies beneath.
class Layout : public Widget {
public:
    static Layout* create();
    std::string widgetType() const override { return "Panel"; }

    void setBackgroundColor(Color3B color, std::uint8_t opacity = 255);
    void clearBackgroundColor() { background_.reset(); }
    std::optional<Color4B> backgroundColor() const { return background_; }
    void setBackgroundImage(const PictureSource& source) { picture_.setSource(source); }
    const PictureSource& backgroundImage() const { return picture_.source(); }
    void setBackgroundImageCapInsets(const CapInsets& insets) { picture_.setCapInsets(insets); }

    void draw(DrawList& list, const RenderState& state) override;

    Layout();

private:
    std::optional<Color4B> background_;
    UiPicture picture_;
};

} // namespace eng
