// The screens that interrupt or end a battle, played through their buttons.
#include "BattleFixture.h"

#include "engine/ui/Text.h"
#include "game/app/GamePause.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/TostLayer.h"
#include "game/battle/InScene.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/menu/MountLayer.h"
#include "game/player/DeadLayer.h"
#include "game/player/HugOverLayer.h"
#include "game/player/PauseLayer.h"
#include "game/player/ResultLayer.h"
#include "host/HostBridge.h"

#include <algorithm>
#include <vector>

using namespace game;

namespace {

// A host that only writes down what was asked of it; the test reports the watching itself.
struct RecordingHost : host::HostBridge {
    // Sends no report back, so a reward stays pending until the test itself calls G_advListener
    // with the code.
    void setSMS(int code) override { asked.push_back(code); }
    void QuitGame(int) override {}
    // True if the code came at least once since the list was last cleared; it says nothing of how
    // often or in what order.
    bool wasAsked(int code) const { return std::count(asked.begin(), asked.end(), code) > 0; }
    std::vector<int> asked;
};

constexpr int kPopIn = 30;  // frames for a popup to grow to its size, so its buttons are where they show

// Counts direct children only. A layer opened inside a popup is found by passing that popup as
// `scene`, as the settings test below does with the pause screen.
template <class T>
int countOf(eng::Node* scene) {
    int n = 0;
    for (const auto& child : scene->children())
        if (dynamic_cast<T*>(child.get())) ++n;
    return n;
}

LoadingLayer* loadingLayer() {
    eng::Scene* scene = eng::Director::get().runningScene();
    for (const auto& child : scene->children())
        if (auto* l = dynamic_cast<LoadingLayer*>(child.get())) return l;
    return nullptr;
}

// A null widget also gives the fallback text, since a dynamic_cast of null is null, so a missing
// label fails the comparison and does not crash the test.
std::string textOf(eng::Widget* w) {
    auto* text = dynamic_cast<eng::Text*>(w);
    return text ? text->string() : std::string("(not a text)");
}

} // namespace

class BattleScreens : public Battle {
protected:
    // The recording host goes in after the battle has started, so requests made during the boot
    // and the opening talk are not in its list. The victory count is a global that outlives a
    // test, and the every-third rule needs it to start from 0.
    void SetUp() override {
        Battle::SetUp();
        host::setHostBridge(&host);
        m_Charboo_Suc_num = 0;
    }
    // The bridge points at a member of this fixture, so it has to be cleared before the fixture is
    // destroyed.
    void TearDown() override { host::setHostBridge(nullptr); }

    Global* g() const { return Singleton<Global>::instance(); }

