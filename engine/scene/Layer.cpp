/*
 * Gives layers their content size at creation and draws a LayerColor as a solid rectangle of that
 * size, placed by the world transform.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    // Layer::init() is not called here, so the given size stands instead of the design size.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawList& list, const RenderState& state) {
    Size s = contentSize();
    list.addSolid(state.world, Rect(0, 0, s.width, s.height), drawColor(state));
}

} // namespace eng
