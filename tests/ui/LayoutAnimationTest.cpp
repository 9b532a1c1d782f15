/*
 * Plays keyframe clips on a small layout built from JSON text and checks how the widgets look
 * after a known number of frames. The fixture loads the tree and adds it to the scene, which a
 * playing clip needs in order to advance with tick(). The tests then read position, opacity,
 * rotation, scale and visibility straight from the widgets. The last test needs neither scene nor
 * widgets: it calls the sampling function on a track of two keys.
 */
#include "UiTestSupport.h"

#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"

using namespace eng;

namespace {
// A strip that slides up 120 px and fades in over 12 frames, then shows a badge at frame 6.
const char* kAnimated = R"({"root": {"type": "Panel", "name": "pack", "size": [854, 480], "children": [
  {"type": "Panel", "name": "Panel_strip", "position": [427, 100], "size": [600, 80]},
  {"type": "ImageView", "name": "Image_badge", "visible": false}]},
 "animations": [
  {"name": "Animation0", "length": 12, "tracks": [
    {"widget": "Panel_strip", "property": "position", "keys": [{"frame": 0, "value": [427, 100]}, {"frame": 12, "value": [427, 220]}]},
    {"widget": "Panel_strip", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 6, "value": 255}]},
    {"widget": "Panel_strip", "property": "rotation", "keys": [{"frame": 0, "value": 0, "ease": "step"}, {"frame": 12, "value": 90}]},
    {"widget": "Image_badge", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 6, "value": true}]}]},
  {"name": "Animation1", "length": 4, "tracks": [
    {"widget": "Panel_strip", "property": "scale", "keys": [{"frame": 0, "value": 1}, {"frame": 4, "value": [2, 0.5]}]}]}]})";
} // namespace

class LayoutAnimationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // loadFromString returns null on failure, so the assertion has to come before addChild and
        // the lookups. A fatal failure here also keeps the test body from running with null
        // pointers.
        root = LayoutReader::get().loadFromString(kAnimated, "animated");
        ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
        scene->addChild(root);
        strip = root->seekWidgetByName("Panel_strip");
        badge = root->seekWidgetByName("Image_badge");
    }
    Widget* root = nullptr;
    Widget* strip = nullptr;
    Widget* badge = nullptr;
};

TEST_F(LayoutAnimationTest, KeyframeValuesAtKnownFrames) {
    ASSERT_TRUE(root->playAnimation("Animation0", false));
    // Worked from the keys: at frame 3 the strip is at 100 + 120 * 3/12 = 130 and its opacity is
    // 255 * 3/6 = 127.5, hence the tolerance of 1 below. Opacity holds 255 after its last key at
    // frame 6. Rotation has a step key, so it stays 0 until frame 12 and then jumps to 90.
    struct Expect { int frame; float y; int opacity; bool badge; float rotation; } table[] = {
        {0, 100, 0, false, 0}, {3, 130, 128, false, 0}, {6, 160, 255, true, 0}, {9, 190, 255, true, 0}, {12, 220, 255, true, 90},
    };
    int at = 0;
    for (const Expect& e : table) {
        // The clip runs on from row to row, so only the difference is ticked. The first row ticks
        // 0 frames and sees what playAnimation itself applied.
        tick(e.frame - at);
        at = e.frame;
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_NEAR(strip->positionY(), e.y, 0.01f);
        EXPECT_NEAR(strip->opacity(), e.opacity, 1);
        EXPECT_EQ(badge->isVisible(), e.badge);
        EXPECT_NEAR(strip->rotation(), e.rotation, 0.01f);
    }
    EXPECT_FALSE(root->layoutAnimation()->isPlaying()) << "a clip that does not loop stops at its end";
    tick(5);
    EXPECT_NEAR(strip->positionY(), 220, 0.01f) << "and holds its last frame";
}

TEST_F(LayoutAnimationTest, ALoopingClipStartsOverAndAnotherClipTakesOver) {
    ASSERT_TRUE(root->playAnimation("Animation1", true));
    // Frame 2 is halfway. The first key's single number 1 stands for both axes, so x goes from 1
    // to 2 and gives 1.5, and y goes from 1 to 0.5 and gives 0.75.
    tick(2);
    EXPECT_NEAR(strip->scaleX(), 1.5f, 1e-3);
    EXPECT_NEAR(strip->scaleY(), 0.75f, 1e-3);
    tick(4);  // frame 6 of a 4-frame loop is frame 2 again
    EXPECT_NEAR(strip->scaleX(), 1.5f, 1e-3);
    EXPECT_TRUE(root->layoutAnimation()->isPlaying());

    ASSERT_TRUE(root->playAnimation("Animation0", false));
    EXPECT_NEAR(strip->positionY(), 100, 0.01f) << "the first frame applies at once";
    EXPECT_EQ(root->layoutAnimation()->currentAnimation(), "Animation0");
}

TEST_F(LayoutAnimationTest, UnknownClipIsRefused) {
    EXPECT_FALSE(root->playAnimation("Animation7", false));
    EXPECT_EQ(root->layoutAnimation()->animationNames(), (std::vector<std::string>{"Animation0", "Animation1"}));
}

TEST_F(LayoutAnimationTest, NothingMovesWhileTheLayoutIsOffScreen) {
    root->removeFromParent(false);
    root->retain();
    ASSERT_TRUE(root->playAnimation("Animation0", false));
    tick(6);
    EXPECT_NEAR(strip->positionY(), 100, 0.01f);
    scene->addChild(root);
    root->release();
    // Six frames from the start give 160. Had the six ticks spent outside the scene counted as
    // well, the clip would be at frame 12 and the strip at 220.
    tick(6);
    EXPECT_NEAR(strip->positionY(), 160, 0.01f);
}

TEST(LayoutAnimationSample, EasesBetweenKeys) {
    AnimationTrack track;
    track.property = AnimatedProperty::Rotation;
    Keyframe a, b;
    a.frame = 10;
    a.value[0] = 0;
    b.frame = 20;
    b.value[0] = 100;
    // Frames 5 and 25 lie outside the keys and take the nearest key's value. Frame 15 is t = 0.5,
    // where In gives t * t = 0.25 and Out gives 0.75. InOut at frame 12 is t = 0.2, and 2 * t * t
    // = 0.08 makes 8. Step holds the first value right up to the next key.
    struct Case { KeyEase ease; float frame; float value; } cases[] = {
        {KeyEase::Linear, 5, 0}, {KeyEase::Linear, 15, 50}, {KeyEase::Linear, 25, 100},
        {KeyEase::In, 15, 25}, {KeyEase::Out, 15, 75}, {KeyEase::InOut, 12, 8}, {KeyEase::Step, 19.9f, 0},
    };
    for (const Case& c : cases) {
        // The ease of the earlier key shapes the stretch up to the next one. It must be set before
        // the next line, because track.keys holds copies of a and b.
        a.ease = c.ease;
        track.keys = {a, b};
        // No case expects -1, so a sample that writes nothing fails.
        float out[2] = {-1, -1};
        LayoutAnimation::sample(track, c.frame, out);
        EXPECT_NEAR(out[0], c.value, 1e-3) << "ease " << int(c.ease) << " at frame " << c.frame;
    }
}
