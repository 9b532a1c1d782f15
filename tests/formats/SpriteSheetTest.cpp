/*
 * Checks how sprite sheets become named frames in the director's frame cache, and how sprites and
 * animations take them from there. The tests load a sheet, then look frames up by name; one name
 * gives the same frame object each time, so pointers can be compared. Two sheet formats go through
 * one parameterised test with the same expected values. The checks that end with a cache size of 0
 * depend on the cache being empty when the test starts.
 */
#include "FormatsFixture.h"

#include "engine/formats/SpriteSheet.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

namespace {

eng::SpriteFrameCache& cache() { return eng::Director::get().spriteFrameCache(); }

} // namespace

// The parameter is the sheet's file name. A class of its own is needed because one suite cannot
// mix TEST_P with the TEST_F tests that use FormatsTest directly.
class SheetFormats : public FormatsTest, public ::testing::WithParamInterface<const char*> {};

// Both formats describe the same page: a plain frame and a rotated, trimmed one.
TEST_P(SheetFormats, RotatedTrimmedFrameKeepsRectOffsetAndSourceSize) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(GetParam()));
    eng::SpriteFrame* turned = cache().getSpriteFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    // Width and height are those of the upright picture, 30 x 20, although the turned region
    // covers 20 x 30 on the page.
    EXPECT_EQ(turned->rect(), eng::Rect(40, 2, 30, 20));
    EXPECT_TRUE(turned->rotated());
    EXPECT_EQ(turned->offset(), eng::Vec2(2, -3));
    EXPECT_EQ(turned->originalSize(), eng::Size(40, 30));
    ASSERT_NE(turned->texture(), nullptr);
    EXPECT_EQ(turned->texture()->name(), "sheet.png");
    EXPECT_EQ(turned->texture()->size(), eng::Size(128, 64));  // read from the PNG header

    eng::SpriteFrame* plain = cache().getSpriteFrame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->rotated());
    EXPECT_EQ(plain->rect(), eng::Rect(0, 0, 32, 32));
}

// Runs the test above once per file; without this line its body would not run for either sheet.
INSTANTIATE_TEST_SUITE_P(Formats, SheetFormats, ::testing::Values("sheet_v2.plist", "sheet_v3.plist"));