    // Taps the widget `name` of the popup `popup` (the HUD's gun pack has buttons of the same names).
    bool tapIn(eng::Node* popup, const std::string& name) {
        // A null popup or an unknown name gives false. True means only that the widget was found
        // and a tap sent to its centre, not that the button acted on it.
        eng::Widget* w = popup ? eng::Widget::seekWidgetByName(popup, name) : nullptr;
        if (!w) return false;
        eng::Size size = w->contentSize();
        harness.tapAt(w->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    template <class T>
    T* popup() const {
        for (const auto& child : harness.scene()->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }

    // Kills the soldier and plays his death to its end, where the defeat screen opens.
    void die() {
        // Clears any invulnerability left over, for instance from a revival, so that the hit is
        // sure to count.
        soldier()->invulFrames = 0;
        soldier()->onHit(0, 100000, 1);
        // Stops on the frame the defeat screen appears; the limit of 180 frames keeps a missing
        // screen from hanging the test.
        for (int i = 0; i < 180 && !g()->deadLayer; ++i) harness.step();
        ASSERT_NE(g()->deadLayer, nullptr) << "the death animation's end opens the defeat screen";
        harness.step(kPopIn);
    }

    void setDiamonds(int n) {
        GameGod.value = n;
        setBase(GameGod);
    }

    RecordingHost host;
};

TEST_F(BattleScreens, PPausesAndContinueResumes) {
    harness.pressKey("p");
    harness.step(kPopIn);
    ASSERT_NE(g()->pauseLayer, nullptr);
    EXPECT_EQ(GAME_PAUSE, 1);
    EXPECT_TRUE(host.wasAsked(110)) << "the pause screen asks for advertisement 10";
    // Read once the pause screen is open. `temp` is the clock that hunger runs on, so an unchanged
    // value shows that no battle time passed.
    int hunger = temp;
    harness.step(60);
    EXPECT_EQ(temp, hunger) << "the battle stands still under the pause screen";

    ASSERT_TRUE(harness.tap("Button_continue"));
    harness.step();
    EXPECT_EQ(g()->pauseLayer, nullptr);
    EXPECT_EQ(GAME_PAUSE, 0);
    EXPECT_EQ(n_pausum_Idx, 0);
}

TEST_F(BattleScreens, TheKeyThatPausesGoesOnAgain) {
    // Each pair: the key that opens the pause screen, and the key that closes it.
    const std::pair<const char*, const char*> keys[] = {
        {"escape", "escape"}, {"p", "p"}, {"pad-start", "pad-start"}, {"pad-back", "pad-b"}, {"p", "escape"}};
    for (const auto& [open, close] : keys) {
        SCOPED_TRACE(std::string(open) + " then " + close);
        harness.pressKey(open);
        harness.step(kPopIn);
        ASSERT_NE(g()->pauseLayer, nullptr);
        // The global pointer can name only one pause screen, so a second one in the scene shows up
        // only by counting.
        EXPECT_EQ(countOf<PauseLayer>(harness.scene()), 1);
        EXPECT_EQ(GAME_PAUSE, 1);
        harness.pressKey(close);
        // Two frames, so that a pause screen opened again by the same key press would have time to
        // appear.
        harness.step(2);
        EXPECT_EQ(countOf<PauseLayer>(harness.scene()), 0) << "and nothing opens behind it";
        EXPECT_EQ(GAME_PAUSE, 0);
        EXPECT_EQ(n_pausum_Idx, 0);
    }
    ASSERT_TRUE(harness.tap("but_pause"));
    EXPECT_NE(g()->pauseLayer, nullptr) << "the HUD's pause button";
}

TEST_F(BattleScreens, LeavingFromThePauseScreenSurrendersAndLoadsTheHub) {
    harness.pressKey("p");
    harness.step(kPopIn);
    ASSERT_TRUE(harness.tap("Button_leave"));
    ASSERT_TRUE(harness.tap("Button_leave"));  // a second press loads nothing more
    EXPECT_EQ(world()->outcome, "surrendered");
    EXPECT_EQ(countOf<LoadingLayer>(harness.scene()), 1);
    LoadingLayer* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->mode(), LoadingLayer::kModeHub);
}

TEST_F(BattleScreens, ADiamondRevivalCostsTwentyAndRestoresHealth) {
    // 25 less the price of 20 leaves 5, which tells a correct payment from a purse left alone or
    // emptied.
    setDiamonds(25);
    die();
    EXPECT_EQ(GAME_PAUSE, 1);
    ASSERT_TRUE(harness.tap("Button_15"));
    harness.step();
    EXPECT_EQ(g()->deadLayer, nullptr);
    EXPECT_EQ(getBase(GameGod), 5);
    EXPECT_EQ(soldier()->hp, s_RoleHpMax);
    EXPECT_EQ(soldier()->state, RoleNode::kIdle);
    EXPECT_EQ(GAME_PAUSE, 0) << "the battle goes on";
    EXPECT_TRUE(world()->outcome.empty());
}

TEST_F(BattleScreens, TooFewDiamondsLeaveTheDefeatScreenOpen) {
    // One short of the price, the largest purse that must still be refused.
    setDiamonds(19);
    die();
    ASSERT_TRUE(harness.tap("Button_15"));
    harness.step();
    EXPECT_NE(g()->deadLayer, nullptr);
    EXPECT_EQ(getBase(GameGod), 19);
    EXPECT_EQ(countOf<TostLayer>(harness.scene()), 1) << "the shortfall is said";
    // Below 1 and not exactly 0, because a blow this large may take his health past zero.
    EXPECT_LT(soldier()->hp, 1);
}

TEST_F(BattleScreens, TheAdvertisementRevivalWorksOncePerBattle) {
    die();
    ASSERT_TRUE(harness.tap("Button_16"));
    EXPECT_TRUE(host.wasAsked(100));
    EXPECT_NE(g()->deadLayer, nullptr) << "nothing is paid before the host reports";
    // The test plays the host here and reports the same code, 100, that the button asked for.
    G_advListener(100);
    harness.step();
    EXPECT_EQ(g()->deadLayer, nullptr);
    EXPECT_EQ(m_Charboo_Fuhuo_num, 1);
    EXPECT_EQ(soldier()->hp, s_RoleHpMax);
    G_advListener(100);  // a late second report finds no defeat screen and pays nothing
    EXPECT_EQ(m_Charboo_Fuhuo_num, 1);

    harness.step(200);  // past the revival's invulnerability
    die();
    eng::Widget* video = harness.findWidget("Button_16");
    eng::Widget* diamonds = harness.findWidget("Button_15");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(diamonds, nullptr);
    EXPECT_FALSE(video->isVisible()) << "the second death offers only the diamond revival";
    EXPECT_FLOAT_EQ(diamonds->positionX(), 427) << "centred";
}

TEST_F(BattleScreens, GivingUpOpensTheSurrenderScreenWhichCostsHunger) {
    s_HargHp = 7;
    die();
    ASSERT_TRUE(harness.tap("Button_11"));
    harness.step(kPopIn);
    ResultLayer* result = g()->resultLayer;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->kind(), ResultLayer::kSurrender);
    EXPECT_NE(g()->deadLayer, nullptr) << "the defeat screen stays underneath";
    EXPECT_EQ(s_HargHp, 0) << "hunger 7 less 10 stops at 0";
    // Giving up after a death is recorded as "dead"; only leaving from the pause screen is
    // recorded as "surrendered".
    EXPECT_EQ(world()->outcome, "dead");
    EXPECT_TRUE(host.wasAsked(220));
    harness.pressKey("escape");
    harness.step(kPopIn);
    EXPECT_EQ(g()->pauseLayer, nullptr) << "the battle is over: nothing to pause over its result";

    ASSERT_TRUE(harness.tap("Button_30"));
    LoadingLayer* loading = loadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->mode(), LoadingLayer::kModeHubPage3);
    harness.pressKey("escape");
    EXPECT_EQ(g()->pauseLayer, nullptr) << "no pause screen over the loading bar";
}

