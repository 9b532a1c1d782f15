#include "engine/ui/Text.h"
#include "game/app/LoadingLayer.h"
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
    EXPECT_EQ(game::getBase(game::GameMoney), 0);
    ASSERT_EQ(game::s_RolePackList[0], kUzi);
    ASSERT_TRUE(tapBack());
    ASSERT_TRUE(playMainLevel());
    game::CGameLayer* world = game::CGameLayer::current();
    ASSERT_NE(world, nullptr);
    game::RoleNode* soldier = world->role(game::CONST_ROLE);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->gunInHand(), kUzi) << "the first pack gun is in hand, the sidearm behind it";
}

TEST_F(FullLoopTest, TheJoystickSwitchMakesTheNextBattlesStickFixed) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    game::MOUNT_Touch = 0;  // as the settings' joystick switch leaves it
    ASSERT_TRUE(playMainLevel());
    game::GameUILayer* hud = game::Singleton<game::Global>::instance()->gameUILayer;
    ASSERT_NE(hud, nullptr);
    eng::Vec2 home = hud->joystick()->centre();
    game.tapAt({home.x + 200, home.y + 120});  // left half, off the disc
    EXPECT_EQ(hud->joystick()->centre().x, home.x) << "a fixed stick stays in its corner";
    EXPECT_EQ(hud->joystick()->centre().y, home.y);
}

} // namespace
