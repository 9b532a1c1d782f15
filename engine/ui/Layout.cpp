/*
 * Draws a panel as an optional solid fill with an optional picture over it, both covering the
 * content box.
 */
#include "engine/ui/Layout.h"

namespace eng {

Layout::Layout() { setAnchorPoint({0, 0}); }

Layout* Layout::create() { return createAutoreleased<Layout>(); }

void Layout::setBackgroundColor(Color3B color, std::uint8_t opacity) {
    background_ = Color4B{color.r, color.g, color.b, opacity};
}

void Layout::draw(DrawList& list, const RenderState& state) {
    Size s = contentSize();
    Rect box(0, 0, s.width, s.height);
    if (background_) {
        // The fill's alpha is scaled by state.opacity and rounded to nearest: 0.5 of 255 is 127.5,
        // stored as 128.
        float a = state.opacity * background_->a;
        list.addSolid(state.world, box, {background_->r, background_->g, background_->b, std::uint8_t(a + 0.5f)});
    }
    if (!picture_.empty()) {
        picture_.draw(list, state, box, drawColor(state));
    }
}

} // namespace eng
