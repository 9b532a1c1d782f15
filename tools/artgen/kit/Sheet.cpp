/*
 * Gathers named pictures, places their kept rectangles on one page and writes that page as an
 * image and as two kinds of text description. add() only stores a picture and the part to keep;
 * pack() then builds frames_ with one frame per entry at the same index, a pairing savePng()
 * relies on. The text writers read just the frames and the page size, so they too need a
 * successful pack() first. Adding a picture after packing makes savePng() refuse until pack() has
 * run again.
 */
#include "kit/Sheet.h"

#include "kit/Files.h"
#include "kit/Packer.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace artkit {

void Sheet::add(const std::string& name, Canvas&& picture, bool trim) {
    Canvas::Box keep{0, 0, picture.width(), picture.height()};
    if (trim) {
        keep = picture.opaqueBounds();
        // packOnPage() gives up on a rectangle without width or height, so one fully clear picture
        // would otherwise stop the whole sheet from packing.
        if (keep.w == 0) keep = {0, 0, 1, 1};
    }
    entries_.push_back({name, std::move(picture), keep});
}

bool Sheet::pack(int padding, int maxSide) {
    std::set<std::string> names;
    std::vector<PackSize> sizes;
    for (const Entry& e : entries_) {
        // Names must be unique because find() returns the first match and the plist uses them as
        // dictionary keys.
        if (!names.insert(e.name).second) {
            std::fprintf(stderr, "artgen: picture \"%s\" added twice to one sheet\n", e.name.c_str());
            return false;
        }
        sizes.push_back({e.keep.w, e.keep.h});
    }
    auto result = packSmallest(sizes, padding, maxSide);
    if (!result) {
        std::fprintf(stderr, "artgen: %zu pictures do not fit a %d x %d page\n", entries_.size(), maxSide, maxSide);
        return false;
    }
    // Nothing is stored before this point, so a failed pack() leaves the previous page size and
    // frames as they were.
    pageW_ = result->pageW;
    pageH_ = result->pageH;
    frames_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        frames_.push_back({e.name, result->positions[i].x, result->positions[i].y, e.keep.w, e.keep.h, e.picture.width(),
                           e.picture.height(), e.keep.x, e.keep.y});
    }
    return true;
}

// The pointer refers into frames_ and goes stale at the next pack().
const SheetFrame* Sheet::find(const std::string& name) const {
    for (const SheetFrame& f : frames_)
        if (f.name == name) return &f;
    return nullptr;
}

bool Sheet::savePng(const std::string& path) const {
    if (frames_.size() != entries_.size()) {
        std::fprintf(stderr, "artgen: %s: sheet saved before it was packed\n", path.c_str());
        return false;
    }
    if (!ensureParentDir(path)) return false;
    Canvas page(pageW_, pageH_);
    cairo_t* cr = page.cr();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const SheetFrame& f = frames_[i];
        cairo_save(cr);
        // The clip is needed with SOURCE, which also writes clear pixels: without it, each picture
        // would wipe out everything placed before it.
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Shifts the whole picture so its kept corner meets the frame: with x 50 and trimX 8 the
        // picture starts at 42, and its column 8 lands on 50.
        cairo_set_source_surface(cr, entries_[i].picture.surface(), f.x - f.trimX, f.y - f.trimY);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return page.savePng(path);
}

std::string Sheet::atlasText(const std::string& pageFile) const {
    std::ostringstream out;
    out << pageFile << "\n";
    out << "size:" << pageW_ << "," << pageH_ << "\n";
    out << "filter:Linear,Linear\n";
    for (const SheetFrame& f : frames_) {
        out << f.name << "\n";
        out << "bounds:" << f.x << "," << f.y << "," << f.w << "," << f.h << "\n";
        // An untrimmed picture needs no offsets line. Otherwise the bottom margin is derived from
        // the top one: source height 100, trimY 10 and kept height 60 leave 100 - 70 = 30.
        if (f.w != f.srcW || f.h != f.srcH) {
            // offsets: left and bottom of the kept rectangle inside the original, then its size.
            int bottom = f.srcH - (f.trimY + f.h);
            out << "offsets:" << f.trimX << "," << bottom << "," << f.srcW << "," << f.srcH << "\n";
        }
    }
    return out.str();
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    // Working one character at a time means the ampersand of an entity just written is not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Sheet::plistText(const std::string& pageFile) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
           "    <dict>\n"
           "        <key>frames</key>\n"
           "        <dict>\n";
    for (const SheetFrame& f : frames_) {
        // offset: centre of the kept rectangle relative to the picture's centre, y up.
        double offX = f.trimX + f.w / 2.0 - f.srcW / 2.0;
        // With source height 100, trimY 10 and kept height 60, the kept centre lies at 40 from the
        // top, so the offset is 50 - 40 = 10 upwards.
        double offY = f.srcH / 2.0 - (f.trimY + f.h / 2.0);
        auto num = [](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", v);
            return std::string(buf);
        };
        out << "            <key>" << xmlEscape(f.name) << "</key>\n"
            << "            <dict>\n"
            << "                <key>frame</key>\n"
            << "                <string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h << "}}</string>\n"
            << "                <key>offset</key>\n"
            << "                <string>{" << num(offX) << "," << num(offY) << "}</string>\n"
            << "                <key>rotated</key>\n"
            << "                <false/>\n"
            << "                <key>sourceColorRect</key>\n"
            << "                <string>{{" << f.trimX << "," << f.trimY << "},{" << f.w << "," << f.h << "}}</string>\n"
            << "                <key>sourceSize</key>\n"
            << "                <string>{" << f.srcW << "," << f.srcH << "}</string>\n"
            << "            </dict>\n";
    }
    out << "        </dict>\n"
           "        <key>metadata</key>\n"
           "        <dict>\n"
           "            <key>format</key>\n"
           "            <integer>2</integer>\n"
           "            <key>realTextureFileName</key>\n"
           "            <string>" << xmlEscape(pageFile) << "</string>\n"
           "            <key>size</key>\n"
           "            <string>{" << pageW_ << "," << pageH_ << "}</string>\n"
           "            <key>textureFileName</key>\n"
           "            <string>" << xmlEscape(pageFile) << "</string>\n"
           "        </dict>\n"
           "    </dict>\n"
           "</plist>\n";
    return out.str();
}

}  // namespace artkit
