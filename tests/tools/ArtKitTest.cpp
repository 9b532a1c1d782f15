// The generator's kit: packing, the atlas and plist writers, and skeletons read back by the poser.
#include "engine/spine/SpineAtlas.h"
#include "kit/Packer.h"
#include "kit/Sheet.h"
#include "kit/SpinePose.h"
#include "kit/SpineWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace {

using namespace artkit;

TEST(ArtKitPacker, PlacesEveryRectInsideThePageWithoutOverlap) {
    std::vector<PackSize> sizes;
    for (int i = 0; i < 60; ++i) sizes.push_back({8 + (i * 37) % 90, 5 + (i * 53) % 70});
    const int pad = 2;
    auto result = packSmallest(sizes, pad, 1024);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->positions.size(), sizes.size());
    int reachW = 0, reachH = 0;  // the page ends where the farthest rectangle's padding does
    for (size_t i = 0; i < sizes.size(); ++i) {
        reachW = std::max(reachW, result->positions[i].x + sizes[i].w + pad);
        reachH = std::max(reachH, result->positions[i].y + sizes[i].h + pad);
    }
    EXPECT_EQ(result->pageW, reachW);
    EXPECT_EQ(result->pageH, reachH);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackPos& a = result->positions[i];
        EXPECT_GE(a.x, pad);
        EXPECT_GE(a.y, pad);
        EXPECT_LE(a.x + sizes[i].w + pad, result->pageW);
        EXPECT_LE(a.y + sizes[i].h + pad, result->pageH);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackPos& b = result->positions[j];
            bool apart = a.x + sizes[i].w + pad <= b.x || b.x + sizes[j].w + pad <= a.x ||
                         a.y + sizes[i].h + pad <= b.y || b.y + sizes[j].h + pad <= a.y;
            EXPECT_TRUE(apart) << "rects " << i << " and " << j << " overlap";
        }
    }
}

TEST(ArtKitPacker, RefusesWhatCannotFit) {
    EXPECT_FALSE(packSmallest({{300, 300}}, 2, 256));
    EXPECT_FALSE(packOnPage({{40, 40}, {40, 40}}, 64, 64, 2));
    EXPECT_FALSE(packOnPage({{0, 10}}, 64, 64, 2));
}

class ArtKitFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("artkit_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

// A 30x20 picture with an opaque 10x6 block at (5, 4).
Canvas blockPicture() {
    Canvas c(30, 20);
    c.rect(5, 4, 10, 6, Rgba::hex("#ff0000"));
    return c;
}

TEST_F(ArtKitFiles, AtlasReadsBackWithTheFramesPlaced) {
    Sheet sheet;
    sheet.add("whole", blockPicture(), false);
    sheet.add("trimmed", blockPicture(), true);
    ASSERT_TRUE(sheet.pack());
    ASSERT_TRUE(sheet.savePng(file("page.png")));
    std::ofstream(file("page.atlas")) << sheet.atlasText("page.png");

    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile(file("page.atlas"));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->regions().size(), 2u);
    ASSERT_TRUE(atlas->findRegion("whole") && atlas->findRegion("trimmed"));
    EXPECT_EQ(atlas->findRegion("whole")->width, 30);
    EXPECT_EQ(atlas->findRegion("trimmed")->width, 10);
    EXPECT_EQ(atlas->findRegion("trimmed")->height, 6);
    EXPECT_EQ(atlas->pages()[0].width, sheet.pageWidth());
    // The trimmed frame remembers where it sat: 5 from the left, 20 - 10 = 10 from the bottom.
    EXPECT_NE(sheet.atlasText("page.png").find("offsets:5,10,30,20"), std::string::npos);
}

TEST_F(ArtKitFiles, PlistFramesCarryTrimOffsetAndSourceSize) {
    Sheet sheet;
    sheet.add("a.png", blockPicture(), true);
    ASSERT_TRUE(sheet.pack());
    std::string text = sheet.plistText("s.png");
    const SheetFrame* f = sheet.find("a.png");
    ASSERT_TRUE(f);
    std::ostringstream frame;
    frame << "<string>{{" << f->x << "," << f->y << "},{10,6}}</string>";
    EXPECT_NE(text.find(frame.str()), std::string::npos);
    // Block centre (10, 7) against picture centre (15, 10): left 5 and up 3.
    EXPECT_NE(text.find("<string>{-5,3}</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>{30,20}</string>"), std::string::npos);
    EXPECT_NE(text.find("<integer>2</integer>"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex("<key>textureFileName</key>\\s*<string>s.png</string>")));
}