TEST_F(BattleScreens, AFirstVictoryPaysOpensTheNextLevelAndARepeatPaysNothing) {
    ASSERT_EQ(Game_LEVEL, 1);
    const LevelData* record = levelRecord(1);
    ASSERT_GT(record->tkmoney, 0);
    // The pickups count towards the labels but not towards what this screen pays. With a level
    // reward of 100, the purse would grow by 100 and the label would read " 107", leading space
    // included.
    world()->coinsCollected = 7;
    world()->diamondsCollected = 2;
    int coins = getBase(GameMoney), diamonds = getBase(GameGod);

    ResultLayer* first = ResultLayer::createResul(ResultLayer::kVictory);
    ASSERT_NE(first, nullptr);
    harness.scene()->addChild(first);
    EXPECT_EQ(world()->outcome, "won");
    EXPECT_EQ(getBase(GameMoney), coins + record->tkmoney);
    EXPECT_EQ(getBase(GameGod), diamonds + record->tkgod);
    // The list counts from 0, so entry 0 is level 1, now cleared with a 2, and entry 1 is level 2,
    // now open with a 1. s_LevelSave holds the level number itself.
    EXPECT_EQ(s_LevelList[0], 2);
    EXPECT_EQ(s_LevelList[1], 1);
    EXPECT_EQ(s_LevelSave, 2);
    EXPECT_EQ(GAME_PAUSE, 1);
    EXPECT_EQ(textOf(harness.findWidget("Label_money")), " " + std::to_string(record->tkmoney + 7))
        << "the reward and what was picked up";
    EXPECT_EQ(textOf(harness.findWidget("Label_god")), " " + std::to_string(record->tkgod + 2));
    EXPECT_FALSE(harness.findWidget("Button_12")->isVisible());
    EXPECT_FLOAT_EQ(harness.findWidget("Button_close")->positionX(), 427);
    // Taken away before the second result is made, so that the label lookups below find the new
    // screen's widgets and not this one's.
    first->removeFromParent(true);
    harness.step();

    ResultLayer* again = ResultLayer::createResul(ResultLayer::kVictory);
    ASSERT_NE(again, nullptr);
    harness.scene()->addChild(again);
    // coins() is the level's reward alone, so it is 0 here although the label still shows the 7
    // picked up.
    EXPECT_EQ(again->coins(), 0);
    EXPECT_EQ(again->diamonds(), 0);
    EXPECT_EQ(getBase(GameMoney), coins + record->tkmoney) << "a level pays for its first clear only";
    EXPECT_EQ(textOf(harness.findWidget("Label_money")), " 7") << "the pickups still show";

    // What was saved is what a next launch reads.
    ASSERT_TRUE(harness.bootData());
    EXPECT_EQ(getBase(GameMoney), coins + record->tkmoney);
    EXPECT_EQ(s_LevelList[0], 2);
    EXPECT_EQ(s_LevelList[1], 1);
    // It stood at 2 after the first clear and the repeat added one, though level 2 was never
    // played.
    EXPECT_EQ(s_LevelSave, 3) << "each victory moves the campaign on";
}

