// The game played from the title into a battle and back with keys alone, on the keyboard and on
// the gamepad, as a player without a mouse would; and the back key on every screen of the hub.
#include "engine/scene/Director.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/QuitLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "game/data/GameProgress.h"
#include "game/menu/MountLayer.h"
#include "game/menu/OutScene.h"
#include "game/player/ResultLayer.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace game;

namespace {

// One way of holding the controls: the key names the front end posts for them.
struct Controls {
    const char* name;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* press;  // in the menus
    const char* back;
    const char* fire;   // in the battle
};
const Controls kKeyboard{"keyboard", "up", "down", "left", "right", "return", "escape", "j"};
void PrintTo(const Controls& c, std::ostream* out) { *out << c.name; }
const Controls kGamepad{"gamepad", "pad-up", "pad-down", "pad-left", "pad-right", "pad-a", "pad-b", "pad-a"};

constexpr int kPopIn = 30;  // frames for a popup to grow to its size

class MenusByKeys : public ::testing::TestWithParam<Controls> {
protected:
    const Controls& keys() const { return GetParam(); }
    void press(const char* key) { game.pressKey(key); }
    void hold(const char* key, bool down) {
        eng::Director::get().postKey(key, down);
        game.step();
    }
    std::string focused() const {
        eng::Widget* w = eng::Director::get().focus().focused();
        return w ? w->name() : std::string("<none>");
    }
    Global* g() const { return Singleton<Global>::instance(); }
    template <class T>
    bool shown() const {
        for (const auto& child : game.scene()->children())
            if (dynamic_cast<T*>(child.get())) return true;
        return false;
    }
    // Presses `key` every half second until `done`, for at most `seconds`.
    bool pressUntil(const char* key, const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * 2 && !done(); ++i) {
            press(key);
            game.step(29);
        }
        return done();
    }
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game.step();
        return done();
    }

    apptest::RecordingHost host;
    harness::GameHarness game;
};

TEST_P(MenusByKeys, FromTheTitleThroughTheHubIntoABattleAWinAndBack) {
    ASSERT_TRUE(game.boot());
    // A soldier who outlasts level 1 whatever its balance: this is about the keys.
    s_RoleHpMax = 100000;
    EXPECT_EQ(focused(), "menuStar");
    press(keys().press);
    ASSERT_TRUE(stepUntil([&] { return game.sceneName() == "OutScene"; }, 120)) << "the title leads to the hub";

    // The story intro runs by itself; the tutorial is read a line a press and sets off for the
    // first battle; the loading screen's start is pressed too.
    ASSERT_TRUE(pressUntil(keys().press, [&] { return game.sceneName() == "InScene"; }, 60));
    EXPECT_EQ(s_FirstHelp, 1) << "the tutorial was read to its end";
    // The opening talk, a line a press.
    ASSERT_TRUE(pressUntil(keys().press, [&] { return !shown<TalkLayer>() && GAME_PAUSE == 0; }, 60));

    // Right and fire held; a press now and then reads whatever talk comes (the gamepad's fire is
    // its press: let go and pressed again).
    hold(keys().right, true);
    hold(keys().fire, true);
    bool won = false;
    for (int i = 0; i < 2 * 240; ++i) {
        game.step(29);
        ASSERT_EQ(g()->deadLayer, nullptr) << "the soldier died walking right and firing";
        if ((won = g()->resultLayer != nullptr)) break;
        if (std::string(keys().fire) == keys().press) {
            hold(keys().fire, false);
            hold(keys().fire, true);
        } else {
            press(keys().press);
        }
    }
    ASSERT_TRUE(won) << "level 1 was not won in four minutes";
    hold(keys().right, false);
    hold(keys().fire, false);
    EXPECT_EQ(CGameLayer::current()->outcome, "won");

    game.step(kPopIn);
    EXPECT_EQ(focused(), "Button_close") << "the result starts on its way on";
    press(keys().press);
    ASSERT_TRUE(stepUntil([&] { return game.sceneName() == "OutScene"; }, 120)) << "and back to the hub";
    EXPECT_EQ(g()->outScene->page(), OutScene::kPageHouse);
    EXPECT_EQ(s_LevelList[0], 2) << "level 1 is cleared";
    EXPECT_EQ(s_LevelSave, 2);
    game.step(kPopIn);
    // The house, or the day's reward it opened by itself, has the focus on its main action.
    std::string start = focused();
    EXPECT_TRUE(start == "Button_ditu" || start == "Button_lingqu") << start;
    EXPECT_TRUE(host.quits.empty());
}

// Opens a screen of the hub as a player would with the mouse, then goes back by key.
struct BackCase {
    const char* what;
    std::function<bool(harness::GameHarness&)> open;
    std::function<bool(harness::GameHarness&)> isOpen;
};

