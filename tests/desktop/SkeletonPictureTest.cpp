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

using SkeletonPictureTest = SoftwareRendererTest;

TEST_F(SkeletonPictureTest, TheVineGrowsAlongItsPathInsideItsBox) {
    // The skeleton tests' data folder holds the example and its stand-in page.
    eng::Director& director = eng::Director::get();
    director.resources().setRoot(std::string(ZOMBIE_TEST_DATA) + "/../../spine/data");
    eng::SpineAtlas* atlas = eng::SpineAtlas::createFromFile("examples/vine.atlas");
    ASSERT_NE(atlas, nullptr);
    eng::SkeletonJson json(atlas);
    eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile("examples/vine-pro.json");
    ASSERT_TRUE(data);
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    eng::SkeletonAnimation* vine = eng::SkeletonAnimation::createWithData(data.get());
    const float scale = 0.5f;
    vine->setScale(scale);
    vine->setPosition(427, 20);
    scene->addChild(vine);
    ASSERT_NE(vine->setAnimation(0, "grow", false), nullptr);

    desktop::SdlRenderer renderer(sdl, nullptr);
    float played = 0;
    for (float at : {1.0f, 3.0f, 6.0f, 11.4f}) {
        vine->update(at - played);
        played = at;
        eng::DrawList list;
        director.draw(list);
        renderer.render(list);
        std::string file = ::testing::TempDir() + "vine-grow-" + std::to_string(int(at * 10)) + ".png";
        std::string error;
        ASSERT_TRUE(desktop::saveRendererPng(sdl, file, error)) << error;
        std::printf("drawn: %s\n", file.c_str());

        // Painted pixels: inside the pose's own box (a little slack for edges), and enough of them.
        eng::Rect box;
        ASSERT_TRUE(vine->skeleton().bounds(box));
        int inside = 0, outside = 0;
        for (int py = 0; py < 480; py += 2)
            for (int px = 0; px < 854; px += 2) {
                if (pixelAt(float(px), float(480 - py)) == 0) continue;
                float x = (float(px) - 427) / scale, y = (float(480 - py) - 20) / scale;
                bool in = x >= box.minX() - 8 && x <= box.maxX() + 8 && y >= box.minY() - 8 && y <= box.maxY() + 8;
                (in ? inside : outside)++;
            }
        EXPECT_EQ(outside, 0) << "at " << at << " s";
        EXPECT_GT(inside, 50) << "at " << at << " s";
        if (at > 10) EXPECT_GT(box.size.height, 700) << "grown to its full height";
    }
}
