// A set of named pictures packed onto one page, written as PNG plus a libGDX .atlas (for Spine
// skeletons) or a plist sprite sheet (format 2, for sprite frames).
//
// Usage:
//   artkit::Sheet sheet;
//   sheet.add("zidan.png", std::move(canvas));          // trimmed to its opaque pixels
//   if (!sheet.pack()) ...;
//   sheet.savePng(dir + "/inFram.png");
//   writeTextFile(dir + "/inFram.plist", sheet.plistText("inFram.png"));
#pragma once

#include "kit/Canvas.h"

#include <string>
#include <vector>

namespace artkit {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // placement on the page, y down from the page's top
    int srcW = 0, srcH = 0;          // the picture's size before trimming
    int trimX = 0, trimY = 0;        // where the kept rectangle sat in the picture, y down
};

class Sheet {
public:
    // `trim` cuts transparent borders (the frame remembers its source size and offset). A
    // fully transparent picture keeps a 1 x 1 pixel so the frame still exists.
    void add(const std::string& name, Canvas&& picture, bool trim = true);

    // Packs every picture onto the smallest page that holds them; false when they do not fit
    // maxSide x maxSide or two pictures share a name.
    bool pack(int padding = 2, int maxSide = 4096);

    int pageWidth() const { return pageW_; }
    int pageHeight() const { return pageH_; }
    const std::vector<SheetFrame>& frames() const { return frames_; }
    const SheetFrame* find(const std::string& name) const;

    // The packed page; call after pack().
    bool savePng(const std::string& path) const;

    // libGDX / Spine 4 atlas text for one page named `pageFile` (e.g. "zhujiao1.png").
    std::string atlasText(const std::string& pageFile) const;
    // plist sprite sheet, format 2, whose texture is `pageFile`.
    std::string plistText(const std::string& pageFile) const;

private:
    struct Entry {
        std::string name;
        Canvas picture;
        Canvas::Box keep;
    };
    std::vector<Entry> entries_;
    std::vector<SheetFrame> frames_;
    int pageW_ = 0, pageH_ = 0;
};

std::string xmlEscape(const std::string& text);

}  // namespace artkit