TEST(ArtKitSheet, RefusesTwoPicturesOfOneName) {
    Sheet sheet;
    sheet.add("x", Canvas(4, 4));
    sheet.add("x", Canvas(4, 4));
    EXPECT_FALSE(sheet.pack());
}

spine::Skeleton armSkeleton() {
    spine::Skeleton s;
    s.bone({"root", ""});
    s.bone({"arm", "root", 0, 50, 0, 40});
    s.bone({"tip", "arm", 40, 0});
    s.slot({"arm", "arm", "arm"});
    s.region({"default", "arm", "arm", "", 20, 0, 0, 1, 1, 40, 10});
    s.event({"shoot", 0, 0, ""});
    s.animation("raise").rotate("arm", {{0, 0}, {1, 90}}).event(0.5, "shoot");
    return s;
}

TEST_F(ArtKitFiles, WrittenSkeletonPosesAsBuilt) {
    spine::Skeleton s = armSkeleton();
    Sheet sheet;
    Canvas arm(40, 10);
    arm.rect(0, 0, 40, 10, Rgba::hex("#808080"));
    sheet.add("arm", std::move(arm), false);
    ASSERT_TRUE(spine::writeSkeleton(dir.string(), "arm", s, sheet));

    std::ifstream in(file("arm.json"));
    auto doc = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(doc["skeleton"]["spine"], "4.1.24");
    // Setup bounds: the 40x10 region centred 20 along the arm at height 50.
    EXPECT_DOUBLE_EQ(doc["skeleton"]["width"].get<double>(), 40);
    EXPECT_DOUBLE_EQ(doc["skeleton"]["y"].get<double>(), 45);
    EXPECT_EQ(doc["animations"]["raise"]["events"][0]["name"], "shoot");

    std::string error;
    std::unique_ptr<spine::Pose> pose = spine::Pose::load(file("arm.json"), file("arm.atlas"), error);
    ASSERT_TRUE(pose) << error;
    ASSERT_TRUE(pose->apply("raise", 0.5));  // 45 degrees up
    const eng::Bone* tip = pose->findBone("tip");
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->worldX(), 40 * std::cos(M_PI / 4), 1e-4);
    EXPECT_NEAR(tip->worldY(), 50 + 40 * std::sin(M_PI / 4), 1e-4);
    EXPECT_FALSE(pose->apply("missing", 0));

    // Rendering through the atlas puts the region where the pose says: spine (x, y) lands on
    // pixel (10 + x, 100 - y).
    auto alphaAt = [&](double time, int px, int py) {
        Canvas target(120, 120);
        pose->apply("raise", time);
        EXPECT_TRUE(pose->render(target.cr(), 10, 100, 1)) << pose->error();
        cairo_surface_flush(target.surface());
        const unsigned char* data = cairo_image_surface_get_data(target.surface());
        return data[py * cairo_image_surface_get_stride(target.surface()) + px * 4 + 3];
    };
    EXPECT_GT(alphaAt(0, 30, 50), 200);  // level arm: x 0..40, y 45..55
    EXPECT_EQ(alphaAt(0, 30, 30), 0);
    EXPECT_GT(alphaAt(1, 10, 30), 200);  // raised arm: x -5..5, y 50..90
    EXPECT_EQ(alphaAt(1, 30, 50), 0);

    // Writing again gives the same bytes.
    std::string first = read(file("arm.json")) + read(file("arm.atlas")) + read(file("arm.png"));
    Sheet again;
    Canvas arm2(40, 10);
    arm2.rect(0, 0, 40, 10, Rgba::hex("#808080"));
    again.add("arm", std::move(arm2), false);
    ASSERT_TRUE(spine::writeSkeleton(dir.string(), "arm", s, again));
    EXPECT_EQ(first, read(file("arm.json")) + read(file("arm.atlas")) + read(file("arm.png")));
}

