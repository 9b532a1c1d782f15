/*
 * Holds a text with its style and puts off the costly work. Setters only mark the block stale; the
 * next measure, texture or draw call renews size and texture together, so several changes cost one
 * pass.
 */
#include "engine/text/TextBlock.h"

#include "engine/scene/Director.h"

namespace eng {

bool TextBlock::setText(const std::string& text) {
    if (text == text_) return false;
    text_ = text;
    stale_ = true;
    return true;
}

bool TextBlock::setStyle(const TextStyle& style) {
    if (style == style_) return false;
    style_ = style;
    stale_ = true;
    return true;
}

void TextBlock::refresh() {
    if (!stale_) return;
    stale_ = false;
    measured_ = Director::get().text().measure(text_, style_);
    // A texture that someone else still references keeps its old picture and is replaced here;
    // only a sole reference is rewritten in place.
    if (text_.empty()) texture_.reset();
    else if (texture_ && texture_->referenceCount() == 1) texture_->setText(text_, style_, measured_);  // ours alone
    else texture_ = Texture::createText(text_, style_, measured_);
}

Size TextBlock::measure() {
    refresh();
    return measured_;
}

Texture* TextBlock::texture() {
    refresh();
    return texture_.get();
}

void TextBlock::draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint) {
    refresh();
    if (!texture_) return;
    float w = measured_.width, h = measured_.height;
    // Starts at the box's top-left with y up: text 24 high in a box from 0 to 100 gets y 76.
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
    static constexpr float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    list.addQuad(state.world, Rect(x, y, w, h), us, vs, tint, texture_.get());
}

} // namespace eng
