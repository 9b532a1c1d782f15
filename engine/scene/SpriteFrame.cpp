/*
 * Builds autoreleased frames that keep a counted reference to their texture; without a texture
 * there is no frame.
 */
#include "engine/scene/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    SpriteFrame* f = createAutoreleased<SpriteFrame>();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // Unless both sides are above zero, the size counts as not given and the picture is treated as
    // untrimmed.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return f;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
}

} // namespace eng
