/*
 * Tests buying and equipping guns in the hub's shop, by tapping the same buttons a player would. A
 * test first writes money, owned guns and the pack into the game's globals, then enters through
 * one of the house's slot buttons, which decides the pack slot a gun will go into. A card opens a
 * popup, and its button leads one of three ways: a gun that is owned or free is equipped at once,
 * too little money brings a toast, and a purchase that can be paid asks a question first. The
 * results are read back from the widgets and from the globals. A toast lies over the shop and must
 * be closed before the next card is tapped.
 */
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/ConfirmLayer.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/TostGunLayer.h"
#include "tests/menu/HubFixture.h"

#include <tuple>

namespace {

using game::GunShopLayer;
using game::TostGunLayer;
using menutest::HubTest;

// A gun's number is used throughout: it indexes x_Gun and s_gunList, is stored in s_RolePackList,
// and ends the names of its card's widgets, such as "Button_3".
constexpr int kPistol = 0;      // free
constexpr int kDesertEagle = 1; // 800 coins
constexpr int kUzi = 3;         // 2600 coins
constexpr int kSniper = 6;      // 180 diamonds

class GunShopTest : public HubTest {
protected:
    // Into the shop through the house's slot button ("Button_1" for slot 0, "Button_2" for 1).
    bool openShop(const char* slotButton = "Button_1") {
        if (!enterHubAndCloseDaily()) return false;
        return tapIn(hub()->house(), slotButton) && hub()->page() == game::OutScene::kPageGunShop;
    }
    GunShopLayer* shop() const { return hub()->gunShop(); }
    // The popup is a child of the hub, while toasts and the purchase question hang on the scene.
    // It is looked up afresh on each call and is null once closed.
    TostGunLayer* popup() const { return childOf<TostGunLayer>(hub()); }
    int toasts() const { return countOf<game::TostLayer>(game.scene()); }
    std::string popupText(const std::string& name) const {
        auto* t = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(popup(), name));
        return t ? t->string() : std::string("<none>");
    }
    // False for a missing widget as well as for a hidden one.
    bool visibleInPopup(const std::string& name) const {
        eng::Widget* w = eng::Widget::seekWidgetByName(popup(), name);
        return w && w->isVisible();
    }
    // Opens gun `gun`'s card and waits for the pop-in.
    bool openGun(int gun) {
        if (!tapIn(shop(), "Button_" + std::to_string(gun))) return false;
        game.step(30);
        // Also compares the gun, so a popup for another card does not pass as this one.
        return popup() && popup()->gun == gun;
    }
    // For presses that need no answer: equipping, or a refusal for lack of money. It returns true
    // when the popup has closed. A purchase that can be paid leaves the popup open under its
    // question, so this returns false for it.
    bool pressBuy() {
        if (!popup()) return false;
        // The popup has two buttons, "Button_38" to pay and "Button_38_0" to equip, so it is asked
        // which one applies and that one is tapped at its centre.
        eng::Widget* b = popup()->buyButton();
        eng::Size size = b->contentSize();
        game.tapAt(b->convertToWorldSpace({size.width / 2, size.height / 2}));
        game.step();
        return popup() == nullptr;
    }
    game::ConfirmLayer* question() const { return childOf<game::ConfirmLayer>(game.scene()); }
    // Buy, then answer the question the purchase asks (yes or no).
    bool pressBuyAndAnswer(bool yes) {
        if (!popup()) return false;
        eng::Widget* b = popup()->buyButton();
        eng::Size size = b->contentSize();
        game.tapAt(b->convertToWorldSpace({size.width / 2, size.height / 2}));
        game.step(30);
        // No question means that the gun was equipped or refused directly, which is a failure for
        // this helper.
        if (!question()) return false;
        auto* asked = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(question(), "Label_ask"));
        // Copied before the answer is tapped, because the question is gone afterwards.
        lastQuestion = asked ? asked->string() : std::string();
        if (!tapIn(question(), yes ? "Button_yes" : "Button_no")) return false;
        game.step();
        // Tells only that the question has closed. Whether the popup went too depends on the
        // answer, so the tests check that themselves: yes closes it, no leaves it open.
        return question() == nullptr;
    }
    std::string lastQuestion;
    std::string toastText() const {
        auto* toast = childOf<game::TostLayer>(game.scene());
        return toast ? toast->text() : std::string("<no toast>");
    }
    bool closeToast() {
        game.step(30);
        return game.tap("Button_27");
    }
};

