// The art preview poses a skeleton as the game does: files of every version the game reads, their
// constraints applied, and the pictures drawn where those constraints put them.
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"
#include "kit/Canvas.h"
#include "kit/SpinePose.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using artkit::Canvas;
using artkit::spine::Pose;

const std::string& spineData() {
    static const std::string dir =
        (std::filesystem::path(ZOMBIE_TEST_DATA).parent_path().parent_path() / "spine/data/").string();
    return dir;
}

std::unique_ptr<Pose> load(const std::string& json, const std::string& atlas) {
    std::string error;
    std::unique_ptr<Pose> pose = Pose::load(spineData() + json, spineData() + atlas, error);
    EXPECT_TRUE(pose) << json << ": " << error;
    return pose;
}

// The alpha of the canvas pixel at (x, y).
int alphaAt(const Canvas& canvas, int x, int y) {
    cairo_surface_flush(canvas.surface());
    return cairo_image_surface_get_data(canvas.surface())[y * cairo_image_surface_get_stride(canvas.surface()) + x * 4 + 3];
}

struct PlayCase {
    const char* json;
    const char* atlas;
    const char* skin;  // or null
    const char* animation;
    int frames;        // how far into it, in frames of the game
};

TEST(PreviewPose, PlacesEveryBoneWhereTheGamePlaysIt) {
    // IK (one and two bones, keyed mixes and bends), transform constraints (world and local),
    // path constraints and constraints for one skin, in 3.7, 3.8, 4.1, 4.2 and 4.3 files.
    const PlayCase cases[] = {
        {"ik.json", "man.atlas", nullptr, "stretch", 0},
        {"ik.json", "man.atlas", nullptr, "relax", 30},
        {"transform.json", "man.atlas", nullptr, "still", 0},
        {"twin-4.2.json", "man.atlas", "armed", "reach", 45},
        {"twin-4.3.json", "man.atlas", "armed", "reach", 45},
        {"examples/stretchyman-stretchy-ik.json", "examples/stretchyman.atlas", nullptr, "sneak", 25},
        {"examples/owl-pro.json", "examples/owl.atlas", nullptr, "up", 20},
        {"examples/spineboy-pro.json", "examples/spineboy.atlas", nullptr, "aim", 10},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " " + c.animation);
        std::unique_ptr<Pose> pose = load(c.json, c.atlas);
        ASSERT_TRUE(pose);
        if (c.skin) {
            ASSERT_TRUE(pose->setSkin(c.skin));
        }
        ASSERT_TRUE(pose->apply(c.animation, c.frames / 60.0));

        // The game: a skeleton node with the animation on its first track, stepped frame by frame.
        eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile(spineData() + c.atlas);
        ASSERT_TRUE(atlas);
        eng::SkeletonJson reader(atlas.get());
        eng::RefPtr<eng::SkeletonAnimation> game = eng::SkeletonAnimation::createWithData(reader.readSkeletonDataFile(spineData() + c.json));
        ASSERT_TRUE(game);
        if (c.skin) {
            ASSERT_TRUE(game->setSkin(c.skin));
        }
        game->setToSetupPose();
        ASSERT_TRUE(game->setAnimation(0, c.animation, false));
        game->update(0);
        for (int f = 0; f < c.frames; ++f) game->update(1.0f / 60);

        const auto& bones = pose->skeleton().bones();
        ASSERT_EQ(bones.size(), game->skeleton().bones().size());
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const eng::Bone& want = game->skeleton().bones()[i];
            EXPECT_NEAR(bones[i].worldX(), want.worldX(), 0.05) << bones[i].name();
            EXPECT_NEAR(bones[i].worldY(), want.worldY(), 0.05) << bones[i].name();
            EXPECT_NEAR(bones[i].a(), want.a(), 1e-3) << bones[i].name();
            EXPECT_NEAR(bones[i].d(), want.d(), 1e-3) << bones[i].name();
        }
    }
}

