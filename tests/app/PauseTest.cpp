#include "game/app/GamePause.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class PauseTest : public ::testing::Test {
protected:
    PauseTest() {
        game::setBattlePauseHandlers({[this] { ++frozen; }, [this] { ++thawed; }, [] {}});
    }
    ~PauseTest() override { game::setBattlePauseHandlers({}); }

    void startBattle() {
        // As the battle scene does when it is made: depth 0, then resume.
        game::n_pausum_Idx = 0;
        game::resumeGame();
    }

    harness::GameHarness game{apptest::kContent};
    int frozen = 0, thawed = 0;
};

TEST_F(PauseTest, WithoutABattleNothingChanges) {
    game::pauseGame();
    game::pauseGame();
    EXPECT_EQ(game::n_pausum_Idx, 0);
    EXPECT_EQ(game::GAME_PAUSE, 1);
    game::GAME_PAUSE = 0;
    game::resumeGame();
    EXPECT_EQ(game::GAME_PAUSE, 0);
    EXPECT_EQ(game::n_pausum_Idx, 0);
}

TEST_F(PauseTest, TheBattleStartsPausedAndItsCreationUnpauses) {
    apptest::BattleMarker battle;
    EXPECT_EQ(game::GAME_PAUSE, 1);
    game::pauseGame();  // paused by nobody who counts: no depth
    EXPECT_EQ(game::n_pausum_Idx, 0);
    startBattle();
    EXPECT_EQ(game::GAME_PAUSE, 0);
}

TEST_F(PauseTest, TwoPopupsKeepTheBattlePausedUntilBothClose) {
    apptest::BattleMarker battle;
    apptest::WorldMarker world;
    startBattle();
    thawed = 0;
    for (bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "closed in opening order" : "closed in reverse order");
        game::pauseGame();  // first popup
        game::pauseGame();  // second popup over it
        EXPECT_EQ(game::n_pausum_Idx, 2);
        EXPECT_EQ(game::GAME_PAUSE, 1);
        game::resumeGame();  // either one closes: the order does not matter to a counter
        EXPECT_EQ(game::GAME_PAUSE, 1);
        EXPECT_EQ(game::n_pausum_Idx, 1);
        game::resumeGame();
        EXPECT_EQ(game::GAME_PAUSE, 0);
        EXPECT_EQ(game::n_pausum_Idx, 0);
    }
    EXPECT_EQ(frozen, 2);  // the world freezes once per outermost pause
    EXPECT_EQ(thawed, 2);
}

TEST_F(PauseTest, WorldHandlersRunOnlyWithAWorldLayer) {
    apptest::BattleMarker battle;
    startBattle();
    game::pauseGame();
    game::resumeGame();
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(thawed, 0);
    EXPECT_EQ(game::GAME_PAUSE, 0);
}

TEST_F(PauseTest, AnExtraResumeAtDepthOneUnpauses) {
    apptest::BattleMarker battle;
    startBattle();
    game::pauseGame();
    game::resumeGame();
    game::resumeGame();  // one too many: harmless
    EXPECT_EQ(game::n_pausum_Idx, 0);
    EXPECT_EQ(game::GAME_PAUSE, 0);
}

} // namespace