TEST_F(GunShopTest, TheCardsMarkTheTwoPackGuns) {
    game::s_RolePackList[0] = kPistol;
    game::s_RolePackList[1] = kUzi;
    ASSERT_TRUE(openShop());
    // Goes through all the cards, so a mark on a gun outside the pack fails as well.
    for (int g = 0; g < GunShopLayer::kGuns; ++g) EXPECT_EQ(shop()->isMarked(g), g == kPistol || g == kUzi) << g;
}

TEST_F(GunShopTest, EachCardShowsItsPriceInItsMoneyAndABoughtGunSaysItIsOwned) {
    game::mountBase(game::GameMoney, 1000);
    ASSERT_TRUE(openShop("Button_2"));
    auto card = [&](const char* widget, int gun) { return eng::Widget::seekWidgetByName(shop(), widget + std::to_string(gun)); };
    auto price = [&](int gun) {
        auto* t = dynamic_cast<eng::Text*>(card("Label_price", gun));
        return t ? t->string() : std::string("<none>");
    };
    // (gun, its price as the card shows it, in coins, in diamonds)
    const std::tuple<int, const char*, bool, bool> cases[] = {
        {kDesertEagle, "800", true, false}, {kUzi, "2600", true, false}, {kSniper, "180", false, true}};
    for (const auto& [gun, shown, coins, diamonds] : cases) {
        EXPECT_EQ(price(gun), shown) << gun;
        EXPECT_EQ(card("Image_coin", gun)->isVisible(), coins) << gun;
        EXPECT_EQ(card("Image_god", gun)->isVisible(), diamonds) << gun;
    }
    ASSERT_TRUE(openGun(kDesertEagle));
    ASSERT_TRUE(pressBuyAndAnswer(true));
    EXPECT_EQ(price(kDesertEagle), "已拥有");
    EXPECT_FALSE(card("Image_coin", kDesertEagle)->isVisible());
}

TEST_F(GunShopTest, TooFewCoinsShowTheToastAndChangeNothing) {
    // One coin short of the price of 800.
    game::mountBase(game::GameMoney, 799);
    ASSERT_TRUE(openShop("Button_2"));
    ASSERT_TRUE(openGun(kDesertEagle));
    EXPECT_TRUE(visibleInPopup("Button_38")) << "an unowned gun for sale shows the buy button";
    EXPECT_FALSE(visibleInPopup("Button_38_0"));
    EXPECT_EQ(popupText("Label_39_1"), "800");
    EXPECT_TRUE(visibleInPopup("Image_40_0")) << "priced in coins";
    ASSERT_TRUE(pressBuy()) << "the popup closes on a refusal too";
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(game::getBase(game::GameMoney), 799);
    EXPECT_EQ(game::s_gunList[kDesertEagle].state, 0);
    // -1 stands for an empty slot, so the refused gun was not equipped either.
    EXPECT_EQ(game::s_RolePackList[1], -1);
}

TEST_F(GunShopTest, EnoughCoinsBuyTheGunForItsPriceAndEquipItInTheChosenSlot) {
    game::mountBase(game::GameMoney, 1000);
    ASSERT_TRUE(openShop("Button_2"));
    ASSERT_TRUE(openGun(kDesertEagle));
    ASSERT_TRUE(pressBuyAndAnswer(false));
    EXPECT_EQ(lastQuestion, "确定花费800金币购买沙漠之鹰吗？");
    EXPECT_NE(popup(), nullptr) << "a cancel leaves the card open";
    EXPECT_EQ(game::getBase(game::GameMoney), 1000) << "and spends nothing";
    EXPECT_EQ(game::s_gunList[kDesertEagle].state, 0);
    EXPECT_EQ(toasts(), 0);
    ASSERT_TRUE(pressBuyAndAnswer(true));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(toastText(), "购买成功 获得沙漠之鹰");
    ASSERT_TRUE(closeToast());
    // 1000 less 800. The question cancelled before took nothing, or the second purchase could not
    // have been paid.
    EXPECT_EQ(game::getBase(game::GameMoney), 200);
    EXPECT_GT(game::s_gunList[kDesertEagle].state, 0);
    EXPECT_EQ(game::s_RolePackList[0], kPistol);
    EXPECT_EQ(game::s_RolePackList[1], kDesertEagle);
    EXPECT_TRUE(shop()->isMarked(kDesertEagle));
    ASSERT_NE(house()->packIcon(1)->texture(), nullptr);
    EXPECT_EQ(house()->packIcon(1)->texture()->name(), "Zom/gun_1.png") << "the house shows it in slot 1";
    // Owned now: the card equips at once, without paying again.
    ASSERT_TRUE(openGun(kDesertEagle));
    EXPECT_FALSE(visibleInPopup("Button_38"));
    EXPECT_TRUE(visibleInPopup("Button_38_0"));
    // Returns true only because no question comes up for an owned gun, and the 200 coins left
    // would not pay for it again.
    ASSERT_TRUE(pressBuy());
    EXPECT_EQ(game::getBase(game::GameMoney), 200);
    // Kept over a restart.
    game.restart();
    EXPECT_GT(game::s_gunList[kDesertEagle].state, 0);
    EXPECT_EQ(game::s_RolePackList[1], kDesertEagle);
    EXPECT_EQ(game::getBase(game::GameMoney), 200);
}

