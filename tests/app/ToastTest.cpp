/*
 * Opens toasts over a booted game and checks what they do to the pause and to the list of open
 * popups. A toast opened in a battle adds one to the pause count and gives it back when it closes,
 * while one opened in the hub leaves the count alone. BattleMarker makes the game believe a battle
 * is on for as long as the marker lives. The remaining tests cover the toast raised when money is
 * short and a toast that is freed later than the battle began.
 */
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "game/app/GamePause.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using game::TostLayer;

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.boot()); }

    // Returns a toast that is ready to be tapped. The pointer is not owning: the scene holds the
    // toast, so it must not be used once the toast has closed.
    TostLayer* show(int kind, const std::string& text) {
        TostLayer* toast = TostLayer::createTost(kind, text);
        EXPECT_NE(toast, nullptr);
        if (toast) game.scene()->addChild(toast, game::kToastZOrder);
        game.step(30);  // the pop-in has finished
        return toast;
    }
    // Looks at the direct children of the current scene, which is where show() puts toasts. One
    // that was closed but not yet freed is no longer counted.
    int toasts() {
        int n = 0;
        for (const auto& child : game.scene()->children()) n += dynamic_cast<TostLayer*>(child.get()) != nullptr;
        return n;
    }

    harness::GameHarness game{apptest::kContent};
};

TEST_F(ToastTest, ShowsItsTextAndClosesWithItsButton) {
    TostLayer* toast = show(0, "领取成功");
    ASSERT_NE(toast, nullptr);
    auto* label = dynamic_cast<eng::Text*>(game.findWidget("Label_28"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "领取成功");
    EXPECT_EQ(toasts(), 1);
    ASSERT_TRUE(game.tap("Button_27"));
    EXPECT_EQ(toasts(), 0);
}

TEST_F(ToastTest, InTheHubTheToastLeavesThePauseAlone) {
    game::GAME_PAUSE = 0;
    show(0, "补给成功");
    EXPECT_EQ(game::GAME_PAUSE, 0);
    EXPECT_EQ(game::n_pausum_Idx, 0);
    ASSERT_TRUE(game.tap("Button_27"));
    EXPECT_EQ(game::GAME_PAUSE, 0);
}

// The flag is 0 or 1, while the counter holds the number of open pausers. Two toasts give flag 1
// and count 2; closing one leaves flag 1 and count 1, and the second close brings both to 0.
TEST_F(ToastTest, InABattleTwoToastsPauseUntilBothAreClosed) {
    apptest::BattleMarker battle;
    // The count is cleared before resuming, so that no earlier pauser keeps the battle stopped.
    game::n_pausum_Idx = 0;
    game::resumeGame();  // the battle is running
    ASSERT_EQ(game::GAME_PAUSE, 0);
    show(0, "一");
    show(1, "二");
    EXPECT_EQ(game::GAME_PAUSE, 1);
    EXPECT_EQ(game::n_pausum_Idx, 2);
    ASSERT_TRUE(game.tap("Button_27"));
    game.step();  // the closed toast is freed at the end of the frame
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(game::GAME_PAUSE, 1);
    ASSERT_TRUE(game.tapAndDragOff("Button_27"));  // a cancelled touch closes it too
    game.step();
    EXPECT_EQ(toasts(), 0);
    EXPECT_EQ(game::GAME_PAUSE, 0);
    EXPECT_EQ(game::n_pausum_Idx, 0);
}

// The list follows what is open at the moment: hiding a toast takes its entry out, showing it
// again brings the entry back, and closing removes it for good.
TEST_F(ToastTest, OpenToastsAreTheReportsPopupsOldestFirst) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(game::openPopups(), Names{});
    TostLayer* first = show(0, "一");
    show(1, "二")->setLocalZOrder(game::kToastZOrder - 1);  // drawn under the first, opened after it
    EXPECT_EQ(game::openPopups(), (Names{"TostLayer", "TostLayer"}));
    first->setVisible(false);
    EXPECT_EQ(game::openPopups(), Names{"TostLayer"}) << "a hidden popup is not open";
    first->setVisible(true);
    ASSERT_TRUE(game.tap("Button_27"));
    game.step();
    EXPECT_EQ(game::openPopups(), Names{"TostLayer"});
    ASSERT_TRUE(game.tap("Button_27"));
    game.step();
    EXPECT_EQ(game::openPopups(), Names{});
}

// A plain layer becomes a popup through markPopup alone and is listed under the name given there,
// not under its class.
TEST_F(ToastTest, APopupMayBeListedUnderAnotherName) {
    eng::Layer* layer = eng::Layer::create();
    game::markPopup(layer, "TalkLayer");
    game.scene()->addChild(layer);
    EXPECT_EQ(game::openPopups(), std::vector<std::string>{"TalkLayer"});
    layer->removeFromParent();
    EXPECT_EQ(game::openPopups(), std::vector<std::string>{}) << "a popup taken out of the scene is closed";
}

TEST_F(ToastTest, ShortOfMoneySaysWhichCurrency) {
    struct Case {
        game::INT_BASE* balance;
        const char* text;
        int kind;
    };
    for (Case c : {Case{&game::GameMoney, "金币不足！", 0}, Case{&game::GameGod, "钻石不足！", 1}}) {
        // One coin short of the price of 50, the nearest case that must be refused. The balance
        // has to stay at 49, with nothing taken in part.
        c.balance->value = 49;
        game::setBase(*c.balance);
        EXPECT_FALSE(game::costMoney(*c.balance, 50));
        EXPECT_EQ(game::getBase(*c.balance), 49);
        TostLayer* toast = nullptr;
        for (const auto& child : game.scene()->children())
            if (auto* t = dynamic_cast<TostLayer*>(child.get())) toast = t;
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), c.text);
        EXPECT_EQ(toast->kind(), c.kind);
        // Removed so that the next round cannot find this toast in place of its own, and so that
        // the count at the end is 0.
        toast->removeFromParent();
    }
    // A balance that is neither coins nor gems is refused as well, but without a toast, as there
    // is no text for it.
    game::INT_BASE other;
    EXPECT_FALSE(game::costMoney(other, 1));
    EXPECT_EQ(toasts(), 0);
}

} // namespace

namespace {

// A toast has to remember whether it was the one that paused. If this one gave back a pause on
// being freed, the count would drop from 1 to 0 and the battle would run on under its open popup.
TEST(ToastLifetime, AHubToastFreedDuringABattleLeavesItsPauseAlone) {
    harness::GameHarness game{apptest::kContent};
    ASSERT_TRUE(game.boot());
    eng::RefPtr<TostLayer> toast = TostLayer::createTost(0, "领取成功");  // in the hub
    ASSERT_TRUE(toast);
    apptest::BattleMarker battle;  // a battle starts, and a popup pauses it
    game::n_pausum_Idx = 0;
    game::resumeGame();
    game::pauseGame();
    ASSERT_EQ(game::n_pausum_Idx, 1);
    // Drops the test's own reference; the step that follows empties the release pool.
    toast = nullptr;
    game.step();  // the hub's toast is freed with the frame's release pool
    EXPECT_EQ(game::GAME_PAUSE, 1);
    EXPECT_EQ(game::n_pausum_Idx, 1);
}

} // namespace