TEST_F(ArtKitFiles, PreviewReadsAnEditorsAtlasWithTurnedAndTrimmedRegions) {
    // An 8 x 4 picture, red left half and blue right half, trimmed out of a 12 x 6 frame (2 from
    // the left, 1 from the bottom) and stored a quarter turn counter-clockwise: on the page its
    // left column runs along the bottom row of a 4 wide, 8 tall footprint.
    Canvas page(16, 16);
    page.rect(0, 0, 4, 4, Rgba::hex("#0000ff"));
    page.rect(0, 4, 4, 4, Rgba::hex("#ff0000"));
    ASSERT_TRUE(page.savePng(file("editor.png")));
    std::ofstream(file("editor.atlas")) << "editor.png\n\tsize: 16, 16\n\tfilter: Linear, Linear\n"
                                           "flag\n\tbounds: 0, 0, 8, 4\n\toffsets: 2, 1, 12, 6\n\trotate: 90\n";
    std::ofstream(file("editor.json")) << R"({
        "skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}],
        "slots": [{"name": "flag", "bone": "root", "attachment": "flag"}],
        "skins": [{"name": "default", "attachments": {"flag": {"flag": {"width": 12, "height": 6}}}}]
    })";
    std::string error;
    std::unique_ptr<spine::Pose> pose = spine::Pose::load(file("editor.json"), file("editor.atlas"), error);
    ASSERT_TRUE(pose) << error;
    Canvas target(100, 100);
    ASSERT_TRUE(pose->render(target.cr(), 50, 50, 1)) << pose->error();
    cairo_surface_flush(target.surface());
    const unsigned char* data = cairo_image_surface_get_data(target.surface());
    const int stride = cairo_image_surface_get_stride(target.surface());
    auto pixel = [&](int x, int y) {  // ARGB32 in memory order B, G, R, A
        const unsigned char* p = data + y * stride + x * 4;
        return std::array<int, 4>{p[2], p[1], p[0], p[3]};
    };
    // The frame spans x 44..56 and y 47..53 on the canvas; the picture x 46..54, y 48..52.
    EXPECT_EQ(pixel(47, 50), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(53, 50), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(45, 50)[3], 0);  // trimmed margin
    EXPECT_EQ(pixel(55, 50)[3], 0);
    EXPECT_EQ(pixel(50, 47)[3], 0);
    EXPECT_EQ(pixel(50, 53)[3], 0);
}

TEST_F(ArtKitFiles, PoserDrawsMeshesWeightedLinkedAndDeformedOverTheirPictures) {
    // An 8 x 8 picture in four coloured quarters: red, green over blue, white.
    Canvas page(16, 16);
    page.rect(0, 0, 4, 4, Rgba::hex("#ff0000"));
    page.rect(4, 0, 4, 4, Rgba::hex("#00ff00"));
    page.rect(0, 4, 4, 4, Rgba::hex("#0000ff"));
    page.rect(4, 4, 4, 4, Rgba::hex("#ffffff"));
    ASSERT_TRUE(page.savePng(file("quad.png")));
    std::ofstream(file("quad.atlas")) << "quad.png\n\tsize: 16, 16\n\tfilter: Linear, Linear\nquad\n\tbounds: 0, 0, 8, 8\n";

    // "sheet": a 16 x 16 square around the root whose top edge hangs from bone "top" (weighted);
    // "copy": a linked mesh on bone "side", 30 to the right, taking the plain "shape"'s vertices.
    std::ofstream(file("quad.json")) << R"({
        "skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "top", "parent": "root", "y": 8}, {"name": "side", "parent": "root", "x": 30}],
        "slots": [{"name": "sheet", "bone": "root", "attachment": "sheet"}, {"name": "copy", "bone": "side", "attachment": "copy"},
                  {"name": "cut", "bone": "root", "attachment": "cut"}],
        "skins": [{"name": "default", "attachments": {
            "sheet": {"sheet": {"type": "mesh", "path": "quad", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 0, 2, 3],
                                "vertices": [1, 1, -8, 0, 1, 1, 1, 8, 0, 1, 1, 0, 8, -8, 1, 1, 0, -8, -8, 1], "hull": 4}},
            "copy": {"shape": {"type": "mesh", "path": "quad", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 0, 2, 3],
                               "vertices": [-8, 8, 8, 8, 8, -8, -8, -8], "hull": 4},
                     "copy": {"type": "linkedmesh", "parent": "shape", "path": "quad"}},
            "cut": {"cut": {"type": "clipping", "end": "copy", "vertexCount": 3, "vertices": [0, 0, 100, 0, 0, 100]}}
        }}],
        "animations": {
            "stretch": {"bones": {"top": {"translate": [{"y": 16}]}}},
            "lean": {"attachments": {"default": {"sheet": {"sheet": {"deform": [{"vertices": [-8, 0]}]}}}}}
        }
    })";
    std::string error;
    std::unique_ptr<spine::Pose> pose = spine::Pose::load(file("quad.json"), file("quad.atlas"), error);
    ASSERT_TRUE(pose) << error;
    auto draw = [&](const char* animation) {
        auto target = std::make_unique<Canvas>(100, 100);
        if (animation) pose->apply(animation, 0);
        else pose->setToSetup();
        EXPECT_TRUE(pose->render(target->cr(), 50, 50, 1)) << pose->error();
        cairo_surface_flush(target->surface());
        return target;
    };
    auto pixel = [](const Canvas& c, int x, int y) {  // ARGB32 in memory order B, G, R, A
        const unsigned char* p = cairo_image_surface_get_data(c.surface()) + y * cairo_image_surface_get_stride(c.surface()) + x * 4;
        return std::array<int, 4>{p[2], p[1], p[0], p[3]};
    };
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

    // The setup pose: each square shows its picture upright, quarter by quarter; the clipping
    // polygon draws nothing of its own.
    std::unique_ptr<Canvas> setup = draw(nullptr);
    for (int dx : {0, 30}) {
        EXPECT_EQ(pixel(*setup, 46 + dx, 46), red) << dx;
        EXPECT_EQ(pixel(*setup, 54 + dx, 46), green) << dx;
        EXPECT_EQ(pixel(*setup, 46 + dx, 54), blue) << dx;
        EXPECT_EQ(pixel(*setup, 54 + dx, 54), white) << dx;
    }
    EXPECT_EQ(pixel(*setup, 50, 36)[3], 0);
    EXPECT_EQ(pixel(*setup, 20, 80)[3], 0);
    spine::Bounds b = pose->bounds();
    EXPECT_DOUBLE_EQ(b.x, -8);
    EXPECT_DOUBLE_EQ(b.w, 46);
    EXPECT_DOUBLE_EQ(b.h, 16);

    // "top" raised 16: the weighted top edge goes with it, the picture stretched to twice its height.
    std::unique_ptr<Canvas> stretched = draw("stretch");
    EXPECT_EQ(pixel(*stretched, 46, 30), red);
    EXPECT_EQ(pixel(*stretched, 54, 38), green);
    EXPECT_EQ(pixel(*stretched, 46, 54), blue);
    EXPECT_EQ(pixel(*stretched, 54, 46), white);
    EXPECT_DOUBLE_EQ(pose->bounds().h, 32);

    // A deform key moves the first vertex's first (and only) weight 8 further left.
    std::unique_ptr<Canvas> leaning = draw("lean");
    EXPECT_EQ(pixel(*setup, 41, 43)[3], 0);
    EXPECT_EQ(pixel(*leaning, 41, 43)[3], 255);
    EXPECT_DOUBLE_EQ(pose->bounds().x, -16);
}

