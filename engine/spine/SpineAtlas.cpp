/*
 * Turns atlas text into pages and named picture regions with their texture coordinates worked out.
 * createFromFile reads the text and hands it to createFromText, which has parse fill a new atlas
 * and returns it only if that succeeds. parse first gathers pages_ and regions_ from the lines,
 * then settles page images and sizes, then checks each region, finishes it with finishRegion and
 * enters it in byName_. The order matters because a region can be checked against its page, and
 * divided by its size, only once that size is known.
 */
#include "engine/spine/SpineAtlas.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

// Carriage returns are cut too, so a line ending in \r\n still counts as blank when nothing else
// is on it, and its value still equals "true" or "false".
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// "a, b, c" → integers; false if any piece is not a whole number an int holds.
bool readInts(const std::string& value, std::vector<int>& out) {
    out.clear();
    std::stringstream in(value);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        piece = trim(piece);
        if (piece.empty()) return false;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE
        // would otherwise reject a good number.
        errno = 0;
        long long n = std::strtoll(piece.c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
        out.push_back(int(n));
    }
    return !out.empty();
}

// Without a slash the folder is empty, and parse then uses page names as they stand;
// "a/b/hero.atlas" gives "a/b".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

SpineAtlas* SpineAtlas::createFromFile(const std::string& path) {
    std::string text, error;
    if (!Director::get().resources().readFile(path, text, &error)) {
        logError("atlas: " + error);
        return nullptr;
    }
    return createFromText(text, folderOf(path), path);
}

SpineAtlas* SpineAtlas::createFromText(const std::string& text, const std::string& folder,
                                       const std::string& label, bool loadTextures) {
    SpineAtlas* atlas = createAutoreleased<SpineAtlas>();
    atlas->label_ = label;
    std::string error;
    if (!atlas->parse(text, folder, loadTextures, error)) {
        logError("atlas " + label + ": " + error);
        return nullptr;  // the pool frees it
    }
    return atlas;
}

// The pointer leads into regions_, so it belongs to the atlas and must not outlive it. Null means
// no region has that name.
const AtlasRegion* SpineAtlas::findRegion(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &regions_[it->second];
}

