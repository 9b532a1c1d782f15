#pragma once

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace eng {

// A picture: an image file or a sheet frame, stretched (or 9-sliced) to the widget's size. A
// widget without a size takes the picture's.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const PictureSource& source);
    std::string widgetType() const override { return "ImageView"; }

    void loadTexture(const PictureSource& source);
    const PictureSource& picture() const { return picture_.source(); }
    void setCapInsets(const CapInsets& insets) { picture_.setCapInsets(insets); }

    void draw(DrawList& list, const RenderState& state) override;

    ImageView();

private:
    UiPicture picture_;
};

} // namespace eng
