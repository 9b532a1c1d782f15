/*
 * Works the settings popup by tapping its buttons and checks the effect in the global settings, in
 * the overlays the popup shows and in the calls that reached a recording audio engine. The fixture
 * boots the game for each test, puts one popup over the title and keeps plain pointers to it and
 * to the engine, neither of which it owns. Some tests also restart the game, to prove that a
 * setting comes back from the save and not from memory.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/TouchableWidgets.h"
#include "game/app/FullScreen.h"
#include "game/app/GameHelpers.h"
#include "game/data/GameProgress.h"
#include "game/menu/MountLayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game::MountLayer;

// The settings popup over the title, with an audio engine that writes down what it was told.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<eng::RecordingAudioEngine>();
        // Taken before the move below, which leaves `recording` empty; the Director owns the
        // engine from then on.
        audio = recording.get();
        // The engine has to be in place before the boot, because the title starts its music there
        // and the check below reads that from the recorder.
        eng::Director::get().setAudio(std::move(recording));
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(audio->musicPlaying) << "the title starts its music";
        popup = MountLayer::create();
        ASSERT_NE(popup, nullptr);
        game.scene()->addChild(popup, 10);
        game.step();
    }
    // The Director outlives the test, so the recorder is swapped out here; `audio` must not be
    // used after this. GoogleTest runs this even when SetUp fails.
    void TearDown() override { eng::Director::get().setAudio(std::make_unique<eng::NullAudioEngine>()); }

    // Looks at the scene's direct children only, so a popup nested inside another layer would not
    // count.
    bool open() const {
        for (const auto& child : game.scene()->children())
            if (dynamic_cast<MountLayer*>(child.get())) return true;
        return false;
    }

    harness::GameHarness game;
    eng::RecordingAudioEngine* audio = nullptr;
    MountLayer* popup = nullptr;
};

TEST_F(SettingsTest, OpensShowingBothSettingsOn) {
    EXPECT_FALSE(popup->musicOffOverlay()->isVisible()) << "a new player's music is on";
    EXPECT_TRUE(popup->floatingOverlay()->isVisible()) << "and the joystick floats";
}

TEST_F(SettingsTest, TheMusicSwitchPausesAndResumesTheMusicAtOnce) {
    ASSERT_TRUE(game.tap("Button_music"));
    EXPECT_EQ(game::MOUNT_MUSIC, 0);
    EXPECT_FALSE(audio->musicPlaying);
    EXPECT_TRUE(popup->musicOffOverlay()->isVisible());
    // The overlay now lies over the button and takes the next tap.
    ASSERT_TRUE(game.tap("Button_music_0"));
    EXPECT_EQ(game::MOUNT_MUSIC, 1);
    EXPECT_TRUE(audio->musicPlaying);
    EXPECT_FALSE(popup->musicOffOverlay()->isVisible());
    // Guards the next line: with fewer than two calls, the unsigned `size() - 2` would wrap round
    // to a huge index.
    ASSERT_GE(audio->calls.size(), 2u);
    EXPECT_EQ(audio->calls[audio->calls.size() - 2].what, "pauseMusic");
    EXPECT_EQ(audio->calls.back().what, "resumeMusic");
}

TEST_F(SettingsTest, MusicAndSoundSwitchApart) {
    ASSERT_TRUE(game.tap("Button_music"));
    // Effects may have played before this point, so the checks compare against this count and not
    // against a fixed number.
    std::size_t before = audio->effectsPlayed().size();
    EXPECT_NE(game::gSoundCreat("sod_ball"), 0) << "music off, the sounds still play";
    EXPECT_EQ(audio->effectsPlayed().size(), before + 1);
    ASSERT_TRUE(game.tap("Button_sound"));
    EXPECT_EQ(game::MOUNT_SOUND, 0);
    EXPECT_EQ(game::gSoundCreat("sod_ball"), 0);
    // Still one more than before: the refused sound never reached the engine.
    EXPECT_EQ(audio->effectsPlayed().size(), before + 1);
    EXPECT_FALSE(audio->musicPlaying);
    ASSERT_TRUE(game.tap("Button_sound_0"));
    EXPECT_EQ(game::MOUNT_SOUND, 1);
    EXPECT_FALSE(audio->musicPlaying) << "sound back on leaves the music off";
}

TEST_F(SettingsTest, TheSettingsAreKeptForTheNextLaunch) {
    ASSERT_TRUE(game.tap("Button_music"));
    ASSERT_TRUE(game.tap("Button_sound"));
    // The floating overlay shows while the mode is 1, so this tap turns it to 0. The music overlay
    // works the other way round and shows at 0.
    ASSERT_TRUE(game.tap("Button_touch_0"));
    ASSERT_TRUE(game.tap("Button_exit"));
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(game::MOUNT_MUSIC, 0);
    EXPECT_EQ(game::MOUNT_SOUND, 0);
    EXPECT_EQ(game::MOUNT_Touch, 0);
    EXPECT_FALSE(audio->musicPlaying) << "music kept off does not start with the title";

    MountLayer* again = MountLayer::create();
    ASSERT_NE(again, nullptr);
    game.scene()->addChild(again, 10);
    game.step();
    EXPECT_TRUE(again->musicOffOverlay()->isVisible());
    EXPECT_FALSE(again->floatingOverlay()->isVisible());
    ASSERT_TRUE(game.tap("Button_music_0"));
    EXPECT_TRUE(audio->musicPlaying) << "switched on, the music starts though it never played";
}

TEST_F(SettingsTest, FullScreenIsOfferedWhereTheWindowCanSwitchAndKept) {
    EXPECT_EQ(eng::findTouchableWidget(game.scene(), "Button_full_0"), nullptr) << "no switch here: no button";
    EXPECT_EQ(eng::findTouchableWidget(game.scene(), "Button_full"), nullptr);
    std::vector<bool> asked;
    game::setFullScreenSwitch([&](bool full) { asked.push_back(full); });
    MountLayer* withSwitch = MountLayer::create();
    ASSERT_NE(withSwitch, nullptr);
    // Made after the switch is set, and placed at 20 so that it lies above the fixture's popup at
    // 10.
    game.scene()->addChild(withSwitch, 20);
    game.step();
    ASSERT_TRUE(game.tap("Button_full_0")) << "windowed: the button shows full screen off";
    EXPECT_EQ(game::MOUNT_FullScreen, 1);
    EXPECT_EQ(asked, std::vector<bool>{true});
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(game::MOUNT_FullScreen, 1);
    game::applyFullScreen();  // as the desktop does once the save is read
    // Two requests in all: one from the tap, one from applying the saved setting.
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    // The switch holds `asked` by reference, and that vector ends with this test, so the switch
    // must go first.
    game::setFullScreenSwitch(nullptr);
}

TEST_F(SettingsTest, TheJoystickSwitchFlipsTheModeBothWays) {
    ASSERT_TRUE(game.tap("Button_touch_0"));  // the floating overlay lies on top while it shows
    EXPECT_EQ(game::MOUNT_Touch, 0);
    EXPECT_FALSE(popup->floatingOverlay()->isVisible());
    ASSERT_TRUE(game.tap("Button_touch"));
    EXPECT_EQ(game::MOUNT_Touch, 1);
    EXPECT_TRUE(popup->floatingOverlay()->isVisible());
}

TEST_F(SettingsTest, ExitClosesThePopupAndKeepsTheSettings) {
    ASSERT_TRUE(game.tap("Button_touch_0"));
    ASSERT_TRUE(game.tap("Button_exit"));
    game.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(game::MOUNT_Touch, 0);
    // Opened again, it shows what was chosen.
    MountLayer* again = MountLayer::create();
    ASSERT_NE(again, nullptr);
    // This popup is never added to the scene, so its overlay must already be right when create()
    // returns.
    EXPECT_FALSE(again->floatingOverlay()->isVisible());
}

} // namespace
