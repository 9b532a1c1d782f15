/*
 * Drives the running game through its hub scene with taps, keys and reported advertisements, then
 * checks what the player sees and what the host was asked for. Tests act through helpers such as
 * tapIn and tapBack, and read back the page, the widgets and the game's globals. Those globals are
 * shared with the running game, so a value the hub looks at on entry is set before the hub is
 * entered. host.requests keeps growing, so it is cleared just before an action whose requests are
 * to be compared.
 */
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/Skin.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/QuitLayer.h"
#include "game/app/SceneFlow.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/player/RoleNode.h"
#include "game/app/TostLayer.h"
#include "tests/menu/HubFixture.h"

#include <algorithm>

namespace {

using game::OutScene;
using menutest::HubTest;

// A null widget and one that is not a text both give the marker, because dynamic_cast of null is
// null. A failed name search therefore shows up as a mismatch instead of a crash.
std::string textOf(eng::Widget* w) {
    auto* t = dynamic_cast<eng::Text*>(w);
    return t ? t->string() : std::string("<no text>");
}
int count(const std::vector<int>& v, int x) { return int(std::count(v.begin(), v.end(), x)); }

TEST_F(HubTest, TheTitleLeadsToTheHouseWithTheDailyRewardOpenOnANewDay) {
    ASSERT_TRUE(enterHub());
    EXPECT_EQ(game.sceneName(), "OutScene");
    EXPECT_EQ(hub()->page(), OutScene::kPageHouse);
    EXPECT_TRUE(hub()->house()->isVisible());
    EXPECT_FALSE(hub()->levelMap()->isVisible());
    EXPECT_FALSE(hub()->gunShop()->isVisible());
    EXPECT_NE(daily(), nullptr) << "a fresh save has today's reward waiting";
    // The recorded number is the advertisement's number plus 100: 11 is seen as 111 here, and 120
    // as 220 further down.
    EXPECT_EQ(count(host.requests, 111), 1) << "the house asks for advertisement 11";
}

TEST_F(HubTest, TheBackButtonLeavesTheHouseForTheTitleAndThePagesForTheHouse) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    for (int page : {OutScene::kPageLevelMap, OutScene::kPageGunShop}) {
        hub()->setLayerTo(page);
        // Entering the hub has already recorded a 111, so without this the count below would
        // exceed one.
        host.requests.clear();
        ASSERT_TRUE(tapBack());
        EXPECT_EQ(hub()->page(), OutScene::kPageHouse) << "from page " << page;
        EXPECT_TRUE(hub()->house()->isVisible());
        EXPECT_EQ(count(host.requests, 111), 1) << "every return to the house asks again";
    }
    ASSERT_TRUE(tapBack());
    // Leaving the hub goes through a scene change that takes frames, unlike the page switches
    // above, which are read straight after the tap.
    game.step(50);
    EXPECT_EQ(game.sceneName(), "LoginScene");
    EXPECT_EQ(hub(), nullptr) << "the hub left the registry with the scene";
}

TEST_F(HubTest, TheBackKeyClosesThePopupThenGoesBackAPageThenAsksBeforeQuitting) {
    ASSERT_TRUE(enterHub());
    ASSERT_NE(daily(), nullptr);
    game.step(30);
    game.pressKey("escape");
    game.step();
    EXPECT_EQ(daily(), nullptr) << "back closes the day's reward first";
    EXPECT_TRUE(host.quits.empty());

    hub()->setLayerTo(OutScene::kPageLevelMap);
    // A second name for the back key; with "pad-back" below, three key names are shown to take the
    // same route.
    game.pressKey("pad-b");
    EXPECT_EQ(hub()->page(), OutScene::kPageHouse) << "then a page back";
    EXPECT_TRUE(host.quits.empty());

    game.pressKey("escape");
    game.step(30);
    EXPECT_TRUE(host.quits.empty()) << "the house asks first";
    ASSERT_NE(childOf<game::QuitLayer>(game.scene()), nullptr);
    game.pressKey("escape");  // back again: stay
    game.step();
    EXPECT_EQ(childOf<game::QuitLayer>(game.scene()), nullptr);
    EXPECT_TRUE(host.quits.empty());

    game.pressKey("pad-back");
    game.step(30);
    ASSERT_TRUE(game.tap("Button_quit"));
    EXPECT_EQ(host.quits, std::vector<int>{1});
    // The host here only records the quit, so the hub is still the running scene afterwards.
    EXPECT_EQ(game.sceneName(), "OutScene");
}

TEST_F(HubTest, OverTheTutorialTheBackKeyAsksNothing) {
    game::s_FirstHelp = 0;
    ASSERT_TRUE(enterHub());
    game.step(700);  // the story intro has run; the tutorial is open
    // Proves the tutorial is really up; otherwise the missing quit question below would say
    // nothing about it.
    ASSERT_NE(game.findWidget("Button_Talk"), nullptr);
    game.pressKey("escape");
    game.step(30);
    EXPECT_EQ(childOf<game::QuitLayer>(game.scene()), nullptr) << "a question hidden under the tutorial";
    EXPECT_EQ(hub()->page(), OutScene::kPageHouse);
    EXPECT_NE(game.findWidget("Button_Talk"), nullptr) << "the tutorial stays";
}

