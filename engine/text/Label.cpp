/*
 * Keeps a node's content size in step with a block of text and draws that text as one quad. The
 * setters hand their value to the block, which reports whether anything changed; only then is the
 * text measured again.
 */
#include "engine/text/Label.h"

#include <utility>

namespace eng {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size, Size dimensions,
                                   TextAlign align, TextVAlign valign) {
    TextStyle style;
    style.font = font;
    style.size = size;
    style.box = dimensions;
    style.align = align;
    style.valign = valign;
    Label* label = createAutoreleased<Label>();
    label->initWithStyle(text, style);
    return label;
}

bool Label::initWithStyle(const std::string& text, const TextStyle& style) {
    block_.setText(text);
    block_.setStyle(style);
    // Runs whether or not the two setters changed anything, so a label made with default text and
    // style still gets its size.
    refresh();
    return true;
}

void Label::refresh() { setContentSize(block_.measure()); }

void Label::setString(const std::string& text) {
    if (block_.setText(text)) refresh();
}

void Label::setStyle(const TextStyle& style) {
    if (block_.setStyle(style)) refresh();
}

void Label::setSystemFontName(const std::string& font) {
    if (block_.setFont(font)) refresh();
}

void Label::setSystemFontSize(float size) {
    if (block_.setSize(size)) refresh();
}

void Label::setDimensions(Size box) {
    if (block_.setBox(box)) refresh();
}

void Label::setHorizontalAlignment(TextAlign align) {
    if (block_.setAlign(align)) refresh();
}

void Label::setVerticalAlignment(TextVAlign valign) {
    if (block_.setVAlign(valign)) refresh();
}

void Label::draw(DrawList& list, const RenderState& state) {
    Texture* texture = block_.texture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    // The texture is the measured size rounded up to whole pixels; draw it pixel for pixel from
    // the node's top-left so the text is not stretched by the rounding.
    float w = float(texture->width()), h = float(texture->height());
    float top = contentSize().height;
    float x0 = 0, x1 = w;
    // Swapping the edges while the texture coordinates stay put mirrors the picture inside the
    // same rectangle.
    if (flippedX()) { x0 = w; x1 = 0; }
    // With y up, a content height of 23.2 and a texture 24 high span y from -0.8 to 23.2.
    float y0 = top - h, y1 = top;
    if (flippedY()) std::swap(y0, y1);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    static constexpr float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    list.addQuad(state.world, corners, us, vs, drawColor(state), texture);
}

} // namespace eng