TEST_F(GunShopTest, ADiamondGunShowsItsDiamondPriceAndCostsDiamonds) {
    game::mountBase(game::GameMoney, 100000);
    // One diamond short of 180, with coins in plenty, so a purchase that fell back on coins would
    // show.
    game::mountBase(game::GameGod, 179);
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(openGun(kSniper));
    EXPECT_EQ(popupText("Label_39_1"), "180");
    EXPECT_FALSE(visibleInPopup("Image_40_0")) << "no coin icon on a diamond price";
    ASSERT_TRUE(pressBuy());
    EXPECT_EQ(toasts(), 1) << "too few diamonds";
    EXPECT_EQ(game::s_gunList[kSniper].state, 0);
    EXPECT_EQ(game::getBase(game::GameMoney), 100000) << "coins are never taken for a diamond gun";
    game.step(30);
    ASSERT_TRUE(game.tap("Button_27"));  // the toast lies over the shop until closed
    // mountBase adds to what is there: 179 and 1 make exactly the 180 needed, and the purchase
    // leaves 0.
    game::mountBase(game::GameGod, 1);
    ASSERT_TRUE(openGun(kSniper));
    ASSERT_TRUE(pressBuyAndAnswer(true));
    EXPECT_EQ(game::getBase(game::GameGod), 0);
    EXPECT_GT(game::s_gunList[kSniper].state, 0);
    EXPECT_EQ(game::s_RolePackList[0], kSniper);
}

TEST_F(GunShopTest, AFreeGunEquipsWithoutPayment) {
    game::s_gunList[kPistol].state = 0;  // not owned, and free
    // Moves the pistol out of the pack first, so that finding it in slot 0 at the end proves this
    // press put it there.
    game::s_RolePackList[0] = kUzi;
    game::s_RolePackList[1] = -1;
    game::s_gunList[kUzi].state = 1;
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(openGun(kPistol));
    EXPECT_TRUE(visibleInPopup("Button_38_0"));
    EXPECT_EQ(popupText("Label_39_1"), "0");
    ASSERT_TRUE(pressBuy());
    EXPECT_GT(game::s_gunList[kPistol].state, 0);
    EXPECT_EQ(game::s_RolePackList[0], kPistol);
}

TEST_F(GunShopTest, EquippingTheOtherSlotsGunTradesTheSlots) {
    game::s_gunList[kUzi].state = 1;
    game::s_RolePackList[0] = kPistol;
    game::s_RolePackList[1] = kUzi;
    ASSERT_TRUE(openShop("Button_1"));  // filling slot 0
    ASSERT_TRUE(openGun(kUzi));
    EXPECT_EQ(game::s_RolePackList[1], kUzi) << "the pack is left alone until the gun is equipped";
    ASSERT_TRUE(pressBuy());
    // The pistol driven out of slot 0 takes the place the Uzi left, so no gun sits in both slots
    // and none is lost.
    EXPECT_EQ(game::s_RolePackList[0], kUzi);
    EXPECT_EQ(game::s_RolePackList[1], kPistol);
    EXPECT_EQ(house()->shownGun(0), kUzi);
    EXPECT_EQ(house()->shownGun(1), kPistol);
}

TEST_F(GunShopTest, ClosingTheOtherSlotsGunUnusedKeepsThePack) {
    game::s_gunList[kUzi].state = 1;
    game::s_RolePackList[0] = kPistol;
    game::s_RolePackList[1] = kUzi;
    ASSERT_TRUE(openShop("Button_1"));
    ASSERT_TRUE(openGun(kUzi));
    ASSERT_TRUE(tapIn(popup(), "Button_13"));
    game.step();
    EXPECT_EQ(popup(), nullptr);
    // The pack is read only after the house has run setPackGun() again, so a change made by that
    // call would be caught too.
    house()->setPackGun();
    EXPECT_EQ(game::s_RolePackList[0], kPistol);
    EXPECT_EQ(game::s_RolePackList[1], kUzi);
}

