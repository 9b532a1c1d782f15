/*
 * Plays the daily reward popup through the running hub and checks its tiles, the claim, the toast
 * that follows and what is saved. Tests put the claim count, dates or gun states in place first,
 * enter the hub so that the popup opens by itself, then tap the claim button. A later day is
 * played by moving the clock and restarting, so whatever a test expects after that has gone
 * through the store. Most expected amounts are read from day7.xml.
 */
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"
#include "game/data/XmlLookup.h"
#include "game/menu/EverDayLayer.h"
#include "tests/menu/HubFixture.h"

#include <algorithm>

namespace {

using game::EverDayLayer;
using menutest::HubTest;

class DailyRewardTest : public HubTest {
protected:
    // The popup the house opened by itself, popped in.
    EverDayLayer* openedPopup() {
        // Cleared before the hub is entered, so requests counted afterwards come from the hub and
        // its popup. The 30 frames let the popup finish opening. Null means that the hub was not
        // reached or that no popup opened.
        host.requests.clear();  // the title's own
        if (!enterHub()) return nullptr;
        game.step(30);
        return daily();
    }
    bool claimVisible() {
        EverDayLayer* d = daily();
        return d && d->claimButton() && d->claimButton()->isVisible();
    }
    // Claims today's reward and closes the toast that says so.
    bool claim() {
        // Succeeds only if the popup is gone one frame after the tap and exactly one toast stands
        // in its place. The toast is closed at the end, so a test that reads its text taps
        // Button_lingqu itself.
        if (!claimVisible() || !game.tap("Button_lingqu")) return false;
        game.step();
        if (daily()) return false;
        if (countOf<game::TostLayer>(game.scene()) != 1) return false;
        game.step(30);
        return game.tap("Button_27");
    }
    bool tickShown(int d) {
        eng::Widget* tick = eng::Widget::seekWidgetByName(daily(), "Image_T_" + std::to_string(d));
        return tick && tick->isVisible();
    }
    // The next launch, on `month`/`day`.
    void launchOn(int month, int day) {
        // The clock is set before the restart, so start-up already sees the new date. Progress
        // changed in memory but not saved is lost here.
        game.clock().set({month, day});
        ASSERT_TRUE(game.restart());
    }
    // `key` is the day's row, counted from 0.
    int reward(int key, const char* field) { return int(game::getXml_float("day7.xml", key, field)); }
    std::string toastText() {
        auto* toast = childOf<game::TostLayer>(game.scene());
        return toast ? toast->text() : std::string("<no toast>");
    }
    // The mark of today lies on tile `d`.
    bool todayOn(int d) {
        // The positions must be exactly equal; a mark merely close to the tile does not count.
        eng::Widget* today = eng::Widget::seekWidgetByName(daily(), "Image_today");
        eng::Widget* tile = eng::Widget::seekWidgetByName(daily(), "Button_day" + std::to_string(d));
        return today && tile && today->isVisible() && today->position().x == tile->position().x &&
               today->position().y == tile->position().y;
    }
};

TEST_F(DailyRewardTest, TheSevenTilesShowTheirRewards) {
    ASSERT_NE(openedPopup(), nullptr);
    // The host records an advertisement as its number plus 100: 120 arrives as 220, and 10 as 110.
    EXPECT_EQ(std::count(host.requests.begin(), host.requests.end(), 220), 1) << "the popup asks for advertisement 120";
    for (int d = 0; d < 7; ++d) {
        auto* caption = dynamic_cast<eng::Text*>(eng::Widget::seekWidgetByName(daily(), "Label_day_" + std::to_string(d)));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->string(), game::getXml_char("day7.xml", d, "name") + "x" + game::getXml_char("day7.xml", d, "num"));
        EXPECT_FALSE(tickShown(d)) << "nothing claimed yet";
        eng::Widget* tile = eng::Widget::seekWidgetByName(daily(), "Button_day" + std::to_string(d));
        int pictures = countOf<eng::Sprite>(tile);
        EXPECT_EQ(pictures, 1) << "day " << d << " shows its reward's picture";
    }
    EXPECT_TRUE(claimVisible());
}

TEST_F(DailyRewardTest, OneClaimADayAndAgainTheNextDay) {
    ASSERT_NE(openedPopup(), nullptr);
    // The reward's kind decides what grows: 2 pays coins, 5 (the second day) diamonds, and 4 (the
    // fourth) gives a gun.
    ASSERT_EQ(reward(0, "atype"), 2);
    host.requests.clear();
    ASSERT_TRUE(claim());
    EXPECT_EQ(game::getBase(game::GameMoney), reward(0, "num"));
    EXPECT_EQ(game::s_EveryDay_Index, 1);
    EXPECT_FALSE(game::b_EveryDay_Open);
    // A date is kept as month * 100 + day, so 20 December is 12 * 100 + 20 = 1220.
    EXPECT_EQ(game::s_EveryDayDate[0], 1220);
    EXPECT_EQ(host.requests.back(), 110) << "the claim asks for advertisement 10";

    // The same day: the popup opens from its button without a claim button, ticking day 0.
    ASSERT_TRUE(tapIn(house(), "Button_Ever"));
    game.step(30);
    ASSERT_NE(daily(), nullptr);
    EXPECT_FALSE(claimVisible());
    EXPECT_TRUE(tickShown(0));
    EXPECT_FALSE(tickShown(1));

    launchOn(12, 20);  // started again the same day: still claimed
    EXPECT_FALSE(game::b_EveryDay_Open);
    // Entering the hub is asserted on its own, so the missing popup below can't be mistaken for a
    // hub that was never reached.
    ASSERT_TRUE(enterHub());
    EXPECT_EQ(daily(), nullptr) << "nothing waiting, so it does not open by itself";

    launchOn(12, 21);
    ASSERT_NE(openedPopup(), nullptr);
    ASSERT_EQ(reward(1, "atype"), 5);
    ASSERT_TRUE(claim());
    EXPECT_EQ(game::getBase(game::GameGod), reward(1, "num"));
    EXPECT_EQ(game::s_EveryDay_Index, 2);
    EXPECT_EQ(game::s_EveryDayDate[1], 1221);
    // What the store holds, under the keys the next launch reads.
    EXPECT_EQ(game::progressStore().getInt("s_EveryDay_Index", -1), 2);
    EXPECT_EQ(game::progressStore().getInt("s_EveryDayDate0", -1), 1220);
    EXPECT_EQ(game::progressStore().getInt("s_EveryDayDate1", -1), 1221);
}