TEST_F(HubTest, WhereTheHostCannotQuitTheBackKeyInTheHouseDoesNothing) {
    // No call installs this object, so the test relies on its construction making it the game's
    // current host. It must exist before the key is pressed.
    struct PageHost : apptest::RecordingHost {
        bool canQuit() const override { return false; }
    } page;
    ASSERT_TRUE(enterHubAndCloseDaily());
    game.pressKey("escape");
    game.step(30);
    EXPECT_EQ(childOf<game::QuitLayer>(game.scene()), nullptr);
    EXPECT_TRUE(page.quits.empty());
    EXPECT_EQ(game.sceneName(), "OutScene");
    EXPECT_EQ(hub()->page(), OutScene::kPageHouse);
}

TEST_F(HubTest, TheTopBarShowsTheBalancesAndAlwaysFullHealth) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    game::mountBase(game::GameMoney, 1234);
    game::mountBase(game::GameGod, 56);
    game::s_RoleHpMax = 1200;
    game::s_HargHp = 450;
    game::s_RoleHugMax = 1000;
    // The values above are written with no word to the top bar; it picks them up by itself on the
    // next frame.
    game.step();
    eng::Node* bar = topBar();
    EXPECT_EQ(textOf(eng::Widget::seekWidgetByName(bar, "Label_coins_n")), "1234");
    EXPECT_EQ(textOf(eng::Widget::seekWidgetByName(bar, "Label_diamond_n")), "56");
    // Both halves come from s_RoleHpMax, while hunger pairs its current value with its maximum:
    // 450 of 1000 gives the 45 percent below.
    EXPECT_EQ(textOf(eng::Widget::seekWidgetByName(bar, "Label_hp5_n")), "1200/1200");
    EXPECT_EQ(textOf(eng::Widget::seekWidgetByName(bar, "Label_hp3_n")), "450/1000");
    auto* health = dynamic_cast<eng::LoadingBar*>(eng::Widget::seekWidgetByName(bar, "ProgressBar_11_0_1"));
    auto* hunger = dynamic_cast<eng::LoadingBar*>(eng::Widget::seekWidgetByName(bar, "ProgressBar_11_0"));
    ASSERT_TRUE(health && hunger);
    EXPECT_EQ(health->percent(), 100);
    EXPECT_EQ(hunger->percent(), 45);
    game::s_RoleHugMax = 0;  // no limit to divide by: the bar stays where it was
    game.step();
    EXPECT_EQ(hunger->percent(), 45);
}

TEST_F(HubTest, TheHouseButtonsLeadToTheMapAndTheShopChoosingTheSlot) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    struct Case {
        const char* button;
        int page;
        int slot;
    };
    // The order matters for the slot. Button_2 sets it to 1 before Button_1 is tried, so the final
    // 0 must have been written by Button_1 and not left from the start.
    for (Case c : {Case{"Button_ditu", OutScene::kPageLevelMap, 0}, Case{"Button_2", OutScene::kPageGunShop, 1},
                   Case{"Button_1", OutScene::kPageGunShop, 0}}) {
        hub()->setLayerTo(OutScene::kPageHouse);
        host.requests.clear();
        ASSERT_TRUE(tapIn(hub()->house(), c.button)) << c.button;
        EXPECT_EQ(hub()->page(), c.page) << c.button;
        EXPECT_EQ(house()->packSlot, c.slot) << c.button;
        EXPECT_EQ(count(host.requests, 220), 1) << c.button << " asks for advertisement 120";
    }
}

TEST_F(HubTest, TheLastHouseAdvertisementOfTheDayPaysTenDiamondsAndHidesTheButton) {
    game::s_HousVio_Num = 2;
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(house()->advertButton()->isVisible());
    // Starting from 2, the first reward leaves 1 and the button stays; the second leaves 0, and
    // both button and halo go.
    for (int left = 1; left >= 0; --left) {
        host.requests.clear();
        ASSERT_TRUE(tapIn(hub()->house(), "Button_14"));
        EXPECT_EQ(host.requests, std::vector<int>{102});
        // The tap only asks for the advertisement; the reward is paid when the listener gets the
        // same code back.
        game::G_advListener(102);  // the host reports it watched
        EXPECT_EQ(game::s_HousVio_Num, left);
        EXPECT_EQ(house()->advertButton()->isVisible(), left > 0);
        EXPECT_EQ(house()->halo()->isVisible(), left > 0);
        EXPECT_EQ(game::TostLayer::openTexts(), std::vector<std::string>{"领取成功 +10钻石"});
        game.step(30);
        // The toast has to be closed before the next round, which expects exactly one open toast.
        ASSERT_TRUE(game.tap("Button_27"));
        game.step();
    }
    EXPECT_EQ(game::getBase(game::GameGod), 20);
    // The next hub keeps them hidden until the next day's refill.
    game.restart();
    // The restart discards the old scene, so the hub is entered anew and house() then refers to a
    // new layer.
    ASSERT_TRUE(enterHubAndCloseDaily());
    EXPECT_EQ(game::getBase(game::GameGod), 20) << "saved";
    EXPECT_FALSE(house()->advertButton()->isVisible());
    EXPECT_FALSE(house()->halo()->isVisible());
}