TEST_F(FormatsTest, RotatedFrameDrawsItsUprightPictureFromTheTurnedRegion) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_v2.plist"));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the untrimmed size, so trimming a picture does not change how it is laid
    // out or anchored.
    EXPECT_EQ(sprite->contentSize(), eng::Size(40, 30));
    sprite->setPosition(100, 100);
    eng::DrawList list;
    // Visited directly with a default RenderState, so the corners come from the sprite's own
    // position and frame alone.
    sprite->visit(list, eng::RenderState{});
    ASSERT_EQ(list.size(), 1u);
    const eng::DrawCommand& cmd = list.commands()[0];

    // The region on the page is 20 wide and 30 tall at (40, 2) of 128 x 64; the picture's bottom
    // edge runs down the region's left side.
    const float left = 40 / 128.f, right = 60 / 128.f, top = 2 / 64.f, bottom = 32 / 64.f;
    // Corners run from the picture's bottom left to bottom right, top right and top left. The
    // first two are the bottom edge, which lies on the page between (left, top) and (left,
    // bottom).
    const float expectedUV[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
    // Trimmed 30 x 20 inside 40 x 30, centre moved by (2, -3); anchor in the middle at (100, 100).
    const float expectedXY[4][2] = {{87, 87}, {117, 87}, {117, 107}, {87, 107}};
    // The expected x runs from 100 + 2 - 15 = 87 to 117, and y from 100 - 3 - 10 = 87 to 107.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(cmd.quad[i].u, expectedUV[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(cmd.quad[i].v, expectedUV[i][1]) << "corner " << i;
        EXPECT_FLOAT_EQ(cmd.quad[i].x, expectedXY[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(cmd.quad[i].y, expectedXY[i][1]) << "corner " << i;
    }
}

TEST_F(FormatsTest, FormatThreeAddsAliasesAndPrefersTheRealTextureName) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_v3.plist"));
    // An alias is a second name for the same frame object, not a copy of it.
    EXPECT_EQ(cache().getSpriteFrame("plain_copy.png"), cache().getSpriteFrame("plain.png"));
    cache().removeSpriteFramesFromFile("sheet_v3.plist");
    EXPECT_EQ(cache().getSpriteFrame("plain_copy.png"), nullptr);
    // An alias left behind when its sheet is removed would be counted here.
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(FormatsTest, BrokenSheetsAddNothingAndSaySo) {
    const char* broken[] = {"truncated.plist", "absent.plist"};
    for (const char* name : broken) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(name)) << name;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
    }
    // Neither file left part of a sheet behind. This has to be checked before the next sheet,
    // which does add a frame.
    EXPECT_EQ(cache().size(), 0u);

    // A frame past the page's edge is left out and said; the rest of the sheet still loads.
    testing::internal::CaptureStderr();
    // False means here that the sheet was not taken whole, not that nothing was added, as the
    // look-up of inside.png shows.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheet_outside.plist"));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"beyond.png\" reaches outside its 128 x 64 texture"), std::string::npos) << said;
    EXPECT_NE(cache().getSpriteFrame("inside.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrame("beyond.png"), nullptr);
}

TEST_F(FormatsTest, FrameAnimationTakesNumberedFramesInOrder) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_v2.plist"));
    eng::Animation* up = eng::createFrameAnimation("run", 1, 3, 0.1f);
    ASSERT_NE(up, nullptr);
    ASSERT_EQ(up->frames().size(), 3u);
    EXPECT_EQ(up->frames()[0].get(), cache().getSpriteFrame("run1.png"));
    EXPECT_EQ(up->frames()[2].get(), cache().getSpriteFrame("run3.png"));
    EXPECT_FLOAT_EQ(up->duration(), 0.3f);

    // A first number above the last counts down, so this plays run3, then run2.
    eng::Animation* down = eng::createFrameAnimation("run", 3, 2, 0.1f);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->frames()[0].get(), cache().getSpriteFrame("run3.png"));

    testing::internal::CaptureStderr();
    // One missing frame, run4, refuses the whole animation, whereas numberedFrames leaves out the
    // numbers it cannot find.
    EXPECT_EQ(eng::createFrameAnimation("run", 1, 4, 0.1f), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("run4.png"), std::string::npos);
}

TEST_F(FormatsTest, NumberedFramesAreOneSharedListUntilTheFramesChange) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheet_v2.plist"));
    auto run = cache().numberedFrames("run", 0, 4);  // run1-run3 are on the sheet, run0 and run4 not
    ASSERT_EQ(run->size(), 3u);
    EXPECT_EQ((*run)[0].get(), cache().getSpriteFrame("run1.png"));
    EXPECT_EQ((*run)[2].get(), cache().getSpriteFrame("run3.png"));
    // Compares the pointers, not the contents: an equal but newly built list would fail.
    EXPECT_EQ(cache().numberedFrames("run", 0, 4), run) << "asked again: the same list";
    EXPECT_NE(cache().numberedFrames("run", 1, 2), run) << "another span is another list";
    EXPECT_EQ(cache().numberedFrames("run", 1, 2)->size(), 2u);

    eng::Animation* a = eng::Animation::create(run, 0.1f);
    EXPECT_FLOAT_EQ(a->duration(), 0.3f);
    EXPECT_EQ(&a->frames(), run.get()) << "the animation plays the shared list, not a copy";

    // A frame added (or a sheet taken away) is seen by the next look-up; animations already made keep theirs.
    cache().addSpriteFrame("run4.png", cache().getSpriteFrame("run1.png"));
    auto grown = cache().numberedFrames("run", 0, 4);
    // Now run1 to run4 are found. The list handed out before must not grow in place, or the
    // animation playing it would change length as well.
    EXPECT_EQ(grown->size(), 4u);
    EXPECT_EQ(a->frames().size(), 3u);
    cache().removeSpriteFramesFromFile("sheet_v2.plist");
    // run4.png shares its frame object with run1.png but was added under its own name, so removing
    // the sheet does not take it away.
    EXPECT_EQ(cache().numberedFrames("run", 0, 4)->size(), 1u) << "only the frame added by hand is left";
}
