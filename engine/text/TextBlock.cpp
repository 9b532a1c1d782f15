#include "engine/ui/TextBlock.h"

#include "engine/scene/Director.h"
#include "engine/ui/UiPicture.h"

namespace eng {

void TextBlock::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
}

void TextBlock::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    stale_ = true;
}

void TextBlock::refresh() {
    if (!stale_) return;
    stale_ = false;
    texture_.reset();
    measured_ = {};
    if (text_.empty()) return;
    measured_ = Director::get().text().measure(text_, style_);
    texture_ = Texture::createText(text_, style_, measured_);
}

Size TextBlock::measure() {
    refresh();
    return measured_;
}

void TextBlock::draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint) {
    refresh();
    if (!texture_) return;
    float w = measured_.width, h = measured_.height;
    float x = box.minX(), y = box.maxY() - h;
    switch (style_.align) {
    case TextAlign::Left: break;
    case TextAlign::Center: x = box.midX() - w * 0.5f; break;
    case TextAlign::Right: x = box.maxX() - w; break;
    }
    switch (style_.valign) {
    case TextVAlign::Top: break;
    case TextVAlign::Center: y = box.midY() - h * 0.5f; break;
    case TextVAlign::Bottom: y = box.minY(); break;
    }
    Rect dest(x, y, w, h);
    Vec2 corners[4] = {{dest.minX(), dest.minY()}, {dest.maxX(), dest.minY()}, {dest.maxX(), dest.maxY()}, {dest.minX(), dest.maxY()}};
    float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    DrawCommand cmd;
    cmd.texture = texture_.get();
    for (int i = 0; i < 4; ++i) {
        Vec2 p = state.world.apply(corners[i]);
        cmd.quad[i] = {p.x, p.y, us[i], vs[i], tint};
    }
    list.add(cmd);
}

} // namespace eng