TEST_F(BattleScreens, VictoriesCountAndEveryThirdAsksForAnAdvertisement) {
    for (int i = 1; i <= 3; ++i) {
        // Emptied each round, so that the checks speak of this victory and not of an earlier one.
        host.asked.clear();
        ResultLayer* r = ResultLayer::createResul(ResultLayer::kVictory);
        ASSERT_NE(r, nullptr);
        harness.scene()->addChild(r);
        EXPECT_TRUE(host.wasAsked(220));
        EXPECT_EQ(host.wasAsked(110), i == 3) << "victory " << i;
        r->removeFromParent(true);
        harness.step();
    }
    EXPECT_EQ(m_Charboo_Suc_num, 3);
    EXPECT_EQ(m_Charboo_Hous_date, 1);
}

TEST_F(BattleScreens, ClearingTheLastMainLevelOpensTheDailyReward) {
    // Cleared first, so that finding it set can only come from this victory.
    b_EveryDay_Open = false;
    Game_LEVEL = G_LevelMax;
    // Already at the last level, where the usual step of one would carry it past the end.
    s_LevelSave = G_LevelMax;
    ResultLayer* r = ResultLayer::createResul(ResultLayer::kVictory);
    ASSERT_NE(r, nullptr);
    harness.scene()->addChild(r);
    EXPECT_TRUE(b_EveryDay_Open);
    EXPECT_EQ(s_LevelSave, G_LevelMax) << "the campaign stops at its last level";
    EXPECT_EQ(s_LevelList[G_LevelMax - 1], 2);
}

TEST_F(BattleScreens, TheDoubleRewardPaysTheWholeResultAgainOnce) {
    world()->coinsCollected = 10;
    ResultLayer* r = ResultLayer::createResul(ResultLayer::kVictory);
    ASSERT_NE(r, nullptr);
    harness.scene()->addChild(r);
    // Read after the result has paid once, so the differences below are the double reward alone.
    int coins = getBase(GameMoney);
    int left = s_SucVio_Num;
    G_advListener(101);
    // The second payment includes the pickups, which coins() leaves out. With a reward of 100 it
    // would add 110.
    EXPECT_EQ(getBase(GameMoney), coins + r->coins() + 10);
    EXPECT_EQ(s_SucVio_Num, left - 1);
    EXPECT_EQ(countOf<TostLayer>(harness.scene()), 1);
    G_advListener(101);
    EXPECT_EQ(getBase(GameMoney), coins + r->coins() + 10) << "one double reward per result";
}

