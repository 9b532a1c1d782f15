#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A full-screen node: content size is the design size, anchored at its bottom-left.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A filled rectangle of one colour (camera bars, dimming panels).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    bool init() override { return Layer::init(); }
    void draw(DrawList& list, const RenderState& state) override;
};

} // namespace eng