TEST(PreviewPose, DrawsPicturesWhereTheConstraintsPutThem) {
    // The 4.3 file's one constraints list: "follow" takes the IK target to the leader bone at
    // (4, 14), the IK "arm" (only with the skin "armed") then bends the arm so that its hand, whose
    // 8 x 8 picture sits at the arm's tip, reaches it; "slide" puts the bead (a 16 x 32 mesh) on the
    // rail along y = 0. Without them the hand shows at (20, 0) and the bead at (0, 30).
    std::unique_ptr<Pose> pose = load("twin-4.3.json", "man.atlas");
    ASSERT_TRUE(pose);
    ASSERT_TRUE(pose->setSkin("armed"));
    // Skeleton (x, y) lands on pixel (100 + 2x, 100 - 2y).
    auto pixelOf = [](double x, double y) { return std::pair<int, int>(int(100 + 2 * x), int(100 - 2 * y)); };
    Canvas canvas(200, 200);
    ASSERT_TRUE(pose->render(canvas.cr(), 100, 100, 2)) << pose->error();

    const eng::Bone* bead = pose->findBone("bead");
    ASSERT_TRUE(bead);
    EXPECT_NEAR(bead->worldY(), 0, 0.01) << "the bead is on the rail";
    EXPECT_GT(bead->worldX(), -20);
    EXPECT_LT(bead->worldX(), 20);
    auto [handX, handY] = pixelOf(4, 14);
    auto [beadX, beadY] = pixelOf(bead->worldX(), -10);
    EXPECT_EQ(alphaAt(canvas, handX, handY), 255) << "the hand reaches the leader";
    EXPECT_EQ(alphaAt(canvas, beadX, beadY), 255) << "the bead's picture goes with it";
    auto [looseHandX, looseHandY] = pixelOf(20, 0);
    auto [looseBeadX, looseBeadY] = pixelOf(0, 40);
    EXPECT_EQ(alphaAt(canvas, looseHandX, looseHandY), 0);
    EXPECT_EQ(alphaAt(canvas, looseBeadX, looseBeadY), 0);

    // Without the skin listing the IK, the arm hangs straight out along x: the hand at (20, 0).
    std::unique_ptr<Pose> bare = load("twin-4.3.json", "man.atlas");
    ASSERT_TRUE(bare);
    Canvas plain(200, 200);
    ASSERT_TRUE(bare->render(plain.cr(), 100, 100, 2)) << bare->error();
    EXPECT_EQ(alphaAt(plain, looseHandX, looseHandY), 255);
    EXPECT_EQ(alphaAt(plain, handX, handY), 0);
}

TEST(PreviewPose, OldFilesWithSkinsWrittenAsAMapDraw) {
    // 3.5 and 3.7 write skins as a map of skin names, not the later list of skins.
    for (const auto& [json, atlas] : {std::pair<const char*, const char*>{"examples/test.json", "examples/test.atlas"},
                                      {"examples/stretchyman-stretchy-ik.json", "examples/stretchyman.atlas"}}) {
        SCOPED_TRACE(json);
        std::unique_ptr<Pose> pose = load(json, atlas);
        ASSERT_TRUE(pose);
        EXPECT_FALSE(pose->drawnSlots().empty());
        const artkit::spine::Bounds b = pose->bounds();
        ASSERT_GT(b.w, 0);
        ASSERT_GT(b.h, 0);
        // Drawn to fit a 200-pixel canvas: a good share of it is covered.
        const double scale = 180 / std::max(b.w, b.h);
        Canvas canvas(200, 200);
        ASSERT_TRUE(pose->render(canvas.cr(), 10 - b.x * scale, 10 + (b.y + b.h) * scale, scale)) << pose->error();
        int covered = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) covered += alphaAt(canvas, x, y) > 0;
        EXPECT_GT(covered, 200 * 200 / 20);
    }
}

}  // namespace
