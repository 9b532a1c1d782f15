#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/app/GameHelpers.h"
#include "game/app/PopupHelpers.h"
#include "game/data/GameProgress.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(ShortText, FormatsIntoItsOwnBuffer) {
    game::ShortText text;
    EXPECT_STREQ(text("dj_%d.xml", 7), "dj_7.xml");
    EXPECT_STREQ(text("Zom/%s", "menu.csb"), "Zom/menu.csb");
    EXPECT_STREQ(text("%d"), "%d");  // a format without arguments is taken as text
    const char* first = text("Label_%d", 1);
    text("Label_%d", 2);
    EXPECT_STREQ(first, "Label_2");  // one buffer: valid until the next call
    EXPECT_STREQ(game::joinPath("enemy", "boss01.atlas"), "enemy/boss01.atlas");
}

TEST(ShortText, ALongResultIsCutAtThirtyOneCharacters) {
    game::ShortText text;
    // The folder and slash take 4 characters, which leaves room for 27 of the 100: 4 + 27 = 31. In
    // the joinPath call the folder name alone uses up the limit, so the file name after it is
    // lost.
    std::string name(100, 'x');
    const char* out = text("Zom/%s", name.c_str());
    EXPECT_EQ(std::strlen(out), 31u);
    EXPECT_EQ(std::string(out), "Zom/" + std::string(27, 'x'));
    EXPECT_EQ(std::strlen(game::joinPath(name.c_str(), "a")), 31u);
}

