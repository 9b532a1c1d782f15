// The generated sheets, sceneries and their skeletons, read back from content/ as committed: the
// things that go wrong in art without any file being "missing".
#include "engine/formats/PlistReader.h"
#include "kit/SpinePose.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The committed content, found from this file's place in the source tree.
std::string contentDir() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../../content";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Frames of both sheets by name: the "frame" and "sourceSize" strings and the "offset".
struct FrameInfo {
    std::string rect, sourceSize, offset;
};

std::map<std::string, FrameInfo> sheetFrames() {
    std::map<std::string, FrameInfo> all;
    for (const char* sheet : {"inFram.plist", "inFram_eff.plist"}) {
        eng::Value doc;
        std::string error;
        EXPECT_TRUE(eng::parsePlist(slurp(contentDir() + "/" + sheet), sheet, doc, &error)) << error;
        for (const auto& [name, frame] : doc["frames"].asValueMap()) {
            FrameInfo& f = all[name];
            f.rect = frame["frame"].asString();
            f.sourceSize = frame["sourceSize"].asString();
            f.offset = frame["offset"].asString();
        }
    }
    return all;
}

// The numbered frame animations the effects and projectiles play ("%s%d.png", first..last).
struct Sequence {
    const char* prefix;
    int first, last;
};
const Sequence kSequences[] = {
    {"FXzha___000", 0, 17}, {"a_baotx_", 0, 12}, {"b_baotx_", 0, 24}, {"boou_", 0, 12},  {"enemy_xue_", 0, 9},
    {"mingzhongd", 0, 6},   {"next_tx_", 0, 6},  {"yanwu_", 0, 6},    {"npc_du_", 0, 4}, {"dushui_", 0, 4},
    {"zd_0", 1, 3},         {"zidan_0", 1, 3},
};

TEST(GeneratedSheets, EverySequenceKeepsOneSizeSoItsAnchorStaysPut) {
    auto frames = sheetFrames();
    for (const Sequence& s : kSequences) {
        std::set<std::string> sizes;
        for (int n = s.first; n <= s.last; ++n) {
            std::string name = s.prefix + std::to_string(n) + ".png";
            auto it = frames.find(name);
            ASSERT_NE(it, frames.end()) << name << " is not on either sheet";
            sizes.insert(it->second.sourceSize);
        }
        EXPECT_EQ(sizes.size(), 1u) << s.prefix << " frames differ in size; the animation would jump";
    }
}

TEST(GeneratedSheets, FramesAreUntrimmedSoAnchorsLandWhereTheyWereDrawn) {
    for (const auto& [name, f] : sheetFrames()) {
        EXPECT_EQ(f.offset, "{0,0}") << name;
        std::string size = f.rect.substr(f.rect.find("},{") + 2);  // "{w,h}}"
        EXPECT_EQ(size, f.sourceSize + "}") << name;
    }
}

// Mean difference of two columns of an ARGB32 image.
double columnDifference(cairo_surface_t* img, int a, int b) {
    const unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img), h = cairo_image_surface_get_height(img);
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        uint32_t pa = reinterpret_cast<const uint32_t*>(data + y * stride)[a];
        uint32_t pb = reinterpret_cast<const uint32_t*>(data + y * stride)[b];
        for (int shift : {0, 8, 16}) sum += std::abs(int((pa >> shift) & 0xff) - int((pb >> shift) & 0xff));
    }
    return sum / (3.0 * h);
}

// Two tiles side by side must not show a seam: the step from the last column to the first is no
// bigger than the steps between neighbouring columns inside the picture usually are.
TEST(GeneratedSceneries, TilesAreBigEnoughAndJoinWithoutASeam) {
    for (int k = 1; k <= 5; ++k) {
        std::string path = contentDir() + "/bg/scene_" + std::to_string(k) + ".png";
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << path;
        int w = cairo_image_surface_get_width(img);
        EXPECT_GE(w, 854) << path;
        EXPECT_EQ(cairo_image_surface_get_height(img), 480) << path;
        std::vector<double> steps;
        for (int x = 0; x + 1 < w; ++x) steps.push_back(columnDifference(img, x, x + 1));
        std::sort(steps.begin(), steps.end());
        double usual = steps[steps.size() * 95 / 100];
        EXPECT_LE(columnDifference(img, w - 1, 0), usual + 1.0) << path << " shows a seam where its copies meet";
        cairo_surface_destroy(img);
    }
}

std::set<std::string> visibleSlots(const artkit::spine::Pose& pose) {
    std::vector<std::string> drawn = pose.drawnSlots();
    return {drawn.begin(), drawn.end()};
}

// The same skeleton plays behind the street ("idle") and in front of it ("top"): the front copy
// must not repeat the background's lights and smoke, nor the background show the lamp posts.
TEST(GeneratedSceneries, IdleAndTopShowDifferentParts) {
    for (int k = 1; k <= 5; ++k) {
        std::string base = contentDir() + "/bg/scene_" + std::to_string(k), path = base + ".json", error;
        std::unique_ptr<artkit::spine::Pose> pose = artkit::spine::Pose::load(path, base + ".atlas", error);
        ASSERT_TRUE(pose) << error;
        ASSERT_TRUE(pose->apply("idle", 0.0, true)) << path;
        std::set<std::string> idle = visibleSlots(*pose);
        ASSERT_TRUE(pose->apply("top", 0.5, true)) << path;
        std::set<std::string> top = visibleSlots(*pose);
        EXPECT_FALSE(idle.empty()) << path;
        EXPECT_FALSE(top.empty()) << path;
        for (const auto& s : top) EXPECT_EQ(idle.count(s), 0u) << path << ": slot " << s << " shows in both";
    }
}

}  // namespace
