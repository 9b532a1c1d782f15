/*
 * Checks how a percentage becomes a filled rectangle and how that rectangle limits what is drawn.
 * The first two tests read filledRect() without a scene; the last puts a bar in the scene and
 * measures the vertices in the draw list.
 */
#include "UiTestSupport.h"

#include "engine/ui/LoadingBar.h"

#include <cmath>

using namespace eng;

TEST_F(UiTest, LoadingBarPercentIsKeptWithinZeroAndAHundred) {
    LoadingBar* bar = LoadingBar::create();
    bar->setContentSize({200, 20});
    // The bar is 200 wide, so each percent fills 2. NAN needs its own case because it compares
    // false with everything: a plain clamp would let it through and the width would be NaN as
    // well.
    struct Case { float set, kept, filled; } cases[] = {
        {0, 0, 0}, {1, 1, 2}, {50, 50, 100}, {100, 100, 200}, {150, 100, 200}, {-20, 0, 0}, {NAN, 0, 0},
    };
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->percent(), c.kept) << "set " << c.set;
        EXPECT_FLOAT_EQ(bar->filledRect().size.width, c.filled) << "set " << c.set;
    }
}

TEST_F(UiTest, LoadingBarFillsFromItsStartingEdge) {
    LoadingBar* bar = LoadingBar::create();
    bar->setContentSize({200, 20});
    bar->setPercent(25);
    EXPECT_EQ(bar->filledRect(), Rect(0, 0, 50, 20));
    bar->setDirection(LoadingBarDirection::RightToLeft);
    // A quarter of 200 is 50, measured from the right edge, so the rectangle starts at 200 - 50 =
    // 150.
    EXPECT_EQ(bar->filledRect(), Rect(150, 0, 50, 20));
}

TEST_F(UiTest, LoadingBarDrawsOnlyTheFilledPartOfItsPicture) {
    LoadingBar* bar = LoadingBar::create(PictureSource::file("ui/bar_accent.png"), 40);
    bar->setContentSize({300, 20});
    // With the anchor in the corner, the position is the bar's left edge, so the drawn part must
    // run from x = 100 to 100 + 120 = 220.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 50);
    scene->addChild(bar);
    DrawList list;
    Director::get().draw(list);
    ASSERT_FALSE(list.commands().empty());
    float minX = 1e9f, maxX = -1e9f, maxU = 0;
    for (const DrawCommand& c : list.commands())
        for (const Vertex& v : c.quad) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            maxU = std::max(maxU, v.u);
        }
    EXPECT_NEAR(minX, 100, 1e-3);
    EXPECT_NEAR(maxX, 100 + 0.4f * 300, 1e-3);
    EXPECT_LT(maxU, 1.0f) << "the empty part of the picture is not drawn";

    bar->setPercent(0);
    // A fresh list, so that the commands of the first draw do not count.
    DrawList empty;
    Director::get().draw(empty);
    EXPECT_TRUE(empty.commands().empty());
}
