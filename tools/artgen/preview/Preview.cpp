/*
 * Renders poses of an exported skeleton to a PNG, either one pose or a grid with a row per
 * animation and evenly spaced times along it. The arguments become rows of cells, and the cells
 * are walked twice over a single shared Pose: the first pass measures the bounds of every cell,
 * the second draws. The canvas can only be sized once the first pass is done, and each pass must
 * pose a cell before reading from it. Bad usage returns 2, any other failure 1 with a line on
 * stderr.
 */
#include "preview/Preview.h"

#include "kit/Canvas.h"
#include "kit/SpinePose.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

namespace {

using artkit::spine::Bounds;
using artkit::spine::Pose;
namespace fs = std::filesystem;

// Returns the path without its extension, so the caller can append .json or .atlas; empty when
// nothing matches. A path that exists as given wins over the content folders, and those are tried
// in list order, so a name present in both role and prop resolves to role.
std::string findSkeleton(const std::string& content, const std::string& name) {
    if (fs::exists(name + ".json")) return name;
    if (fs::exists(name) && name.size() > 5 && name.substr(name.size() - 5) == ".json") return name.substr(0, name.size() - 5);
    for (const char* folder : {"role", "enemy", "prop", "cosui", "bg", ""}) {
        std::string base = content + "/" + folder + (folder[0] ? "/" : "") + name;
        // The empty last folder stands for the content root; it gets no slash of its own, which
        // avoids a doubled one.
        if (fs::exists(base + ".json")) return base;
    }
    return {};
}

void drawBackdrop(artkit::Canvas& c, double groundY) {
    c.clear(artkit::Rgba::hex("#6b6e70"));
    // Odd rows start 16 pixels in, which staggers the lighter squares into a checkerboard: row
    // y=16 begins at x=16, row y=32 at x=0 again.
    for (int y = 0; y < c.height(); y += 16)
        for (int x = (y / 16) % 2 * 16; x < c.width(); x += 32) c.rect(x, y, 16, 16, artkit::Rgba::hex("#737678"));
    c.line({{0, groundY}, {double(c.width()), groundY}}, artkit::Rgba::hex("#2a5a2a"), 1);
}

void drawBones(cairo_t* cr, const Pose& pose, double ox, double oy, double s) {
    for (const eng::Bone& b : pose.skeleton().bones()) {
        // World y points up and canvas y down, hence the minus; (ox, oy) is the canvas point of
        // the world origin.
        double x = ox + s * b.worldX(), y = oy - s * b.worldY();
        cairo_set_source_rgba(cr, 1, 0.1, 0.1, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + 3, y);
        cairo_move_to(cr, x, y - 3);
        cairo_line_to(cr, x, y + 3);
        cairo_stroke(cr);
        const std::string& name = b.name();
        bool named = name == "gunTip" || name == "danjia" || name == "ceshi" || name == "wound" ||
                     name.rfind("fire_", 0) == 0 || name == "eject" || name == "hand_l" || name == "lei";
        if (named) {
            cairo_move_to(cr, x + 4, y - 4);
            cairo_set_font_size(cr, 10);
            cairo_show_text(cr, name.c_str());
        }
    }
}

}  // namespace

