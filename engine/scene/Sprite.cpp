/*
 * Draws one sprite frame as a textured quad. The create functions that take a picture lead to
 * setSpriteFrame(), which keeps a counted reference to the frame and takes its untrimmed size as
 * content size. draw() works out the quad from the frame alone, so setting another content size
 * later does not stretch the picture.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = create();
    s->initWithSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithSpriteFrame(SpriteFrame::create(texture)) : nullptr;
}

Sprite* Sprite::create(const std::string& imageFile) {
    Texture* t = Director::get().textureCache().get(imageFile);
    if (!t) return nullptr;
    return createWithTexture(t);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = Director::get().spriteFrameCache().getSpriteFrame(frameName);
    if (!f) {
        logErrorOnce("frame:" + frameName, "sprite frame \"" + frameName + "\" is in no loaded sprite sheet");
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame leaves the old content size in place, and draw() then adds nothing.
    if (frame) setContentSize(frame->originalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = Director::get().spriteFrameCache().getSpriteFrame(frameName);
    if (!f) {
        logErrorOnce("frame:" + frameName, "sprite frame \"" + frameName + "\" is in no loaded sprite sheet");
        return false;
    }
    setSpriteFrame(f);
    return true;
}

void Sprite::draw(DrawList& list, const RenderState& state) {
    if (!frame_ || !frame_->texture()) return;
    const Texture& tex = *frame_->texture();
    const Rect& r = frame_->rect();
    Size orig = frame_->originalSize();
    float tw = float(tex.width()), th = float(tex.height());
    if (tw <= 0 || th <= 0) return;

    // Where the trimmed picture sits inside the untrimmed box, in node space.
    float x0 = (orig.width - r.size.width) * 0.5f + frame_->offset().x;
    // For example, a picture trimmed from 100 to 60 wide with offset 5 has its left edge at 20 + 5
    // = 25 and its right edge at 85.
    float y0 = (orig.height - r.size.height) * 0.5f + frame_->offset().y;
    float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    // Mirrors about the untrimmed box, so the trimmed margins swap sides too: edges 25 and 85 in a
    // width of 100 become 75 and 15. The texture coordinates stay as they are; the reversed
    // corners do the flipping.
    if (flippedX()) { x0 = orig.width - x0; x1 = orig.width - x1; }
    if (flippedY()) { y0 = orig.height - y0; y1 = orig.height - y1; }

    // Texture coordinates of the picture's bottom-left, bottom-right, top-right, top-left.
    float u[4], v[4];
    if (!frame_->rotated()) {
        float ul = r.origin.x / tw, ur = (r.origin.x + r.size.width) / tw;
        float vt = r.origin.y / th, vb = (r.origin.y + r.size.height) / th;
        // Node space has y up but the texture's origin is at its top, so the bottom corners take
        // the larger v.
        u[0] = ul; v[0] = vb; u[1] = ur; v[1] = vb; u[2] = ur; v[2] = vt; u[3] = ul; v[3] = vt;
    } else {
        // Stored turned clockwise: the picture's top edge runs down the region's right side.
        float ul = r.origin.x / tw, ur = (r.origin.x + r.size.height) / tw;
        float vt = r.origin.y / th, vb = (r.origin.y + r.size.width) / th;
        // The region is rect.height wide and rect.width high: a 30 by 10 picture at the origin of
        // a 100 by 100 texture spans u 0 to 0.1 and v 0 to 0.3, with its bottom-left corner at the
        // region's top-left.
        u[0] = ul; v[0] = vt; u[1] = ul; v[1] = vb; u[2] = ur; v[2] = vb; u[3] = ur; v[3] = vt;
    }

    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    list.addQuad(state.world, corners, u, v, drawColor(state), &tex, blend_);
}

} // namespace eng
