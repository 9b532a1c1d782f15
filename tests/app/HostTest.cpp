/*
 * Tests both directions between the game and its host: requests going out through the installed
 * HostBridge, and watched advertisements coming back through G_advListener to the reward routes.
 * The fixture gives each reward code a route that counts its payments in a map. A recording host
 * shows what is asked, and the DesktopHost shows when the answer arrives, which takes a stepped
 * frame.
 */
#include "engine/scene/Director.h"
#include "game/app/HostRequests.h"
#include "game/data/GameProgress.h"
#include "game/data/ProgressStore.h"
#include "host/desktop/DesktopHost.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.bootData());
        for (int code = game::kAdvRewardFirst; code <= game::kAdvRewardLast; ++code)
            game::setAdvRewardRoute(code, [this, code] { ++paid[code]; });
    }
    // The routes are global and capture this fixture, so they must be emptied before it is
    // destroyed.
    void TearDown() override {
        for (int code = game::kAdvRewardFirst; code <= game::kAdvRewardLast; ++code) game::setAdvRewardRoute(code, nullptr);
    }
    void setCoins(int coins) {
        game::GameMoney.value = coins;
        game::setBase(game::GameMoney);
    }
    int savedCoins() { return game::progressStore().getInt("GameMoney", -1); }

    harness::GameHarness game{apptest::kContent};
    std::map<int, int> paid;
};

TEST_F(HostTest, RequestsCarryTheAdvertisementNumberPlusHundred) {
    apptest::RecordingHost host;
    for (int n : {0, 1, 2, 3, 10, 11, 120}) game::G_setAdv(n);
    EXPECT_EQ(host.requests, (std::vector<int>{100, 101, 102, 103, 110, 111, 220}));
    game::G_quitGame();
    EXPECT_EQ(host.quits, std::vector<int>{1});
}

TEST_F(HostTest, WithoutAHostRequestsDoNothing) {
    host::setHostBridge(nullptr);
    game::G_setAdv(1);
    game::G_quitGame();
    // Asking to quit only passes the request to the bridge; with none installed, the quit flag
    // stays unset.
    EXPECT_FALSE(game::isQuitRequested());
}

TEST_F(HostTest, WatchedAdvertisementsPayThroughTheirRouteAndAlwaysSave) {
    int coins = 1;
    // Only 100 to 103 have routes, so the other four codes must leave no entry in the map. The
    // coins change each round, so a save left from the round before would not match.
    for (int code : {100, 101, 102, 103, 104, 99, 110, 220}) {
        setCoins(coins);
        game::G_advListener(code);
        EXPECT_EQ(savedCoins(), coins) << code;
        ++coins;
    }
    EXPECT_EQ(paid, (std::map<int, int>{{100, 1}, {101, 1}, {102, 1}, {103, 1}}));
}

TEST_F(HostTest, AnEmptyRoutePaysNothingButStillSaves) {
    game::setAdvRewardRoute(101, nullptr);
    setCoins(77);
    game::G_advListener(101);
    EXPECT_EQ(paid.count(101), 0u);
    EXPECT_EQ(savedCoins(), 77);
}

TEST_F(HostTest, TheDesktopHostReportsOnTheNextFrame) {
    host::DesktopHost desktop;
    host::setHostBridge(&desktop);
    int paidInsideRequest = -1;
    game::setAdvRewardRoute(102, [&] { ++paid[102]; });
    game::G_setAdv(2);
    paidInsideRequest = paid[102];
    EXPECT_EQ(paidInsideRequest, 0) << "reported inside the request";
    game.step();
    EXPECT_EQ(paid[102], 1);
    game.step(5);
    EXPECT_EQ(paid[102], 1) << "reported once";

    // Two requests in one frame, the second from inside a reward: each reported once, in order.
    std::vector<int> order;
    // The host swaps its pending list out before it pays, so code 103, requested here, goes into
    // the emptied list and waits for the following frame.
    game::setAdvRewardRoute(100, [&] {
        order.push_back(100);
        game::G_setAdv(3);
    });
    game::setAdvRewardRoute(103, [&] { order.push_back(103); });
    game::G_setAdv(0);
    game.step();
    EXPECT_EQ(order, std::vector<int>{100});
    game.step();
    EXPECT_EQ(order, (std::vector<int>{100, 103}));
    // The bridge is borrowed, so it is cleared before the local host goes out of scope.
    host::setHostBridge(nullptr);
}

TEST_F(HostTest, TheDesktopHostQuitsWhenAsked) {
    host::DesktopHost desktop;
    host::setHostBridge(&desktop);
    EXPECT_FALSE(game::isQuitRequested());
    game::G_quitGame();
    EXPECT_TRUE(game::isQuitRequested());
    host::setHostBridge(nullptr);
}

} // namespace
