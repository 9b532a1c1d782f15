#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"

#include <string>

namespace eng {

// A piece of system-font text: measured by the director's text renderer and handed to the renderer
// as one text texture, remade only when the text or its style changes. Labels, text widgets and
// button titles all keep one, so text is measured and its texture made in this one place.
class TextBlock {
public:
    // Each setter says whether anything changed, so the owner re-measures only then.
    bool setText(const std::string& text);
    const std::string& text() const { return text_; }
    bool setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }
    bool setFont(const std::string& font) { return change(&TextStyle::font, font); }
    bool setSize(float size) { return change(&TextStyle::size, size); }
    bool setBox(Size box) { return change(&TextStyle::box, box); }
    bool setAlign(TextAlign align) { return change(&TextStyle::align, align); }
    bool setVAlign(TextVAlign valign) { return change(&TextStyle::valign, valign); }

    // The laid-out size (the box where the style sets one). Empty text still measures: the
    // renderer gives it a line's height.
    Size measure();
    // The picture of the current text; null for an empty text.
    Texture* texture();
    // Draws the text inside `box` (node space), placed by the style's alignment.
    void draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint);

private:
    template <class T>
    bool change(T TextStyle::*field, const T& value) {
        if (style_.*field == value) return false;
        style_.*field = value;
        stale_ = true;
        return true;
    }
    void refresh();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture> texture_;
    Size measured_;
    bool stale_ = true;
};

} // namespace eng
