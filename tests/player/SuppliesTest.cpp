// Food, the supply shop and the battle's supply pack, played through their buttons.
#include "BattleFixture.h"

#include "engine/ui/Text.h"
#include "game/app/ConfirmLayer.h"
#include "game/app/GamePause.h"
#include "game/app/HostRequests.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/menu/oneFoLBLayer.h"
#include "game/player/HugDjLayer.h"
#include "game/player/LifeLayer.h"
#include "host/HostBridge.h"

#include <vector>

using namespace game;

namespace {
// Passed to harness.step after a popup opens and before its widgets are tapped or read.
constexpr int kPopIn = 30;

// Stands in for the platform side. Each code the game passes to setSMS is appended to `asked`, so
// a test can check which request went out and then play the answer itself through G_advListener.
// Quit requests are swallowed.
struct RecordingHost : host::HostBridge {
    void setSMS(int code) override { asked.push_back(code); }
    void QuitGame(int) override {}
    std::vector<int> asked;
};
} // namespace

// Fixture for the battle's food and supply popups. It adds a recording host to the running battle,
// plus helpers that find a popup by its type and work its widgets by name.
class Supplies : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        host::setHostBridge(&host);
    }
    // The bridge is held as a raw pointer to a member of this fixture, and the fixture is
    // destroyed after TearDown, so the pointer has to be cleared here or it would dangle between
    // tests.
    void TearDown() override { host::setHostBridge(nullptr); }

    // Looks only at the direct children of `in`, or of the scene when none is given, and returns
    // the first of type T. Null means no such popup is open, which the tests also use to prove
    // that one has closed.
    template <class T>
    T* popup(eng::Node* in = nullptr) const {
        for (const auto& child : (in ? in : harness.scene())->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }
    // Taps the widget `name` of `popup` (the HUD's gun pack has buttons of the same names).
    bool tapIn(eng::Node* popup, const std::string& name) {
        // A null popup counts as a missing widget, so callers may pass the result of popup()
        // unchecked and assert on the returned bool.
        eng::Widget* w = popup ? eng::Widget::seekWidgetByName(popup, name) : nullptr;
        if (!w) return false;
        eng::Size size = w->contentSize();
        // The tap lands on the widget's centre: half its size in its own coordinates, converted to
        // world space.
        harness.tapAt(w->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    std::string textIn(eng::Node* popup, const std::string& name) {
        // The cast gives null both for a missing widget and for one that is not a Text, so either
        // shows up as "(no text)" in the failed comparison. The popup itself must not be null.
        auto* t = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(popup, name));
        return t ? t->string() : "(no text)";
    }
    // Changes the value and then hands it to setBase; the tests read the balance back through
    // getBase.
    void setDiamonds(int n) {
        GameGod.value = n;
        setBase(GameGod);
    }
    RecordingHost host;
};

TEST_F(Supplies, BOpensTheBackpackWhichPausesTheBattleAndEatsToTheLimit) {
    s_HargData[0] = 2;
    s_HargData[3] = 0;
    s_HargHp = 950;
    s_RoleHugMax = 1000;
    harness.pressKey("b");
    harness.step(kPopIn);
    HugDjLayer* backpack = Singleton<Global>::instance()->hugDjLayer;
    ASSERT_NE(backpack, nullptr);
    EXPECT_EQ(GAME_PAUSE, 1);
    EXPECT_EQ(textIn(backpack, "Label_0"), "拥有:2");

    ASSERT_TRUE(tapIn(backpack, "Button_0"));
    EXPECT_EQ(s_HargHp, 1000) << "950 + 100 stops at the limit";
    EXPECT_EQ(s_HargData[0], 1);
    EXPECT_EQ(textIn(backpack, "Label_0"), "拥有:1") << "the count follows while the battle is paused";
    EXPECT_EQ(dynamic_cast<eng::Text*>(hud()->button("Label_hug"))->string(), "1000 / 1000") << "the HUD is repainted";

    s_HargHp = 500;
    ASSERT_TRUE(tapIn(backpack, "Button_3"));
    EXPECT_EQ(s_HargHp, 500) << "no chocolate left: nothing happens";

    ASSERT_TRUE(harness.bootData());  // eating saves
    EXPECT_EQ(s_HargData[0], 1);
}

TEST_F(Supplies, EachFoodRestoresItsOwnAmount) {
    s_RoleHugMax = 2000;
    for (int food = 0; food < HugDjLayer::kFoods; ++food) s_HargData[food] = 1;
    HugDjLayer* backpack = HugDjLayer::create();
    ASSERT_NE(backpack, nullptr);
    harness.scene()->addChild(backpack);
    // Indexed by food, so it needs an entry for each of the HugDjLayer::kFoods foods. Hunger
    // restarts at 100 each round and the limit is 2000, so no amount is cut short: food 0 gives
    // 200, food 3 gives 130.
    const int expected[] = {100, 80, 50, 30};
    for (int food = 0; food < HugDjLayer::kFoods; ++food) {
        s_HargHp = 100;
        backpack->eat(food);
        EXPECT_EQ(s_HargHp, 100 + expected[food]) << "food " << food;
        EXPECT_EQ(s_HargData[food], 0);
    }
    // The backpack holds the battle paused while it is open, so closing it has to release
    // GAME_PAUSE.
    backpack->closeLayer();
    harness.step();
    EXPECT_EQ(GAME_PAUSE, 0);
}

// Calls buy() directly, without the question the buttons ask first. Opening the shop already cuts
// the health limit from 2100 to 2000.
TEST_F(Supplies, TheSupplyShopSellsAndStopsTheLimitsAt2000) {
    setDiamonds(1000);
    s_RoleHugMax = 1950;
    s_HargHp = 1950;
    s_RoleHpMax = 2100;  // past the cap, from an old save
    LifeLayer* shop = LifeLayer::create();
    ASSERT_NE(shop, nullptr);
    harness.scene()->addChild(shop);
    EXPECT_EQ(GAME_PAUSE, 0) << "the shop does not pause";
    EXPECT_EQ(s_RoleHpMax, 2000);
    EXPECT_FALSE(shop->isOffered(2)) << "health already at the cap";
    EXPECT_TRUE(shop->isOffered(0));

    // 1950 + 100 would be 2050, so both the limit and the current hunger stop at 2000, yet the
    // full 100 diamonds are charged.
    shop->buy(0);
    EXPECT_EQ(s_RoleHugMax, 2000);
    EXPECT_EQ(s_HargHp, 2000);
    EXPECT_FALSE(shop->isOffered(0));
    EXPECT_EQ(getBase(GameGod), 900);

    // Shop slots and food indices differ: slot 1 adds to food 0 and slot 3 to food 2. Together
    // they cost 150, from 900 to 750.
    int meat = s_HargData[0], water = s_HargData[2];
    shop->buy(1);
    shop->buy(3);
    EXPECT_EQ(s_HargData[0], meat + 1);
    EXPECT_EQ(s_HargData[2], water + 1);
    EXPECT_EQ(getBase(GameGod), 750);
}

// Goes through the buttons: 1900 + 100 lands exactly on the cap, current hunger rises by the same
// 100, and 150 diamonds drop to 50, too few for the next purchase.
TEST_F(Supplies, AHungerLimitOf1900AlsoEndsAt2000AndTooFewDiamondsBuyNothing) {
    setDiamonds(150);
    s_RoleHugMax = 1900;
    s_HargHp = 1000;
    s_RoleHpMax = 1000;
    LifeLayer* shop = LifeLayer::create();
    ASSERT_NE(shop, nullptr);
    harness.scene()->addChild(shop);
    harness.step(kPopIn);
    ASSERT_TRUE(tapIn(shop, "Button_0"));
    harness.step(kPopIn);
    ConfirmLayer* ask = popup<ConfirmLayer>();
    ASSERT_NE(ask, nullptr) << "the purchase asks first";
    EXPECT_EQ(textIn(ask, "Label_ask"), "确定花费100钻石购买饥饿上限+100吗？");
    EXPECT_EQ(s_RoleHugMax, 1900) << "nothing before the answer";
    ASSERT_TRUE(tapIn(ask, "Button_yes"));
    harness.step();
    EXPECT_EQ(popup<ConfirmLayer>(), nullptr);
    EXPECT_EQ(s_RoleHugMax, 2000);
    EXPECT_EQ(s_HargHp, 1100);
    EXPECT_FALSE(shop->isOffered(0));
    ASSERT_NE(popup<TostLayer>(), nullptr);
    EXPECT_EQ(popup<TostLayer>()->text(), "购买成功 饥饿上限+100");
    harness.step(kPopIn);
    ASSERT_TRUE(harness.tap("Button_27"));
    harness.step();
    ASSERT_TRUE(tapIn(shop, "Button_2"));  // 50 diamonds left: nothing to ask
    EXPECT_EQ(popup<ConfirmLayer>(), nullptr);
    EXPECT_EQ(s_RoleHpMax, 1000);
    EXPECT_EQ(getBase(GameGod), 50);
    ASSERT_NE(popup<TostLayer>(), nullptr);
    EXPECT_EQ(popup<TostLayer>()->text(), "钻石不足！") << "the shortfall is said";
}

TEST_F(Supplies, TheSupplyPackPaysTwoMagazinesPerGunAndFullHealthAfterItsAdvertisement) {
    arm(2, 3, 0);
    soldier()->hp = 100;
    int sidearm = s_gunList[0].reserve;
    harness.pressKey("e");
    harness.step(kPopIn);
    // The pack is a child of the HUD, while the toast that follows is looked up in the scene.
    oneFoLBLayer* pack = popup<oneFoLBLayer>(hud());
    ASSERT_NE(pack, nullptr) << "on the HUD";
    EXPECT_EQ(GAME_PAUSE, 1);
    ASSERT_TRUE(tapIn(pack, "Button_16_0"));
    ASSERT_FALSE(host.asked.empty());
    EXPECT_EQ(host.asked.back(), 103);
    EXPECT_EQ(soldier()->hp, 100) << "nothing before the advertisement is watched";

    // Plays the host's answer, with the same code the pack asked for.
    G_advListener(103);
    // Two magazines, limited to clip times clip1: a clip of 30 with clip1 at 1 would give 30, not
    // 60.
    EXPECT_EQ(s_gunList[3].reserve, std::min(2 * s_gunList[3].clip, s_gunList[3].clip * s_gunList[3].clip1));
    EXPECT_EQ(s_gunList[0].reserve, sidearm) << "the sidearm gets nothing";
    EXPECT_EQ(soldier()->hp, s_RoleHpMax);
    EXPECT_EQ(soldier()->invulFrames, 180);
    G_advListener(103);  // a second report in the same frame pays nothing more
    EXPECT_EQ(s_gunList[3].reserve, std::min(2 * s_gunList[3].clip, s_gunList[3].clip * s_gunList[3].clip1));
    harness.step();
    EXPECT_EQ(popup<oneFoLBLayer>(hud()), nullptr);
    TostLayer* toast = popup<TostLayer>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "补给成功 每把枪+2弹夹 生命回满");
}

// Opens the pack by its HUD button instead of the key.
TEST_F(Supplies, ClosingTheSupplyPackResumesAndGivesNothing) {
    soldier()->hp = 100;
    ASSERT_TRUE(harness.tap("Button_7"));
    harness.step(kPopIn);
    oneFoLBLayer* pack = popup<oneFoLBLayer>(hud());
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(tapIn(pack, "Button_11_0"));
    harness.step();
    EXPECT_EQ(popup<oneFoLBLayer>(hud()), nullptr);
    EXPECT_EQ(GAME_PAUSE, 0);
    // The report that pays in the test above arrives after the pack has closed, and must leave
    // health at 100.
    G_advListener(103);
    EXPECT_EQ(soldier()->hp, 100);
}