TEST_F(DailyRewardTest, TheFourthClaimGrantsTheGunAndTicksFourDays) {
    // Three claims made, so the next one takes row 3, the fourth day.
    game::s_EveryDay_Index = 3;
    ASSERT_NE(openedPopup(), nullptr);
    ASSERT_EQ(reward(3, "atype"), 4);
    // The table counts guns from 1 and the gun list from 0: icon 3 is gun 2.
    int gun = reward(3, "icon") - 1;
    ASSERT_EQ(game::s_gunList[gun].state, 0);
    ASSERT_TRUE(game.tap("Button_lingqu"));
    game.step();
    EXPECT_EQ(toastText(), "领取成功 获得" + game::x_Gun[gun].name);
    EXPECT_GT(game::s_gunList[gun].state, 0);
    ASSERT_TRUE(tapIn(house(), "Button_Ever"));
    for (int d = 0; d < 7; ++d) EXPECT_EQ(tickShown(d), d < 4) << d;
    // The count is now 4, yet the mark stays on tile 3 until the next day.
    EXPECT_TRUE(todayOn(3)) << "today's claim stays marked";
}

TEST_F(DailyRewardTest, AGunAlreadyOwnedIsGivenAsItsPrice) {
    struct Case {
        int claimsBefore, gun;
        const char* toast;
        int coins, diamonds;
    } cases[] = {
        {3, 2, "领取成功 +1600金币", 1600, 0},  // the shotgun, sold for coins
        {6, 6, "领取成功 +180钻石", 0, 180},    // the sniper rifle, sold for diamonds
    };
    int day = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        ASSERT_EQ(reward(c.claimsBefore, "icon") - 1, c.gun);
        // The first case runs on the fixture's own day. The second needs a new one, 21 December,
        // as a day allows one claim. The restart reloads progress, so the count and the gun's
        // state are set after it.
        if (day > 20) launchOn(12, day);
        ++day;
        game::s_EveryDay_Index = c.claimsBefore;
        game::s_gunList[c.gun].state = 1;
        // Taken afresh for each case, since what the first one paid is still there in the second.
        int coins = game::getBase(game::GameMoney), diamonds = game::getBase(game::GameGod);
        ASSERT_NE(openedPopup(), nullptr);
        ASSERT_TRUE(game.tap("Button_lingqu"));
        game.step();
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(game::s_gunList[c.gun].state, 1);
        EXPECT_EQ(game::getBase(game::GameMoney), coins + c.coins);
        EXPECT_EQ(game::getBase(game::GameGod), diamonds + c.diamonds);
    }
}

TEST_F(DailyRewardTest, AfterTheSeventhClaimTheSevenDaysStartOver) {
    game::s_EveryDay_Index = 6;
    ASSERT_NE(openedPopup(), nullptr);
    ASSERT_TRUE(claim());
    ASSERT_TRUE(tapIn(house(), "Button_Ever"));
    game.step(30);
    for (int d = 0; d < 7; ++d) EXPECT_TRUE(tickShown(d)) << d << ": the seventh day claimed, all seven ticked today";
    EXPECT_TRUE(todayOn(6));

    // With seven claims made, the next day starts again at tile 0 with no ticks.
    launchOn(12, 21);
    ASSERT_NE(openedPopup(), nullptr);
    for (int d = 0; d < 7; ++d) EXPECT_FALSE(tickShown(d)) << d << ": a new round";
    EXPECT_TRUE(todayOn(0));
    ASSERT_TRUE(game.tap("Button_lingqu"));
    game.step();
    EXPECT_EQ(toastText(), "领取成功 +500金币") << "the first day's reward again";
    // Only the first day's coins are there, because the seventh day gave a gun.
    EXPECT_EQ(game::getBase(game::GameMoney), reward(0, "num"));
    // The count runs on past 7 and does not return to 1.
    EXPECT_EQ(game::s_EveryDay_Index, 8);
}

TEST_F(DailyRewardTest, TheClaimThatWouldFillTheLastDateEntryEmptiesTheList) {
    // Entries 0 to 28 get 100 to 128, none of them today's 1220, so today can still be claimed.
    // The claim count is left alone: it is the filled dates that lead to the emptying.
    for (int i = 0; i < 29; ++i) game::s_EveryDayDate[i] = 100 + i;  // 29 earlier claims
    ASSERT_NE(openedPopup(), nullptr);
    ASSERT_TRUE(claim());
    // Today's own date is gone as well, which is why the restart below finds the reward open
    // again.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(game::s_EveryDayDate[i], 0) << i;
    launchOn(12, 20);
    EXPECT_TRUE(game::b_EveryDay_Open) << "the same day's reward can be claimed again after a restart";
}

} // namespace
