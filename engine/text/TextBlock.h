#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

#include <string>

namespace eng {

// A piece of system-font text as widgets draw it: measured by the director's text renderer and
// handed to the renderer as one text texture, remade only when the text or its style changes.
class TextBlock {
public:
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }

    // The laid-out size (the box where the style sets one).
    Size measure();
    // Draws the text inside `box` (node space), placed by the style's alignment.
    void draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint);

private:
    void refresh();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
    Size measured_;
    bool stale_ = true;
};

} // namespace eng