TEST_F(HubTest, AHouseAdvertisementPaysOnceHoweverOftenTheHostReportsIt) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    int left = game::s_HousVio_Num;
    game::G_advListener(102);  // never asked for
    EXPECT_EQ(game::getBase(game::GameGod), 0);
    ASSERT_TRUE(tapIn(hub()->house(), "Button_14"));
    // The first report uses up the request made by the tap; the other two find none waiting and
    // change nothing.
    for (int report = 0; report < 3; ++report) game::G_advListener(102);
    EXPECT_EQ(game::getBase(game::GameGod), game::HouseLayer::kAdvertDiamonds);
    EXPECT_EQ(game::s_HousVio_Num, left - 1);
    EXPECT_EQ(game::TostLayer::openTexts().size(), 1u) << "one reward, one toast";
    game.step(30);
    ASSERT_TRUE(game.tap("Button_27"));
    // The next one asked for pays again.
    ASSERT_TRUE(tapIn(hub()->house(), "Button_14"));
    game::G_advListener(102);
    EXPECT_EQ(game::getBase(game::GameGod), 2 * game::HouseLayer::kAdvertDiamonds);
    // Reads the store directly, so the balance is known to be saved without a restart.
    EXPECT_EQ(game::progressStore().getInt("GameGod", 0), 2 * game::HouseLayer::kAdvertDiamonds) << "saved";
}

TEST_F(HubTest, AnAdvertisementReportedAfterTheHouseWentPaysNothing) {
    ASSERT_TRUE(enterHubAndCloseDaily());
    ASSERT_TRUE(tapIn(hub()->house(), "Button_14"));
    int left = game::s_HousVio_Num;
    ASSERT_TRUE(tapBack());
    game.step(51);
    // The report must arrive with no house left; otherwise the test would just repeat the ordinary
    // payout.
    ASSERT_EQ(house(), nullptr);
    game::G_advListener(102);
    EXPECT_EQ(game::s_HousVio_Num, left);
    EXPECT_EQ(game::getBase(game::GameGod), 0);
}

TEST_F(HubTest, TheDailyRewardOpensByItselfOnlyOnceALaunch) {
    ASSERT_TRUE(enterHub());
    ASSERT_NE(daily(), nullptr);
    // Swaps in a new hub without a restart, so it is still the same launch. The reward is
    // unclaimed, so only the once-a-launch rule can keep it closed.
    game::switchScene(OutScene::create());  // back from a battle, unclaimed
    game.step();
    EXPECT_EQ(daily(), nullptr);
    EXPECT_EQ(game.scene(), static_cast<eng::Scene*>(hub()));
    ASSERT_TRUE(tapIn(hub()->house(), "Button_Ever"));
    EXPECT_NE(daily(), nullptr) << "the house's button opens it at any time";
}

TEST_F(HubTest, ThePackShowsTwoDifferentGunsAndTheSoldierHoldsTheFirst) {
    // Set before the hub is entered, because entering is what compares the two slots and empties
    // the second, marked by -1.
    game::s_RolePackList[0] = 4;
    game::s_RolePackList[1] = 4;
    ASSERT_TRUE(enterHubAndCloseDaily());
    EXPECT_EQ(game::s_RolePackList[1], -1) << "the second slot is cleared when it equals the first";
    game::RoleNode* soldier = house()->soldier();
    ASSERT_NE(soldier, nullptr);
    const eng::Skin* skin = soldier->skeleton->skeleton().skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), game::x_Gun[4].skin) << "he wears the first pack gun";
    ASSERT_NE(soldier->skeleton->getCurrent(0), nullptr);
    // The idle animation is chosen by the gun's type, not its index: a guntype of 2 would give
    // "idle_2".
    EXPECT_EQ(soldier->skeleton->getCurrent(0)->animationName(), "idle_" + std::to_string(game::x_Gun[4].guntype));
    // The hub is not entered again after this restart, so the -1 must come from the save and not
    // from a second clean-up.
    game.restart();
    EXPECT_EQ(game::s_RolePackList[1], -1) << "and saved";
}

TEST_F(HubTest, TheResultScreensContinueShowsTheGunShop) {
    eng::Scene* title = game.scene();
    // Skips enterHub: the loading layer itself replaces the title with a hub already turned to the
    // gun shop.
    title->addChild(game::LoadingLayer::createLoading(game::LoadingLayer::kModeHubPage3));
    game.step(50);
    ASSERT_NE(hub(), nullptr);
    EXPECT_EQ(hub()->page(), OutScene::kPageGunShop);
    EXPECT_TRUE(hub()->gunShop()->isVisible());
    EXPECT_FALSE(hub()->house()->isVisible());
}

} // namespace
