/*
 * Resolves a widget's picture to a sprite frame when it is first needed and turns it into textured
 * quads. Setting a source only records it; size() and draw() both go through frame(), which does
 * the lookup and keeps the result until the source changes. draw() cuts the box into at most nine
 * slices, clips each to the visible part and hands what is left to drawFramePart, which converts
 * picture fractions to texture coordinates.
 */
#include "engine/ui/UiPicture.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace eng {

void UiPicture::setSource(const PictureSource& source) {
    // An equal source keeps the resolved frame and the failure mark, so a file that failed is
    // tried again only after a different source has been set.
    if (source == source_) return;
    source_ = source;
    frame_.reset();
    failed_ = false;
}

SpriteFrame* UiPicture::frame() {
    if (frame_ || source_.empty()) return frame_.get();
    Director& d = Director::get();
    // A sheet frame that is not found leaves no failure mark, so the next call looks again and
    // finds it once its sheet is loaded.
    if (source_.kind == PictureSource::Kind::Frame) {
        frame_ = d.spriteFrameCache().getSpriteFrame(source_.name);
    } else if (!failed_) {
        Texture* t = d.textureCache().get(source_.name);  // says once if the file is missing
        if (t) frame_ = SpriteFrame::create(t);
        else failed_ = true;
    }
    return frame_.get();
}

Size UiPicture::size() {
    SpriteFrame* f = frame();
    return f ? f->originalSize() : Size{};
}

void UiPicture::draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint, const Rect& visible) {
    SpriteFrame* f = frame();
    if (!f || box.size.width <= 0 || box.size.height <= 0) return;
    Size pic = f->rect().size;
    if (pic.width <= 0 || pic.height <= 0) return;

    // Column and row edges, in picture fractions and in box coordinates. Without insets (or when
    // the box is too small for them) the picture simply stretches.
    float px[4] = {0, 0, 1, 1}, py[4] = {0, 0, 1, 1};
    float bx[4] = {box.minX(), box.minX(), box.maxX(), box.maxX()};
    float by[4] = {box.minY(), box.minY(), box.maxY(), box.maxY()};
    // The insets must leave some middle of the picture in both directions; otherwise the edges
    // stay as set above and the whole picture stretches.
    if (!insets_.empty() && insets_.left + insets_.right < pic.width && insets_.bottom + insets_.top < pic.height) {
        // Opposite borders may take at most half the box each, so they never overlap: insets of 20
        // and 20 in a box 30 wide become 15 and 15. The picture fractions below still use the full
        // 20, so the border is squeezed, not cropped.
        float l = std::min(insets_.left, box.size.width * 0.5f), r = std::min(insets_.right, box.size.width * 0.5f);
        float b = std::min(insets_.bottom, box.size.height * 0.5f), t = std::min(insets_.top, box.size.height * 0.5f);
        px[1] = insets_.left / pic.width;
        px[2] = 1 - insets_.right / pic.width;
        py[1] = insets_.bottom / pic.height;
        py[2] = 1 - insets_.top / pic.height;
        bx[1] = box.minX() + l;
        bx[2] = box.maxX() - r;
        by[1] = box.minY() + b;
        by[2] = box.maxY() - t;
    }

    // Clip every slice to the visible part of the box.
    float vx0 = box.minX() + visible.minX() * box.size.width, vx1 = box.minX() + visible.maxX() * box.size.width;
    float vy0 = box.minY() + visible.minY() * box.size.height, vy1 = box.minY() + visible.maxY() * box.size.height;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float x0 = bx[i], x1 = bx[i + 1], y0 = by[j], y1 = by[j + 1];
            // Without insets the outer rows and columns are empty and only the middle slice is
            // drawn. Skipping empty slices also keeps the divisions below from dividing by zero.
            if (x1 <= x0 || y1 <= y0) continue;
            float cx0 = std::max(x0, vx0), cx1 = std::min(x1, vx1);
            float cy0 = std::max(y0, vy0), cy1 = std::min(y1, vy1);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
            // The picture is cut along with the slice. For a slice from 0 to 100 showing fractions
            // 0 to 1, a visible edge at 25 gives u1 = 0.25.
            float u0 = lerp(px[i], px[i + 1], (cx0 - x0) / (x1 - x0));
            float u1 = lerp(px[i], px[i + 1], (cx1 - x0) / (x1 - x0));
            float v0 = lerp(py[j], py[j + 1], (cy0 - y0) / (y1 - y0));
            float v1 = lerp(py[j], py[j + 1], (cy1 - y0) / (y1 - y0));
            drawFramePart(list, state, f, Rect(cx0, cy0, cx1 - cx0, cy1 - cy0), u0, v0, u1, v1, tint);
        }
    }
}

void drawFramePart(DrawList& list, const RenderState& state, SpriteFrame* frame, const Rect& dest,
                   float fx0, float fy0, float fx1, float fy1, Color4B tint) {
    const Texture* tex = frame->texture();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    float tw = float(tex->width()), th = float(tex->height());
    const Rect& r = frame->rect();
    // Texture coordinates of a point of the picture given as fractions (y up). A rotated frame
    // is stored turned clockwise: the picture's x runs down the texture, its y to the right.
    auto uv = [&](float fx, float fy, float& u, float& v) {
        if (!frame->rotated()) {
            u = (r.origin.x + fx * r.size.width) / tw;
            v = (r.origin.y + (1 - fy) * r.size.height) / th;
        } else {
            // The rect's size is that of the upright picture, so its height spans the texture's x.
            // With origin (10, 20) and size 30 x 40, the picture's top right corner (1, 1) lands
            // on texel (50, 50).
            u = (r.origin.x + fy * r.size.height) / tw;
            v = (r.origin.y + fx * r.size.width) / th;
        }
    };
    float fxs[4] = {fx0, fx1, fx1, fx0}, fys[4] = {fy0, fy0, fy1, fy1};
    float u[4], v[4];
    for (int i = 0; i < 4; ++i) uv(fxs[i], fys[i], u[i], v[i]);
    list.addQuad(state.world, dest, u, v, tint, tex);
}

} // namespace eng