TEST(Helpers, RectangleTestIncludesItsEdges) {
    struct Case {
        eng::Vec2 point;
        bool inside;
    };
    // The rectangle starts at (10, 20) and is 40 by 40, so it spans x 10 to 50 and y 20 to 60. The
    // first two points are opposite corners and count as inside; the last three each miss by a
    // little on one axis only.
    for (Case c : {Case{{10, 20}, true}, Case{{50, 60}, true}, Case{{30, 40}, true}, Case{{50.01f, 40}, false},
                   Case{{9.99f, 40}, false}, Case{{30, 60.5f}, false}}) {
        EXPECT_EQ(game::isCRece(10, 20, 40, 40, c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(Helpers, RandRangeTruncatesToTheClosedRange) {
    harness::GameHarness game{apptest::kContent, 42};
    game.seed(42);
    // One flag for each of 3, 4, 5 and 6, indexed by v - 3; the ASSERTs above the write keep the
    // index within the array. The fixed seed gives the same 400 draws on each run, so the demand
    // that all four values turn up cannot fail by chance.
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int v = int(game::randRange(3, 6));
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seen[v - 3] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    game.seed(42);
    float a = game::randRange(0, 100);
    game.seed(42);
    EXPECT_EQ(game::randRange(0, 100), a);  // the same seed replays
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        auto recording = std::make_unique<eng::RecordingAudioEngine>();
        audio = recording.get();
        eng::Director::get().setAudio(std::move(recording));
    }
    ~SoundTest() override {
        eng::Director::get().setAudio(std::make_unique<eng::NullAudioEngine>());
        game::MOUNT_MUSIC = 1;
        game::MOUNT_SOUND = 1;
    }
    eng::RecordingAudioEngine* audio;
};

TEST_F(SoundTest, EffectsAndMusicComeFromTheSoundFolder) {
    EXPECT_GT(game::gSoundCreat("sod_ball"), 0);
    game::gMusicCreat("loop_bgm.mp3");
    ASSERT_EQ(audio->calls.size(), 2u);
    EXPECT_EQ(audio->calls[0].what, "effect");
    EXPECT_EQ(audio->calls[0].path, "sod/sod_ball.mp3");
    EXPECT_FALSE(audio->calls[0].loop);
    EXPECT_EQ(audio->calls[1].what, "music");
    EXPECT_EQ(audio->calls[1].path, "sod/loop_bgm.mp3");
    EXPECT_TRUE(audio->calls[1].loop);
}

TEST_F(SoundTest, WithTheSoundOffNothingReachesTheAudioEngine) {
    game::gMusicCreat("loop_bgm.mp3");
    game::MOUNT_MUSIC = 0;
    game::MOUNT_SOUND = 0;
    EXPECT_EQ(game::gSoundCreat("sod_ball"), 0);
    game::gMusicCreat("other.mp3");
    ASSERT_EQ(audio->calls.size(), 1u);
    EXPECT_TRUE(audio->isMusicPlaying());  // music already playing is not stopped
}

TEST_F(SoundTest, TheTitlePlaysItsMusic) {
    // The fixture's constructor has already installed the recorder by now, so music started during
    // boot is recorded too.
    harness::GameHarness game{apptest::kContent};
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(audio->music, "sod/loop_bgm.mp3");
}

TEST(PopupContainer, PopsInFromNothing) {
    harness::GameHarness game{apptest::kContent};
    ASSERT_TRUE(game.boot());
    eng::Node* container = game::setActLayer();
    game.scene()->addChild(container);
    EXPECT_EQ(container->position(), eng::Vec2(427, 240));
    EXPECT_EQ(container->anchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(container->scale(), 0.0f);
    game.step(12);  // 0.2 s: the overshoot
    EXPECT_NEAR(container->scale(), 1.1f, 0.01f);
    game.step(8);  // 0.33 s: the dip
    EXPECT_NEAR(container->scale(), 0.9f, 0.01f);
    // Frame 30 in all, half a second in: the scale must have settled at exactly 1, with no action
    // left running on the container.
    game.step(10);
    EXPECT_FLOAT_EQ(container->scale(), 1.0f);
    EXPECT_EQ(container->numberOfRunningActions(), 0u);
}

TEST(Layouts, ALayoutIsReadFromTheZomFolder) {
    harness::GameHarness game{apptest::kContent};
    eng::Widget* menu = game::widgeGUI("menu.csb");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->seekWidgetByName("menuStar"), nullptr);
    EXPECT_EQ(game::widgeGUI("nothing.csb"), nullptr);
}

} // namespace

namespace {

TEST(TextHelpers, LabelsWrapAtTheirWidthCentredFromTheTop) {
    // Ten characters at size 20 need roughly 200 across, far more than the 60 allowed, so one line
    // cannot hold them. The box height of 0 sets no limit on how far the label grows.
    harness::GameHarness game{apptest::kContent};
    eng::Label* label = game::Set_string("一二三四五六七八九十", 20, 60);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "一二三四五六七八九十");
    EXPECT_EQ(label->style().font, "Arial");
    EXPECT_EQ(label->style().size, 20);
    EXPECT_EQ(label->style().box, eng::Size(60, 0));
    EXPECT_EQ(label->style().align, eng::TextAlign::Center);
    EXPECT_EQ(label->style().valign, eng::TextVAlign::Top);
    EXPECT_GT(label->contentSize().height, 20) << "the text wraps onto several lines";
    EXPECT_EQ(game::setUTF("中文 text"), "中文 text");
}

TEST(TextHelpers, SpeechBubbleHoldsItsTextInside) {
    harness::GameHarness game{apptest::kContent};
    EXPECT_EQ(game::Set_spTalk("救命"), nullptr);  // no sheet with the bubble yet
    // A generated 220 by 100 picture serves as the bubble, registered under the frame name the
    // helper looks up. Its size fixes the numbers below: the label sits at half of it, (110, 50),
    // and wraps at its full width.
    eng::Texture* picture = eng::Texture::createText("bubble", eng::TextStyle(), eng::Size(220, 100));
    eng::Director::get().spriteFrameCache().addSpriteFrame("sp_talk.png", eng::SpriteFrame::create(picture));

    eng::Sprite* bubble = game::Set_spTalk("救命");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->anchorPoint(), eng::Vec2(0.5f, 0.1f));
    ASSERT_EQ(bubble->childCount(), 1u);
    auto* label = dynamic_cast<eng::Label*>(bubble->children()[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "救命");
    EXPECT_EQ(label->position(), eng::Vec2(110, 50));
    EXPECT_EQ(label->color(), (eng::Color3B{231, 115, 3}));
    EXPECT_EQ(label->style().size, 15);
    EXPECT_EQ(label->style().box.width, bubble->contentSize().width);
    // Taken out again so that the made-up frame does not stay in the director's cache.
    eng::Director::get().spriteFrameCache().removeSpriteFrame("sp_talk.png");
}

} // namespace
