#pragma once

#include "engine/core/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace eng {

// Where a widget's picture comes from: an image file under the content root, or a frame of a
// sprite sheet (which may be loaded after the layout, so frames are looked up when first drawn).
struct PictureSource {
    enum class Kind { None, File, Frame };
    Kind kind = Kind::None;
    std::string name;

    static PictureSource file(const std::string& path) { return {Kind::File, path}; }
    static PictureSource frame(const std::string& frameName) { return {Kind::Frame, frameName}; }
    bool empty() const { return kind == Kind::None || name.empty(); }
    bool operator==(const PictureSource& o) const { return kind == o.kind && name == o.name; }
};

// Edges kept unstretched when a picture fills a larger box (9-slice), in picture pixels.
struct CapInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// One widget picture: resolves its source lazily and draws it stretched (or 9-sliced) into a box.
class UiPicture {
public:
    void setSource(const PictureSource& source);
    const PictureSource& source() const { return source_; }
    bool empty() const { return source_.empty(); }
    void setCapInsets(const CapInsets& insets) { insets_ = insets; }
    const CapInsets& capInsets() const { return insets_; }

    // The frame, or null while the file is unreadable or no loaded sheet has the frame.
    SpriteFrame* frame();
    // The picture's own size, or (0, 0) if it cannot be resolved.
    Size size();

    // Draws the picture into `box` (node space). `visible` is the part of the box, as fractions
    // 0..1 of its width and height, that is drawn with the matching part of the picture (a loading
    // bar shows its left `percent`).
    void draw(DrawList& list, const RenderState& state, const Rect& box, Color4B tint,
              const Rect& visible = Rect(0, 0, 1, 1));

private:
    PictureSource source_;
    CapInsets insets_;
    RefPtr<SpriteFrame> frame_;
    bool failed_ = false;  // a file that could not be read is not tried again every frame
};

// Appends one quad showing the part (fx0..fx1, fy0..fy1; fractions, y up) of `frame` at `dest`.
void drawFramePart(DrawList& list, const RenderState& state, SpriteFrame* frame, const Rect& dest,
                   float fx0, float fy0, float fx1, float fy1, Color4B tint);

} // namespace eng
