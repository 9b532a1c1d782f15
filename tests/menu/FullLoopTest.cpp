#include "engine/ui/Text.h"
#include "game/app/LoadingLayer.h"
#include "game/app/GamePause.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/GunShopLayer.h"
#include "game/player/GameUILayer.h"
#include "game/player/JoystickLayer.h"
#include "game/player/ResultLayer.h"
#include "game/player/RoleNode.h"
#include "tests/menu/HubFixture.h"

namespace {

using menutest::HubTest;

class FullLoopTest : public HubTest {
protected:
    // From the house, by its buttons: the map, the main level, the loading screen's start.
    bool playMainLevel() {
        if (!tapIn(house(), "Button_ditu")) return false;
        if (!tapIn(hub()->levelMap(), "Button_sign0")) return false;
        game.step(5);
        // The gun shop has a "Button_5" too: the loading screen's is the one over everything.
        if (!tapIn(childOf<game::LoadingLayer>(game.scene()), "Button_5")) return false;
        game.step(50);
        return game.sceneName() == "InScene";
    }
    // Level 1 opens with a talk that holds the battle paused: a tap a line.
    bool clearTalk() {
        for (int i = 0; i < 40 && !game::openPopups().empty(); ++i) {
            if (!game.tap("Button_Talk")) game.step();
            game.step(10);
        }
        game.step(30);
        return game::openPopups().empty() && game::GAME_PAUSE == 0;
    }
    // Where the stick's centre is while a finger rests at `at`.
    eng::Vec2 stickCentreWhileHeld(eng::Vec2 at) {
        game::GameUILayer* hud = game::Singleton<game::Global>::instance()->gameUILayer;
        if (!hud || !hud->joystick()) return {-1, -1};
        eng::Director::get().postTouch(eng::TouchPhase::Began, 901, at);
        game.step();
        eng::Vec2 centre = hud->joystick()->centre();
        eng::Director::get().postTouch(eng::TouchPhase::Ended, 901, at);
        game.step();
        return centre;
    }
    std::string topBarText(const char* name) {
        auto* t = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(topBar(), name));
        return t ? t->string() : std::string("<none>");
    }
};

TEST_F(FullLoopTest, TitleHubLevelOneWonAndBackWithTheRewardAndLevelTwoOpen) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(playMainLevel());
    EXPECT_EQ(game::Game_LEVEL, 1);

    // The finish flag's work: the victory screen over the battle.
    game::ResultLayer* result = game::ResultLayer::createResul(game::ResultLayer::kVictory);
    ASSERT_NE(result, nullptr);
    game.scene()->addChild(result, 100);
    game.step(30);
    int reward = game::levelRecord(1)->tkmoney;
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(game.tap("Button_close"));
    game.step(51);
    ASSERT_EQ(game.sceneName(), "OutScene");
    EXPECT_EQ(hub()->page(), game::OutScene::kPageHouse);
    EXPECT_EQ(topBarText("Label_coins_n"), std::to_string(game::getBase(game::GameMoney)));
    EXPECT_GE(game::getBase(game::GameMoney), reward);
    EXPECT_EQ(game::s_LevelList[1], 1) << "level 2 is open";
    auto* number = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(hub()->levelMap(), "Label_lv"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->string(), "2");
    EXPECT_TRUE(game::openPopups().empty()) << "the daily reward opened only with the first house";

    // The map now starts level 2.
    ASSERT_TRUE(playMainLevel());
    EXPECT_EQ(game::Game_LEVEL, 2);
}

TEST_F(FullLoopTest, TheNextBattlesSoldierHoldsTheGunBoughtInTheShop) {
    constexpr int kUzi = 3;
    game::mountBase(game::GameMoney, game::x_Gun[kUzi].money);
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(tapIn(house(), "Button_1"));  // slot 0, the gun in hand at the start
    ASSERT_TRUE(tapIn(hub()->gunShop(), "Button_" + std::to_string(kUzi)));
    game.step(30);
    ASSERT_TRUE(game.tap("Button_38"));
    game.step(30);
    ASSERT_TRUE(game.tap("Button_yes"));  // the purchase asks first
    EXPECT_EQ(game::getBase(game::GameMoney), 0);
    ASSERT_EQ(game::s_RolePackList[0], kUzi);
    game.step(30);
    ASSERT_TRUE(game.tap("Button_27"));  // the toast that says so
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(playMainLevel());
    game::CGameLayer* world = game::CGameLayer::current();
    ASSERT_NE(world, nullptr);
    game::RoleNode* soldier = world->role(game::CONST_ROLE);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->gunInHand(), kUzi) << "the first pack gun is in hand, the sidearm behind it";
}

TEST_F(FullLoopTest, TheSettingsJoystickSwitchMakesTheNextBattlesStickFixed) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(playMainLevel());
    ASSERT_TRUE(clearTalk());
    eng::Vec2 touch{300, 220};  // the left half, well off the disc in its corner
    EXPECT_EQ(stickCentreWhileHeld(touch), touch) << "floating at launch: the stick comes under the thumb";

    // The pause screen's settings, the joystick switch, back to the battle, and out to the hub.
    ASSERT_TRUE(game.tap("but_pause"));
    game.step(30);
    ASSERT_TRUE(game.tap("Button_hand"));
    game.step(30);
    ASSERT_TRUE(game.tap("Button_touch_0"));
    EXPECT_EQ(game::MOUNT_Touch, 0);
    ASSERT_TRUE(game.tap("Button_exit"));
    ASSERT_TRUE(game.tap("Button_leave"));
    game.step(51);
    ASSERT_EQ(game.sceneName(), "OutScene");

    ASSERT_TRUE(playMainLevel());
    ASSERT_TRUE(clearTalk());
    game::GameUILayer* hud = game::Singleton<game::Global>::instance()->gameUILayer;
    EXPECT_EQ(stickCentreWhileHeld(touch), hud->joystick()->homeCentre()) << "fixed: the stick stays in its corner";
}

} // namespace