int runPreview(int argc, char** argv) {
    std::vector<std::string> pos;
    std::string skin, atlasPath, content = ZOMBIE_CONTENT_DIR;
    bool bones = false;
    double forcedScale = 0;
    std::string under;
    bool clear = false;
    // An option that needs a value but comes last fails its test and falls through to the
    // positional arguments, where it counts towards the four expected.
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--skin" && i + 1 < argc) skin = argv[++i];
        else if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--atlas" && i + 1 < argc) atlasPath = argv[++i];
        else if (a == "--bones") bones = true;
        else if (a == "--scale" && i + 1 < argc) forcedScale = std::atof(argv[++i]);
        else if (a == "--under" && i + 1 < argc) under = argv[++i];
        else if (a == "--clear") clear = true;
        else pos.push_back(a);
    }
    if (pos.size() != 4) {
        std::fprintf(stderr, "usage: zombie-artgen preview <skeleton> <animation|setup|all> <time|count> <out.png> [--skin S] [--content DIR] [--atlas FILE] [--bones] [--scale K] [--under ANIM] [--clear]\n");
        return 2;
    }
    std::string base = findSkeleton(content, pos[0]);
    if (base.empty()) {
        std::fprintf(stderr, "preview: no skeleton %s under %s\n", pos[0].c_str(), content.c_str());
        return 1;
    }
    // Read as the game reads it: the engine's reader, with the atlas beside it unless one is given.
    std::string error;
    std::unique_ptr<Pose> pose = Pose::load(fs::absolute(base + ".json").string(),
                                            fs::absolute(atlasPath.empty() ? base + ".atlas" : atlasPath).string(), error);
    if (!pose) {
        std::fprintf(stderr, "preview: %s\n", error.c_str());
        return 1;
    }
    if (!skin.empty() && !pose->setSkin(skin)) {
        std::fprintf(stderr, "preview: %s has no skin %s\n", base.c_str(), skin.c_str());
        return 1;
    }
    if (!under.empty() && !pose->hasAnimation(under)) {
        std::fprintf(stderr, "preview: %s has no animation %s\n", base.c_str(), under.c_str());
        return 1;
    }

    // Frames to draw: (animation, time) in rows; "setup" is the setup pose (under the lower track).
    struct Cell {
        std::string anim;
        double time;
    };
    std::vector<std::vector<Cell>> rows;
    if (pos[1] == "all" || pos[1].find(',') != std::string::npos) {
        // Here the third argument is a number of frames, not a time; text that is no number, or
        // zero, gives one frame.
        int count = std::max(1, std::atoi(pos[2].c_str()));
        std::vector<std::string> names;
        if (pos[1] == "all") {
            names = pose->animationNames();
        } else {
            std::string list = pos[1] + ",";
            // The comma appended above closes the last name, and empty pieces are skipped:
            // "walk,,run" gives walk and run.
            for (size_t at = 0, next; (next = list.find(',', at)) != std::string::npos; at = next + 1)
                if (next > at) names.push_back(list.substr(at, next - at));
        }
        for (const std::string& a : names) {
            std::vector<Cell> row;
            double d = pose->duration(a);
            // The frames include both ends: a duration of 1 s with count 3 gives 0, 0.5 and 1. A
            // count of 1 is handled apart because it would divide by zero.
            for (int i = 0; i < count; ++i) row.push_back({a, count == 1 ? 0 : d * i / (count - 1)});
            rows.push_back(row);
        }
    } else {
        rows.push_back({{pos[1], std::atof(pos[2].c_str())}});
    }
    if (rows.empty()) {
        std::fprintf(stderr, "preview: %s.json has no animations to show; no picture written\n", base.c_str());
        return 1;
    }
    // The setup pose is asked for with an empty animation name. False means the cell could not be
    // posed.
    auto poseCell = [&](const Cell& c) {
        if (c.anim == "setup") return pose->apply({}, c.time, false, under);
        if (pose->hasAnimation(c.anim)) return pose->apply(c.anim, c.time, false, under);
        std::fprintf(stderr, "preview: %s has no animation %s\n", base.c_str(), c.anim.c_str());
        return false;
    };

    // One cell size fits every pose drawn.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool shows = false;  // some pose draws a picture
    for (const auto& row : rows)
        for (const Cell& c : row) {
            if (!poseCell(c)) return 1;
            shows = shows || pose->drawList().size() > 0;
            Bounds b = pose->bounds();
            // Including 0 keeps the left and bottom edges from lying beyond the world origin, even
            // when the picture floats above the ground or off to the right.
            x0 = std::min({x0, b.x, 0.0});
            y0 = std::min({y0, b.y, 0.0});
            x1 = std::max(x1, b.x + b.w);
            y1 = std::max(y1, b.y + b.h);
        }
    // A blank picture would pass for a preview: say why there is none instead.
    if (!shows) {
        std::fprintf(stderr,
                     "preview: %s.json draws nothing in any pose asked for (no slot shows a picture there: "
                     "none is set, or only clipping masks, paths or fully transparent ones); no picture written\n",
                     base.c_str());
        return 1;
    }
    double scale = 1.0;
    double bigSide = std::max(x1 - x0, y1 - y0);
    // Grids are only ever shrunk, so that the longer side fits 150 pixels: 300 units give 0.5, 100
    // units stay at 1. A single pose keeps its full size, and a positive --scale overrides both.
    if (rows.size() > 1 || rows[0].size() > 1) scale = std::min(1.0, 150.0 / bigSide);
    if (forcedScale > 0) scale = forcedScale;
    int margin = 20, label = rows.size() > 1 ? 14 : 0;
    // With bounds of 200 x 300 at scale 0.5 and several rows, a cell is 100 + 40 = 140 wide and
    // 150 + 40 + 14 = 204 high.
    int cellW = int((x1 - x0) * scale) + 2 * margin, cellH = int((y1 - y0) * scale) + 2 * margin + label;
    size_t cols = 0;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    artkit::Canvas canvas(int(cellW * cols), int(cellH * rows.size()));
    canvas.clear(clear ? artkit::Rgba{0, 0, 0, 0} : artkit::Rgba::hex("#6b6e70"));
    cairo_t* cr = canvas.cr();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Cell& cell = rows[r][c];
            // The shared Pose still holds the last cell measured, so each cell is applied again;
            // the first pass has already returned on any cell that fails.
            poseCell(cell);
            // Places the world origin so that x0 falls on the left margin and y1 just under the
            // label and top margin. With x0 = -50 at scale 0.5, the first column's origin is at 20
            // + 25 = 45.
            double ox = c * cellW + margin - x0 * scale, oy = r * cellH + label + margin + y1 * scale;
            if (!clear) {
                // The backdrop clears its whole canvas, so it is drawn on one of cell size and
                // copied over; drawing it straight onto the sheet would wipe the cells already
                // done.
                artkit::Canvas cellCanvas(cellW, cellH);
                drawBackdrop(cellCanvas, label + margin + y1 * scale);
                canvas.blit(cellCanvas, c * cellW, r * cellH);
            }
            if (!pose->render(cr, ox, oy, scale)) {
                std::fprintf(stderr, "preview: %s.json: %s; no picture written\n", base.c_str(), pose->error().c_str());
                return 1;
            }
            if (bones) drawBones(cr, *pose, ox, oy, scale);
            if (label) {
                char text[96];
                // A long animation name is cut to fit the buffer, which can also drop the time
                // after it.
                std::snprintf(text, sizeof text, "%s %.2f", cell.anim.c_str(), cell.time);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_font_size(cr, 11);
                cairo_move_to(cr, c * cellW + 3, r * cellH + 11);
                cairo_show_text(cr, text);
            }
        }
    return canvas.savePng(pos[3]) ? 0 : 1;
}

}  // namespace artgen
