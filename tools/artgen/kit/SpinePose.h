// Poses a Spine 4.1 skeleton document at a time of one of its animations: bone world transforms,
// the visible region of each slot, its colour. Used to measure bounds and to render previews, so
// what we check is the JSON as written, not the generator's own idea of it.
//
// Understood: bones (x, y, rotation, scale; normal inheritance), slots, region attachments of
// the default skin and one other, mesh attachments (plain or weighted) and linked meshes, with
// their deform keys, rotate / translate / scale timelines (linear, stepped and Bezier keys),
// attachment and rgba timelines, events. Clipping, bounding-box, point and path attachments are
// not drawn.
#pragma once

#include <nlohmann/json.hpp>

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace artkit::spine {

struct Bounds {
    double x = 0, y = 0, w = 0, h = 0;
};

// A 2D affine transform a b / c d plus translation, in Spine's y-up space.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    void apply(double lx, double ly, double& wx, double& wy) const {
        wx = a * lx + b * ly + x;
        wy = c * lx + d * ly + y;
    }
};

struct AtlasRegion {
    int x = 0, y = 0, w = 0, h = 0;  // in the page; w, h the packed size of the upright picture
    int page = 0;
    int offsetX = 0, offsetY = 0;    // trimmed from the left and bottom edges
    int originalW = 0, originalH = 0;
    // Page pixels of the upright picture's top-left corner and its steps along one pixel right
    // and one pixel down: a region stored turned reads back upright.
    double topLeftX = 0, topLeftY = 0, rightX = 1, rightY = 0, downX = 0, downY = 1;
};

// A .atlas read by the engine's atlas reader (every layout an editor writes: tab-indented keys,
// turned and trimmed regions, several pages), with its page images.
struct Atlas {
    cairo_surface_t* page = nullptr;   // the first of `pages`
    std::vector<cairo_surface_t*> pages;  // owned
    std::map<std::string, AtlasRegion> regions;
    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();
    // Reads dir/name.atlas and the page it names; false with a message naming what is wrong.
    bool load(const std::string& atlasPath, std::string& error);
};

class Pose {
public:
    explicit Pose(const nlohmann::ordered_json& doc);

    bool setSkin(const std::string& skin);  // false when the skin does not exist
    void setToSetup();
    // Setup pose, then the animation applied at `time` (looped when `loop`); false when there is
    // no such animation. With `fromSetup` false the animation goes over the current pose, as a
    // higher track goes over a lower one: what it keys replaces, what it does not key stays.
    bool apply(const std::string& animation, double time, bool loop = false, bool fromSetup = true);

    struct BoneState {
        std::string name;
        int parent = -1;
        double sx = 0, sy = 0, srot = 0, ssx = 1, ssy = 1;  // setup
        double x = 0, y = 0, rot = 0, scx = 1, scy = 1;     // current
        Affine world;
    };
    struct SlotState {
        std::string name;
        int bone = -1;
        std::string setupAttachment, attachment;
        std::string setupColor, color;
        // Vertex offsets the animation's deform keys give the shown mesh (empty: its setup shape).
        std::vector<double> deform;
    };
    struct Visible {
        std::string slot, attachment, region;
        Affine transform;  // maps the region's unit-centred rectangle (-w/2..w/2) to world
        double width = 0, height = 0;
        double alpha = 1;
        // A mesh: its vertices in world space (x, y each), their texture coordinates (0..1 over
        // the untrimmed upright picture, v down) and its triangles (three vertex indices each).
        bool mesh = false;
        std::vector<double> vertices, uvs;
        std::vector<int> triangles;
    };

    const std::vector<BoneState>& bones() const { return bones_; }
    const BoneState* findBone(const std::string& name) const;
    std::vector<Visible> visible() const;
    Bounds bounds() const;
    std::vector<std::string> animationNames() const;
    double duration(const std::string& animation) const;

    // Draws the visible regions onto `cr`, where Spine (0, 0) lands at (originX, originY) and one
    // skeleton unit is `scale` pixels.
    void render(cairo_t* cr, const Atlas& atlas, double originX, double originY, double scale) const;

private:
    void updateWorld();
    const nlohmann::ordered_json* findAttachment(const std::string& slot, const std::string& name) const;
    const nlohmann::ordered_json* attachmentIn(const std::string& skin, const std::string& slot,
                                                const std::string& name) const;
    // The deform keys of the animation for what a slot shows, or null.
    const nlohmann::ordered_json* deformKeys(const nlohmann::ordered_json& animation, const std::string& slot,
                                             const std::string& attachment) const;
    void renderMesh(cairo_t* cr, const Visible& v, const AtlasRegion& r, cairo_surface_t* page, double originX,
                    double originY, double scale) const;

    nlohmann::ordered_json doc_;
    std::vector<BoneState> bones_;
    std::vector<SlotState> slots_;
    std::string skin_;
};

}  // namespace artkit::spine