TEST_F(GunShopTest, MovingTheFirstSlotsGunToTheSecondLeavesTheFirstShownEmpty) {
    game::s_RolePackList[0] = kPistol;
    game::s_RolePackList[1] = -1;
    ASSERT_TRUE(openShop("Button_2"));
    ASSERT_TRUE(openGun(kPistol));
    ASSERT_TRUE(pressBuy());
    // The same trade as between two guns, with an empty slot on one side: the -1 of slot 1 moves
    // to slot 0.
    EXPECT_EQ(game::s_RolePackList[0], -1);
    EXPECT_EQ(game::s_RolePackList[1], kPistol);
    EXPECT_EQ(house()->shownGun(0), -1);
    EXPECT_EQ(house()->shownGun(1), kPistol);
    ASSERT_NE(house()->packIcon(0)->texture(), nullptr);
    EXPECT_NE(house()->packIcon(0)->texture()->name(), "Zom/gun_0.png") << "no longer the pistol's picture";
    EXPECT_EQ(house()->shownGun(1), kPistol);
}

TEST_F(GunShopTest, TheStatsWaitTenFramesThenCountUpWithTheirBars) {
    ASSERT_TRUE(openShop());
    // Tapped directly and not through openGun(), whose 30 frames of waiting would run past the
    // start of the count.
    ASSERT_TRUE(tapIn(shop(), "Button_" + std::to_string(kUzi)));
    TostGunLayer* p = popup();
    ASSERT_NE(p, nullptr);
    // The expected values are read from the gun table. In row 0 the number and the bar follow
    // different stats: the number ends on attack, the bar on dps / 5.
    const game::GunData& uzi = game::x_Gun[kUzi];
    // Row: value shown at the end, bar target.
    const int rows[5][2] = {{uzi.attack, uzi.dps / 5}, {uzi.clip, uzi.clip}, {uzi.clip1, uzi.clip1 * 10},
                            {uzi.crit, uzi.crit},      {uzi.weig, uzi.weig}};
    auto bar = [&](int r) {
        return dynamic_cast<eng::LoadingBar*>(eng::Widget::seekWidgetByName(p, "ProgressBar_" + std::to_string(r)))->percent();
    };
    auto number = [&](int r) { return popupText("Label_SX_" + std::to_string(r)); };
    // With the update in the frame of creation these 9 make the 10 frames of waiting, so nothing
    // has moved yet.
    game.step(9);  // the popup's first update ran in the frame it was made
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(bar(r), 0) << r;
        EXPECT_EQ(number(r), "0") << r << ": never a negative count";
    }
    game.step(10);  // 10 frames in the count: 20 %, or the target if lower
    for (int r = 0; r < 5; ++r) {
        // The count gains 2 a frame, 20 after 10 frames, and a row with a lower target has already
        // stopped there.
        int shown = std::min(20, rows[r][1]);
        EXPECT_EQ(bar(r), shown) << r;
        // The number grows in proportion to its bar, rounded down: a stat of 50 with a target of
        // 80 would show 50 * 20 / 80 = 12. Multiplying first matters, as 20 / 80 alone is 0 in
        // whole numbers. The targets must not be 0 here, which is the next test's case.
        EXPECT_EQ(number(r), std::to_string(rows[r][0] * shown / rows[r][1])) << r;
    }
    game.step(100);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(number(r), std::to_string(rows[r][0])) << r << " ends on the stat";
        // The count has to stop on the target itself, even on an odd one: steps of 2 would pass
        // from 24 to 26 over a target of 25.
        EXPECT_EQ(p->shownOf(r), rows[r][1]) << r;
    }
}

TEST_F(GunShopTest, AStatWithNoTargetShowsZero) {
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(openGun(kPistol));  // weight 0
    // Long enough for the wait and the count to be over. Row 4 is the weight, and with a target of
    // 0 the proportion would divide by zero, so the row has to show a plain 0.
    game.step(100);
    EXPECT_EQ(popup()->targetOf(4), 0);
    EXPECT_EQ(popupText("Label_SX_4"), "0");
}

} // namespace
