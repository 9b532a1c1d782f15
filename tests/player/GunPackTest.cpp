// The battle gun pack and the grenade purchase, played through the HUD.
#include "BattleFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/text/StringTable.h"
#include "engine/ui/Text.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/player/BuyLeiLayer.h"
#include "game/player/GunPacLayer.h"

using namespace game;

namespace {
// Frames stepped after the offer opens, and again after a purchase before its toast is tapped; 30
// is half a second at 60 frames a second.
constexpr int kPopIn = 30;

// Returns the cached frame itself, so the icon checks compare pointers: an icon passes when it
// shows the same frame object that the cache holds under that name.
eng::SpriteFrame* frame(const std::string& name) { return eng::Director::get().spriteFrameCache().getSpriteFrame(name); }
} // namespace

class GunPack : public Battle {
protected:
    GunPacLayer* pack() const { return hud()->gunPack(); }

    // Taps the middle of a slot's button. The point is taken in the button's own space and then
    // converted, so the tap follows the pack wherever it has slid. The result is false when no
    // such button exists.
    bool tapSlot(int slot) {
        eng::Widget* w = eng::Widget::seekWidgetByName(pack(), "Button_" + std::to_string(slot));
        if (!w) return false;
        eng::Size size = w->contentSize();
        harness.tapAt(w->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    // Searches the scene's direct children by type, so a null result is how the tests see that the
    // offer has closed.
    BuyLeiLayer* offer() const {
        for (const auto& child : harness.scene()->children())
            if (auto* p = dynamic_cast<BuyLeiLayer*>(child.get())) return p;
        return nullptr;
    }
    // The number goes into the balance before setBase is called on it, and the tests read it back
    // through getBase.
    void setMoney(INT_BASE& balance, int n) {
        balance.value = n;
        setBase(balance);
    }
};

TEST_F(GunPack, QOpensThePackShowingTheSlotsAndTheGunInHand) {
    ASSERT_NE(pack(), nullptr);
    EXPECT_FALSE(pack()->isVisible()) << "it waits hidden";
    arm(2, 3, 60);
    harness.pressKey("q");
    harness.step(15);
    ASSERT_TRUE(pack()->isVisible());
    EXPECT_TRUE(pack()->isHighlighted(2));
    for (int i : {0, 1, 3, 4, 5}) EXPECT_FALSE(pack()->isHighlighted(i)) << "slot " << i;
    // Icon files count from one and gun ids from zero: gun 3 shows dj_gun_4.png, and the sidearm,
    // gun 0, shows dj_gun_1.png.
    EXPECT_EQ(pack()->icon(2)->spriteFrame(), frame("dj_gun_4.png"));
    EXPECT_EQ(pack()->icon(0)->spriteFrame(), frame("dj_gun_1.png"));
    EXPECT_EQ(pack()->icon(5)->spriteFrame(), frame("kong.png")) << "an empty slot";
    harness.pressKey("q");
    harness.step(15);
    EXPECT_FALSE(pack()->isVisible()) << "Q again closes it";
}

TEST_F(GunPack, ChoosingAGunTakesItInHandAndAnEmptySlotJustCloses) {
    arm(2, 3, 60);
    // Takes the sidearm back in hand, so that choosing slot 2 below is a real change of gun.
    arm(0, 0, 0);
    ASSERT_TRUE(harness.tap("But_Ju"));
    harness.step(15);
    ASSERT_TRUE(tapSlot(2));
    harness.step(15);
    EXPECT_EQ(soldier()->curSlot, 2);
    EXPECT_EQ(soldier()->gunInHand(), 3);
    EXPECT_FALSE(pack()->isVisible());

    ASSERT_TRUE(harness.tap("But_Ju"));
    harness.step(15);
    ASSERT_TRUE(tapSlot(4));
    harness.step(15);
    EXPECT_EQ(soldier()->curSlot, 2) << "nothing in slot 4";
    EXPECT_FALSE(pack()->isVisible());
}

TEST_F(GunPack, ThePackClosesByItselfFiveSecondsAfterOpening) {
    ASSERT_TRUE(harness.tap("But_Ju"));
    // 290 frames is ten short of the five seconds; the 30 that follow bring it to 320, twenty past
    // them.
    harness.step(60 * 5 - 10);
    EXPECT_TRUE(pack()->isVisible());
    harness.step(30);
    EXPECT_FALSE(pack()->isVisible());
    // Reopened at once after a close, it stays open: the closing slide's hide is called off.
    ASSERT_TRUE(harness.tap("But_Ju"));
    // Close and open run with no frame between them, so the closing slide is still pending when
    // the pack opens again. The 30 frames after that give its hide time to land if it were not
    // cancelled.
    harness.step(2);
    pack()->close();
    pack()->open();
    harness.step(30);
    EXPECT_TRUE(pack()->isVisible());
}

TEST_F(GunPack, AGrenadeWithNoneLeftOffersFiveAtThePackPrice) {
    // The count must be zero before the key is pressed, because the offer comes up in place of a
    // throw when no grenade is left.
    s_LeiNum = 0;
    setMoney(GameMoney, 600);
    harness.pressKey("k");
    harness.step(kPopIn);
    BuyLeiLayer* popup = offer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GAME_PAUSE, 1);
    // The price is for one grenade: five at 100 cost 500, which leaves 100 of the 600 coins.
    ASSERT_EQ(popup->price(), 100) << "pubManager.xml's LeiMoney";
    auto* label = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(popup, "Label_28_0_0"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "确定花费500金币购买5个手雷吗");

    ASSERT_TRUE(harness.tap("Button_15"));
    harness.step();
    EXPECT_EQ(s_LeiNum, 5);
    EXPECT_EQ(getBase(GameMoney), 100);
    EXPECT_EQ(offer(), nullptr);
    std::vector<std::string> said = TostLayer::openTexts();
    EXPECT_EQ(said, std::vector<std::string>{"购买成功 +5手雷"});
    EXPECT_EQ(GAME_PAUSE, 1) << "held by the toast that says what was bought";
    harness.step(kPopIn);
    // The offer's pause has passed on to the toast, so the battle runs again when the toast's
    // button is tapped.
    ASSERT_TRUE(harness.tap("Button_27"));
    harness.step();
    EXPECT_EQ(GAME_PAUSE, 0);
}

TEST_F(GunPack, APurchaseWithoutEnoughMoneyChangesNothing) {
    s_LeiNum = 0;
    // One coin short of the 500 that five grenades cost.
    setMoney(GameMoney, 499);
    harness.pressKey("k");
    harness.step(kPopIn);
    ASSERT_TRUE(harness.tap("Button_15"));
    harness.step();
    EXPECT_EQ(s_LeiNum, 0);
    EXPECT_EQ(getBase(GameMoney), 499);
    EXPECT_NE(offer(), nullptr) << "the offer stays open under the toast";
    // The toast lies over the offer and is dismissed first; the pause ends once both are closed.
    ASSERT_TRUE(harness.tap("Button_27"));  // the toast's button
    ASSERT_TRUE(harness.tap("Button_11"));
    harness.step();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(GAME_PAUSE, 0);
}

// Needs no battle: offerText is static and takes its wording from the shared string table, so the
// table is loaded first and the language is set before each text is asked for.
TEST(GrenadeOffer, CheapGrenadesArePaidInDiamondsDearOnesInCoins) {
    eng::StringTable& table = eng::StringTable::shared();
    std::string error;
    ASSERT_TRUE(table.load(kStringTableFile, error)) << error;
    struct Case {
        const char* language;
        int price;
        const char* text;
    };
    // The currency changes between 99 and 100 a piece: 5 x 99 is 495 diamonds, while 5 x 100 is
    // 500 coins.
    for (const Case& c : {Case{"zh", 20, "确定花费100钻石购买5个手雷吗"}, Case{"zh", 99, "确定花费495钻石购买5个手雷吗"},
                          Case{"zh", 100, "确定花费500金币购买5个手雷吗"}, Case{"zh", 200, "确定花费1000金币购买5个手雷吗"},
                          Case{"en", 20, "Buy 5 grenades for 100 diamonds?"}, Case{"en", 200, "Buy 5 grenades for 1000 coins?"}}) {
        ASSERT_TRUE(table.setLanguage(c.language));
        EXPECT_EQ(std::string(BuyLeiLayer::offerText(c.price)), c.text) << c.language << ", price " << c.price;
    }
}

TEST_F(GunPack, AChoiceWhileFiringIsRefusedAndThePackClosesAnyway) {
    arm(2, 3, 60);
    arm(0, 0, 0);
    ASSERT_TRUE(harness.tap("But_Ju"));
    harness.step(15);
    // Set by hand so that the tap meets a burst in progress without depending on the timing of a
    // real shot.
    soldier()->shooting = true;
    ASSERT_TRUE(tapSlot(2));
    harness.step(15);
    EXPECT_EQ(soldier()->curSlot, 0) << "no change of gun mid-burst";
    EXPECT_FALSE(pack()->isVisible());
}
