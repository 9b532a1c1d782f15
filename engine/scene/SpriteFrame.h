#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

#include <vector>

namespace eng {

// A picture inside a texture. `rect` is in texture pixels (top-left origin) with the picture's
// upright width and height; a rotated frame is stored turned 90° clockwise in the texture, so it
// occupies rect.height × rect.width there. `originalSize` is the untrimmed size and `offset` the
// trimmed picture's centre offset from the original's centre (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    // The whole texture as one frame.
    static SpriteFrame* create(Texture* texture);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    bool init() { return true; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// The frames of a frame-by-frame animation, in order.
using FrameList = std::vector<RefPtr<SpriteFrame>>;

} // namespace eng