TEST_P(MenusByKeys, BackClosesEachHubScreenAndNeverLeavesTheGame) {
    ASSERT_TRUE(game.boot());
    s_FirstHelp = 1;
    ASSERT_TRUE(game.tap("menuStar"));
    ASSERT_TRUE(stepUntil([&] { return game.sceneName() == "OutScene"; }, 120));
    game.step(kPopIn);
    if (game.findWidget("Button_lingqu")) {
        press(keys().back);  // the day's reward, opened by itself
        game.step();
    }
    auto popup = [](const std::string& popupClass) {
        return [popupClass](harness::GameHarness& h) {
            for (const auto& child : h.scene()->children())
                if (child->className() == popupClass) return true;
            return false;
        };
    };
    auto page = [](int p) {
        return [p](harness::GameHarness&) { return Singleton<Global>::instance()->outScene->page() == p; };
    };
    const BackCase cases[] = {
        {"the day's reward", [](auto& h) { return h.tap("Button_Ever"); }, popup("EverDayLayer")},
        {"the settings", [](auto& h) { return h.tap("Button_set"); }, popup("MountLayer")},
        {"the supply shop", [](auto& h) { return h.tap("Button_23_0_0"); }, popup("LifeLayer")},
        {"the backpack", [](auto& h) { return h.tap("Button_Equl"); }, popup("HugDjLayer")},
        {"the level map", [](auto& h) { return h.tap("Button_ditu"); }, page(OutScene::kPageLevelMap)},
        {"the gun shop", [](auto& h) { return h.tap("Button_1"); }, page(OutScene::kPageGunShop)},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.open(game));
        game.step(kPopIn);
        ASSERT_TRUE(c.isOpen(game));
        press(keys().back);
        game.step();
        EXPECT_FALSE(c.isOpen(game)) << "back closes it";
        EXPECT_EQ(g()->outScene->page(), OutScene::kPageHouse) << "and leaves the house showing";
        EXPECT_FALSE(shown<QuitLayer>());
    }
    // A gun's card over the shop closes first, then the shop goes back to the house.
    ASSERT_TRUE(game.tap("Button_1"));
    game.step();
    ASSERT_TRUE(game.tap("Button_3"));
    game.step(kPopIn);
    ASSERT_TRUE(popup("TostGunLayer")(game));
    press(keys().back);
    game.step();
    EXPECT_FALSE(popup("TostGunLayer")(game));
    EXPECT_EQ(g()->outScene->page(), OutScene::kPageGunShop);
    press(keys().back);
    EXPECT_EQ(g()->outScene->page(), OutScene::kPageHouse);

    // In the house back asks; back again stays.
    press(keys().back);
    game.step(kPopIn);
    ASSERT_TRUE(shown<QuitLayer>());
    EXPECT_EQ(focused(), "Button_stay") << "staying is the first choice";
    press(keys().back);
    game.step();
    EXPECT_FALSE(shown<QuitLayer>());
    EXPECT_TRUE(host.quits.empty()) << "nothing on the way left the game";
    EXPECT_EQ(game.sceneName(), "OutScene");
}

TEST_P(MenusByKeys, TheSettingsAreReachedAndChangedByKeysAndKeptForTheNextLaunch) {
    ASSERT_TRUE(game.boot());
    game.step(kPopIn);
    press(keys().up);
    EXPECT_EQ(focused(), "Button_set") << "up from the title's start";
    press(keys().press);
    game.step(kPopIn);
    ASSERT_TRUE(shown<MountLayer>());
    EXPECT_EQ(focused(), "Button_exit");
    // Up to the row of switches, along it, pressing each: music, sound, joystick.
    press(keys().up);
    press(keys().left);
    press(keys().left);
    EXPECT_EQ(focused(), "Button_music");
    press(keys().press);
    press(keys().right);
    press(keys().press);
    press(keys().right);
    press(keys().press);
    EXPECT_EQ(MOUNT_MUSIC, 0);
    EXPECT_EQ(MOUNT_SOUND, 0);
    EXPECT_EQ(MOUNT_Touch, 0);
    press(keys().back);
    game.step();
    EXPECT_FALSE(shown<MountLayer>());

    ASSERT_TRUE(game.restart());
    EXPECT_EQ(MOUNT_MUSIC, 0) << "kept across the launch";
    EXPECT_EQ(MOUNT_SOUND, 0);
    EXPECT_EQ(MOUNT_Touch, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, MenusByKeys, ::testing::Values(kKeyboard, kGamepad),
                         [](const ::testing::TestParamInfo<Controls>& info) { return std::string(info.param.name); });

} // namespace