// A small state machine: a line without a colon names a page or a region, depending on expectPage,
// and a line with one sets a property of the latest page or region, depending on inRegion. On
// false, what was read so far stays in the atlas, so the caller has to drop it.
bool SpineAtlas::parse(const std::string& text, const std::string& folder, bool loadTextures, std::string& error) {
    std::stringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool expectPage = true;   // the next name line starts a page (file start, or after a blank line)
    bool inRegion = false;
    std::vector<int> n;
    // Returns false so that callers can return it directly. It takes lineNo by reference and so
    // names the line being read.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };

    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                AtlasPage page;
                page.name = line;
                page.path = folder.empty() ? line : folder + "/" + line;
                if (leavesContentFolder(line, page.path)) return fail(outsideContentFolder("page", line));
                pages_.push_back(page);
                expectPage = false;
                inRegion = false;
            } else {
                if (pages_.empty()) return fail("region \"" + line + "\" before any page");
                AtlasRegion r;
                r.name = line;
                // An index, not a pointer, because pages_ may move its elements as later pages are
                // added.
                r.page = int(pages_.size()) - 1;
                regions_.push_back(r);
                inRegion = true;
            }
            continue;
        }
        if (pages_.empty() || expectPage) return fail("\"" + line + "\" where a page name was expected");
        expectPage = false;
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));

        if (!inRegion) {
            AtlasPage& page = pages_.back();
            if (key == "size") {
                if (!readInts(value, n) || n.size() != 2) return fail("page size must be two integers");
                page.width = n[0];
                page.height = n[1];
            } else if (key == "pma") {
                page.premultipliedAlpha = value == "true";
            }
            // format, filter and repeat are the renderer's business; nothing here depends on them.
            continue;
        }

        AtlasRegion& r = regions_.back();
        // Also fills n, so it has to succeed before any n[...] below is read.
        auto wants = [&](std::size_t count) {
            return readInts(value, n) && n.size() == count;
        };
        // A region's place and size come either in one bounds line or as xy and size; offsets
        // likewise joins offset and orig. They write the same fields, so the later line wins.
        if (key == "bounds") {
            if (!wants(4)) return fail("bounds of \"" + r.name + "\" must be four integers");
            r.x = n[0]; r.y = n[1]; r.width = n[2]; r.height = n[3];
        } else if (key == "xy") {
            if (!wants(2)) return fail("xy of \"" + r.name + "\" must be two integers");
            r.x = n[0]; r.y = n[1];
        } else if (key == "size") {
            if (!wants(2)) return fail("size of \"" + r.name + "\" must be two integers");
            r.width = n[0]; r.height = n[1];
        } else if (key == "offsets") {
            if (!wants(4)) return fail("offsets of \"" + r.name + "\" must be four integers");
            r.offsetX = n[0]; r.offsetY = n[1]; r.originalWidth = n[2]; r.originalHeight = n[3];
        } else if (key == "offset") {
            if (!wants(2)) return fail("offset of \"" + r.name + "\" must be two integers");
            r.offsetX = n[0]; r.offsetY = n[1];
        } else if (key == "orig") {
            if (!wants(2)) return fail("orig of \"" + r.name + "\" must be two integers");
            r.originalWidth = n[0]; r.originalHeight = n[1];
        } else if (key == "rotate") {
            if (value == "true") r.degrees = 90;
            else if (value == "false") r.degrees = 0;
            else if (wants(1) && n[0] % 90 == 0) r.degrees = ((n[0] % 360) + 360) % 360;
            else return fail("rotate of \"" + r.name + "\" must be true, false or a multiple of 90");
        } else if (key == "index") {
            if (!wants(1)) return fail("index of \"" + r.name + "\" must be an integer");
            r.index = n[0];
        }
        // split, pad and custom values do not concern region attachments.
    }
    if (pages_.empty()) {
        lineNo = 0;
        return fail("no pages");
    }

    for (AtlasPage& page : pages_) {
        // Without textures a page's size can come only from the text, and a region on a page
        // lacking one fails below.
        if (!loadTextures) continue;
        Texture* t = Director::get().textureCache().get(page.path);
        if (!t) {
            error = "page image " + page.path + " cannot be loaded";
            return false;
        }
        page.texture = t;
        // The editor's "premultiply alpha" export: decoded back to straight alpha like the rest.
        if (page.premultipliedAlpha) t->setPremultipliedAlpha(true);
        // A size given in the text wins over the image's own, since region coordinates are divided
        // by it.
        if (page.width <= 0 || page.height <= 0) {
            page.width = t->width();
            page.height = t->height();
        }
    }
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        AtlasRegion& r = regions_[i];
        const AtlasPage& page = pages_[r.page];
        if (page.width <= 0 || page.height <= 0) {
            error = "page " + page.name + " has no size";
            return false;
        }
        if (r.width <= 0 || r.height <= 0) {
            error = "region \"" + r.name + "\" has no size";
            return false;
        }
        // width and height are those of the upright picture, so a quarter turn swaps them on the
        // page: 64 x 32 at 90 degrees covers 32 x 64.
        bool sideways = r.degrees == 90 || r.degrees == 270;
        // Wider than int: a corner near INT_MAX must not wrap round to inside the page.
        long long footW = sideways ? r.height : r.width, footH = sideways ? r.width : r.height;
        if (r.x < 0 || r.y < 0 || r.x + footW > page.width || r.y + footH > page.height) {
            error = "region \"" + r.name + "\" reaches outside its " + std::to_string(page.width) + " x " +
                    std::to_string(page.height) + " page " + page.name;
            return false;
        }
        finishRegion(r);
        // A numbered sequence is found by its name through its first frame.
        auto it = byName_.find(r.name);
        // With one name at indices 3, 1, 2, the entry goes to 3, then to 1, and 2 leaves it alone.
        // A repeat with a negative index never replaces the first one found.
        if (it == byName_.end() || (r.index >= 0 && r.index < regions_[it->second].index)) byName_[r.name] = i;
    }
    return true;
}

void SpineAtlas::finishRegion(AtlasRegion& r) {
    // A region with no original size counts as untrimmed, its original size being its own.
    if (r.originalWidth <= 0) r.originalWidth = r.width;
    if (r.originalHeight <= 0) r.originalHeight = r.height;
    const AtlasPage& page = pages_[r.page];
    bool sideways = r.degrees == 90 || r.degrees == 270;
    int footW = sideways ? r.height : r.width, footH = sideways ? r.width : r.height;
    float u0 = float(r.x) / page.width, u1 = float(r.x + footW) / page.width;
    float v0 = float(r.y) / page.height, v1 = float(r.y + footH) / page.height;
    // The footprint's corners, bottom-left first, counter-clockwise.
    const float pu[4] = {u0, u1, u1, u0}, pv[4] = {v1, v1, v0, v0};
    // Turning the picture a quarter counter-clockwise moves each corner one place along.
    int shift = r.degrees / 90;
    for (int i = 0; i < 4; ++i) {
        // For a 64 x 32 picture at 0, 0 on a 128 x 128 page, turned 90, u1 is 0.25 and v1 is 0.5.
        // Shift 1 gives the picture's bottom-left the footprint's bottom-right, (0.25, 0.5), and
        // its top-left wraps round to (0, 0.5).
        r.u[i] = pu[(i + shift) % 4];
        r.v[i] = pv[(i + shift) % 4];
    }
}

} // namespace eng
