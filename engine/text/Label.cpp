#include "engine/text/Label.h"

#include "engine/scene/Director.h"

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
    text_ = text;
    style_ = style;
    refresh();
    return true;
}

void Label::refresh() {
    Size measured = Director::get().text().measure(text_, style_);
    setContentSize(measured);
    texture_ = text_.empty() ? nullptr : Texture::createText(text_, style_, measured);
}

void Label::setString(const std::string& text) {
    if (text == text_ && (texture_ || text.empty())) return;
    text_ = text;
    refresh();
}

void Label::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    refresh();
}

void Label::setSystemFontName(const std::string& font) {
    TextStyle s = style_;
    s.font = font;
    setStyle(s);
}

void Label::setSystemFontSize(float size) {
    TextStyle s = style_;
    s.size = size;
    setStyle(s);
}

void Label::setDimensions(Size box) {
    TextStyle s = style_;
    s.box = box;
    setStyle(s);
}

void Label::setHorizontalAlignment(TextAlign align) {
    TextStyle s = style_;
    s.align = align;
    setStyle(s);
}

void Label::setVerticalAlignment(TextVAlign valign) {
    TextStyle s = style_;
    s.valign = valign;
    setStyle(s);
}

void Label::draw(DrawList& list, const RenderState& state) {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    // The texture is the measured size rounded up to whole pixels; draw it pixel for pixel from
    // the node's top-left so the text is not stretched by the rounding.
    float w = float(texture_->width()), h = float(texture_->height());
    float top = contentSize().height;
    float x0 = 0, x1 = w;
    if (flippedX()) { x0 = w; x1 = 0; }
    float y0 = top - h, y1 = top;
    if (flippedY()) std::swap(y0, y1);
    Color3B c = color();
    Color4B tint{c.r, c.g, c.b, std::uint8_t(state.opacity * 255.0f + 0.5f)};
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    DrawCommand cmd;
    cmd.texture = texture_.get();
    for (int i = 0; i < 4; ++i) {
        Vec2 p = state.world.apply(corners[i]);
        cmd.quad[i] = {p.x, p.y, uv[i][0], uv[i][1], tint};
    }
    list.add(cmd);
}

} // namespace eng
