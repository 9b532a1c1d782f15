// The editor's example skeletons drawn by the SDL renderer with stand-in pages (each region a flat
// colour, outlined): the pictures are written to the test folder to be looked at, and what is
// painted must stay inside the box the pose should fill.
#include "DesktopTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"
#include "frontends/desktop/Screenshot.h"
#include "frontends/desktop/SdlRenderer.h"

#include <algorithm>

class SkeletonPictureTest : public SoftwareRendererTest {
protected:
    // What one pose paints, counted on every other pixel: inside the pose's own box (a little
    // slack for edges) or outside it.
    struct Painted {
        eng::Rect box;
        int inside = 0, outside = 0;
    };
    // Draws the scene with `node` moved so its pose's box sits in the middle of the screen (the
    // camera follows), saves it to the test folder as `name`.png to be looked at, and counts.
    Painted drawCentred(desktop::SdlRenderer& renderer, eng::SkeletonAnimation* node, float scale,
                        const std::string& name) {
        Painted painted;
        const eng::Rect& box = painted.box;
        EXPECT_TRUE(node->skeleton().bounds(painted.box)) << name;
        const float originX = 427 - (box.minX() + box.size.width / 2) * scale;
        const float originY = 240 - (box.minY() + box.size.height / 2) * scale;
        node->setPosition(originX, originY);
        eng::DrawList list;
        eng::Director::get().draw(list);
        renderer.render(list);
        const std::string file = ::testing::TempDir() + name + ".png";
        std::string error;
        EXPECT_TRUE(desktop::saveRendererPng(sdl, file, error)) << error;
        std::printf("drawn: %s\n", file.c_str());
        for (int py = 0; py < 480; py += 2)
            for (int px = 0; px < 854; px += 2) {
                if (pixelAt(float(px), float(480 - py)) == 0) continue;
                float x = (float(px) - originX) / scale, y = (float(480 - py) - originY) / scale;
                bool in = x >= box.minX() - 8 && x <= box.maxX() + 8 && y >= box.minY() - 8 && y <= box.maxY() + 8;
                (in ? painted.inside : painted.outside)++;
            }
        return painted;
    }
};

TEST_F(SkeletonPictureTest, EditorExamplesDrawInsideTheirPosesBoxAsTheyPlay) {
    const struct {
        const char* name;  // examples/NAME.json and the atlas named
        const char* atlas;
        const char* animation;
        float scale;
        float minHeight;  // the pose's height at the last time, at least
    } examples[] = {
        {"vine-pro", "vine", "grow", 0.5f, 700},
        {"stretchyman-stretchy-ik", "stretchyman", "sneak", 0.7f, 400},
        {"test", "test", "animation", 0.3f, 600},
        {"owl-pro", "owl", "idle", 0.3f, 800},
    };
    // The skeleton tests' data folder holds the examples and their stand-in pages.
    eng::Director& director = eng::Director::get();
    director.resources().setRoot(std::string(ZOMBIE_TEST_DATA) + "/../../spine/data");
    desktop::SdlRenderer renderer(sdl, nullptr);
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile(std::string("examples/") + e.atlas + ".atlas");
        ASSERT_NE(atlas, nullptr);
        eng::SkeletonJson json(atlas);
        eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile(std::string("examples/") + e.name + ".json");
        ASSERT_TRUE(data);
        eng::Scene* scene = eng::Scene::create();
        director.runWithScene(scene);
        eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data.get());
        node->setScale(e.scale);
        scene->addChild(node);
        const eng::SpineAnimation* animation = data->findAnimation(e.animation);
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(node->setAnimation(0, e.animation, false), nullptr);
        float played = 0;
        for (float share : {0.1f, 0.3f, 0.55f, 0.99f}) {
            const float at = animation->duration() * share;
            node->update(at - played);
            played = at;
            const Painted painted =
                drawCentred(renderer, node, e.scale, std::string(e.name) + "-" + std::to_string(int(share * 100)));
            const eng::Rect& box = painted.box;
            EXPECT_EQ(painted.outside, 0) << "at " << at << " s";
            EXPECT_GT(painted.inside, 50) << "at " << at << " s";
            if (share > 0.9f) {
                EXPECT_GT(box.size.height, e.minHeight);
            }
            // Not blown apart: within a few times the setup pose's size as the editor measured it
            // (the stretchy legs reach three times the width).
            EXPECT_LT(box.size.width, 4 * data->width()) << "at " << at << " s";
            EXPECT_LT(box.size.height, 4 * data->height()) << "at " << at << " s";
        }
    }
}

// The editor's standard example: meshes weighted to several bones, leg and aim IK with softness,
// transform constraints, clipping. Each pose of its moves is drawn to a PNG and must read as one
// figure: everything painted inside the posed box, and the box no bigger than a person's.
TEST_F(SkeletonPictureTest, EditorsStandardFigureKeepsItsShapeThroughItsMoves) {
    eng::Director& director = eng::Director::get();
    director.resources().setRoot(std::string(ZOMBIE_TEST_DATA) + "/../../spine/data");
    desktop::SdlRenderer renderer(sdl, nullptr);
    eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile("examples/spineboy.atlas");
    ASSERT_NE(atlas, nullptr);
    eng::SkeletonJson json(atlas);
    eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile("examples/spineboy-pro.json");
    ASSERT_TRUE(data);
    const float scale = 0.5f;
    // The muzzle flash of a shot is drawn four times its picture's size ahead of the gun; dead,
    // the figure lies along the ground.
    const struct {
        const char* move;
        float widest, lowest;  // times the setup pose's width, and height
    } moves[] = {{"walk", 1.6f, 0.6f},  {"run", 1.6f, 0.6f},        {"shoot", 2.6f, 0.6f}, {"jump", 1.6f, 0.6f},
                 {"aim", 1.6f, 0.6f},   {"hoverboard", 1.6f, 0.6f}, {"death", 1.9f, 0.3f}};
    for (const auto& m : moves) {
        const char* move = m.move;
        SCOPED_TRACE(move);
        eng::Scene* scene = eng::Scene::create();
        director.runWithScene(scene);
        eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data.get());
        node->setScale(scale);
        scene->addChild(node);
        const eng::SpineAnimation* animation = data->findAnimation(move);
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(node->setAnimation(0, move, true), nullptr);
        float played = 0;
        for (float share : {0.25f, 0.6f}) {
            const float at = std::max(animation->duration(), 0.1f) * share;
            node->update(at - played);
            played = at;
            const Painted painted =
                drawCentred(renderer, node, scale, std::string("spineboy-") + move + "-" + std::to_string(int(share * 100)));
            const eng::Rect& box = painted.box;
            EXPECT_EQ(painted.outside, 0) << "at " << at << " s";
            EXPECT_GT(painted.inside, 2000) << "at " << at << " s";
            // One figure: about the setup pose's size (the gun arm and a stride widen it a little).
            EXPECT_LT(box.size.width, m.widest * data->width()) << "at " << at << " s";
            EXPECT_LT(box.size.height, 1.45f * data->height()) << "at " << at << " s";
            EXPECT_GT(box.size.height, m.lowest * data->height()) << "at " << at << " s";
        }
    }
}