TEST(ArtKitSkeleton, NamesWhatIsUsedButNotDeclared) {
    spine::Skeleton s = armSkeleton();
    s.slot({"gun", "hand", "gun"});
    s.animation("raise").rotate("leg", {{0, 0}}).event(0.2, "reload");
    std::vector<std::string> problems = s.problems();
    auto mentions = [&](const std::string& what) {
        for (const auto& p : problems)
            if (p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("no bone hand"));
    EXPECT_TRUE(mentions("no bone leg"));
    EXPECT_TRUE(mentions("event reload"));
    EXPECT_TRUE(armSkeleton().problems().empty());
}

}  // namespace

TEST(ArtKitPreview, PremultipliedAndWebpPagesDrawAsTheirStraightPngTwin) {
    // The same soft-edged picture exported straight, premultiplied and as lossless WebP, drawn
    // plain and tinted with a dark colour: the premultiplied page must not come out darkened
    // twice, the WebP one must be read at all.
    const std::string dir = (std::filesystem::path(ZOMBIE_TEST_DATA).parent_path().parent_path() / "desktop/data/").string();
    auto draw = [&](const std::string& atlas) {
        auto target = std::make_unique<Canvas>(80, 40);
        std::string error;
        std::unique_ptr<spine::Pose> pose = spine::Pose::load(dir + "soft.json", dir + atlas, error);
        EXPECT_TRUE(pose) << error;
        if (pose) {
            EXPECT_TRUE(pose->render(target->cr(), 40, 20, 1)) << pose->error();
        }
        cairo_surface_flush(target->surface());
        return target;
    };
    std::unique_ptr<Canvas> straight = draw("soft.atlas");
    const int stride = cairo_image_surface_get_stride(straight->surface());
    auto largestDifference = [&](const Canvas& other, int* translucent) {
        int worst = 0;
        for (int y = 0; y < straight->height(); ++y)
            for (int x = 0; x < straight->width() * 4; ++x) {
                int pa = cairo_image_surface_get_data(straight->surface())[y * stride + x];
                int pb = cairo_image_surface_get_data(other.surface())[y * stride + x];
                worst = std::max(worst, std::abs(pa - pb));
                if (translucent && x % 4 == 3 && pa > 0 && pa < 255) ++*translucent;
            }
        return worst;
    };
    int translucent = 0;
    EXPECT_LE(largestDifference(*draw("soft-pma.atlas"), &translucent), 2);
    EXPECT_GT(translucent, 0) << "the fixture has no soft edge to compare";
    EXPECT_LE(largestDifference(*draw("soft-webp.atlas"), nullptr), 1);
}
