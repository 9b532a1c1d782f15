#include "engine/ui/ImageView.h"

namespace eng {

ImageView::ImageView() { setAnchorPoint({0.5f, 0.5f}); }

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const PictureSource& source) {
    ImageView* v = create();
    v->loadTexture(source);
    return v;
}

void ImageView::loadTexture(const PictureSource& source) {
    picture_.setSource(source);
    if (contentSize() == Size{}) setContentSize(picture_.size());
}

void ImageView::draw(DrawList& list, const RenderState& state) {
    Size s = contentSize();
    if (s == Size{}) {
        // A sheet frame that was not loaded when the picture was set: take its size now.
        s = picture_.size();
        if (s == Size{}) return;
        setContentSize(s);
    }
    picture_.draw(list, state, Rect(0, 0, s.width, s.height), drawColor(state));
}

} // namespace eng
