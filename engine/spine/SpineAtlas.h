#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// One picture packed into an atlas page.
struct AtlasRegion {
    std::string name;
    int page = 0;                 // index into SpineAtlas::pages()
    int index = -1;               // frame number of a numbered sequence, -1 for a single picture
    int x = 0, y = 0;             // top-left corner in the page, pixels, y down
    int width = 0, height = 0;    // packed (trimmed) size of the upright picture
    int degrees = 0;              // 0, 90, 180 or 270: stored turned this far counter-clockwise
    int offsetX = 0, offsetY = 0; // whitespace trimmed from the left and bottom edges
    int originalWidth = 0, originalHeight = 0;
    // Texture coordinates of the upright picture's corners: bottom-left, bottom-right, top-right,
    // top-left (v down from the page's top row), rotation already taken into account.
    float u[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
};

struct AtlasPage {
    std::string name;             // image file as written in the atlas
    std::string path;             // content-relative path the texture was loaded from
    int width = 0, height = 0;
    bool premultipliedAlpha = false;
    RefPtr<Texture> texture;
};

// A libGDX / Spine texture atlas: pages (images) and the named regions packed into them. Both the
// Spine 4 layout (bounds:, offsets:, rotate: 90) and the older one (xy:, size:, orig:, offset:)
// are read. Pages load through the director's texture cache, relative to the atlas's folder.
class SpineAtlas : public Ref {
public:
    // Reads a content-relative .atlas file. Null, with an error naming the file and line, if the
    // file is missing or malformed or one of its page images cannot be loaded.
    static SpineAtlas* createFromFile(const std::string& path);
    // Parses atlas text; `folder` is where page images are looked for, `label` names the source in
    // messages. `loadTextures` false skips the images (tools that only need the layout).
    static SpineAtlas* createFromText(const std::string& text, const std::string& folder,
                                      const std::string& label, bool loadTextures = true);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The region named `name` (the first of a sequence); null if none.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::string& label() const { return label_; }

    bool init() { return true; }

private:
    bool parse(const std::string& text, const std::string& folder, bool loadTextures, std::string& error);
    void finishRegion(AtlasRegion& r);

    std::string label_;
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, std::size_t> byName_;
};

} // namespace eng