TEST_F(BattleScreens, HungerRunningOutEndsTheRunAndResetsTheCampaign) {
    // One point of satiety is left and its clock stands at 300, so the single step below uses up
    // the last point and opens the screen.
    s_HargHp = 1;
    temp = 300;
    // Neither this nor the day count below is a starting value, so the reset to 1 and 0 can be
    // seen.
    s_LevelSave = 4;
    s_max_day = 6;
    saveGame();  // as the battle's start does: the best run follows
    harness.step();
    ASSERT_EQ(countOf<HugOverLayer>(harness.scene()), 1);
    EXPECT_EQ(s_HargHp, kStartSatiety) << "the new run starts fed, or every battle would starve at once";
    EXPECT_EQ(world()->outcome, "starved");
    EXPECT_EQ(GAME_PAUSE, 1);
    EXPECT_EQ(s_LevelSave, 1) << "reset before the player leaves the screen";
    EXPECT_EQ(s_max_day, 0);
    harness.step(kPopIn);
    // s_max_day is already 0 by now, so the screen must show the days of the run that ended and
    // not the global.
    EXPECT_EQ(textOf(harness.findWidget("Label_3")), "本次生存天数: 6");
    EXPECT_EQ(textOf(harness.findWidget("Label_1")), "最长生存天数: 6");
    EXPECT_EQ(textOf(harness.findWidget("Label_4")), "剧情推进程度: " + levelRecord(1)->iconId);
    harness.step(600);
    EXPECT_EQ(countOf<HugOverLayer>(harness.scene()), 1) << "the clocks stand still: it opens once";
    harness.pressKey("escape");
    harness.step(kPopIn);
    EXPECT_EQ(g()->pauseLayer, nullptr) << "the run is over: nothing to pause";

    ASSERT_TRUE(tapIn(popup<HugOverLayer>(), "Button_2"));
    harness.step();
    // The popup is hidden but stays in the scene, which is why it can still be looked up here.
    EXPECT_FALSE(popup<HugOverLayer>()->isVisible());
    EXPECT_EQ(countOf<LoadingLayer>(harness.scene()), 1);
    EXPECT_EQ(GAME_PAUSE, 1) << "the battle does not go on under the loading bar";

    // Reads the save again, to show that the reset was written and not only made in memory.
    ASSERT_TRUE(harness.bootData());
    EXPECT_EQ(s_LevelSave, 1);
    EXPECT_EQ(s_max_day, 0);
    EXPECT_EQ(s_HargHp, kStartSatiety);
}

TEST_F(BattleScreens, ThePauseScreenOpensTheSettingsOverItself) {
    harness.pressKey("p");
    harness.step(kPopIn);
    ASSERT_TRUE(harness.tap("Button_hand"));
    PauseLayer* pause = g()->pauseLayer;
    ASSERT_NE(pause, nullptr);
    // The settings hang under the pause layer and not under the scene, so they are counted there.
    EXPECT_EQ(countOf<MountLayer>(pause), 1);
    EXPECT_EQ(GAME_PAUSE, 1);
}

TEST_F(BattleScreens, ThePauseScreenOverTheDefeatScreenLeavesTheBattlePausedWhenItCloses) {
    die();
    harness.pressKey("escape");
    harness.step(kPopIn);
    ASSERT_NE(g()->pauseLayer, nullptr);
    // One hold from the defeat screen and one from the pause screen. Closing the pause screen
    // gives back only its own, so the battle stays paused until the revival below brings the count
    // to 0.
    EXPECT_EQ(n_pausum_Idx, 2);
    ASSERT_TRUE(harness.tap("Button_continue"));
    harness.step();
    EXPECT_EQ(g()->pauseLayer, nullptr);
    EXPECT_EQ(GAME_PAUSE, 1) << "the defeat screen still holds the battle";
    // Exactly the price, the smallest purse that pays for a revival. It is filled after the defeat
    // screen opened, so the button has to go by the purse at the time of the tap.
    setDiamonds(20);
    ASSERT_TRUE(harness.tap("Button_15"));
    harness.step();
    EXPECT_EQ(GAME_PAUSE, 0);
    EXPECT_EQ(n_pausum_Idx, 0);
}
