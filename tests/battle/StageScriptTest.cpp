/*
 * Plays a small fixture level through its screens and checks how many enemies are asked for and
 * when the level moves on. A screen spawns after the soldier has reached it, and reported deaths
 * release the next wave until the quota is used up and the last enemy is dead. No soldier takes
 * part, so the tests set the arrival flags and report the deaths themselves. nextWalk(true) skips
 * the rest of a screen and is used to get at the later ones.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
// A bystander in the enemy list: the kinds themselves are not needed to watch the bookkeeping.
struct Bystander : Enemy {
    void setEnemyRed(float, bool) override {}
};

// The world and level layers of a battle on the small fixture level, without the soldier (his
// arrival is played by setting the screen's flags, as he would).
class StageScript : public ::testing::Test {
protected:
    // The content root and Game_LEVEL have to be set before BgLayer is created, since the level is
    // read at that point.
    void SetUp() override {
        eng::Director& d = eng::Director::get();
        d.reset();
        Singleton<Global>::instance()->clear();
        d.resources().setRoot(ZOMBIE_TEST_DATA "/content");
        Game_LEVEL = 1;
        eng::Scene* scene = eng::Scene::create();
        d.runWithScene(scene);
        world = CGameLayer::create();
        scene->addChild(world);
        level = BgLayer::create();
        ASSERT_NE(level, nullptr);
        scene->addChild(level);
    }
    // Puts the shipped content back as the root, because the director is shared with the other
    // tests of the process.
    void TearDown() override {
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(ZOMBIE_CONTENT_DIR);
    }

    // Updates the world and the level by hand, then ticks the director, so n counts script frames
    // exactly.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->update(1.0f / 60);
            level->update(1.0f / 60);
            eng::Director::get().tick();
        }
    }
    // Marks just the current screen as reached; after moving on, it has to be called again for the
    // next one.
    void arrive() {
        level->currentScene()->arrived = true;
        level->currentScene()->reached = true;
    }
    void reportDeaths(int n) {
        for (int i = 0; i < n; ++i) level->reportEnemyDeath(1);
    }

    CGameLayer* world = nullptr;
    BgLayer* level = nullptr;
};
} // namespace

// The screens are sorted by x, and the last one's 3200 is also the level's width.
TEST_F(StageScript, ScreensListedOutOfOrderArePlayedLeftToRight) {
    ASSERT_EQ(level->scenes().size(), 3u);
    EXPECT_EQ(level->scenes()[0].x, 500);
    EXPECT_EQ(level->scenes()[1].x, 2000);
    EXPECT_EQ(level->scenes()[2].x, 3200);
    EXPECT_EQ(level->currentSceneX(), 500);
    EXPECT_EQ(Map_UP, 180);
    EXPECT_EQ(level->levelWidth(), 3200);
    EXPECT_EQ(level->events().size(), 2u);
    EXPECT_EQ(level->spawnPoints().size(), 2u);
    EXPECT_EQ(level->spawnPoints()[1].dj, 2);
    EXPECT_EQ(level->spawnPoints()[1].type, "next");
}

TEST_F(StageScript, NothingSpawnsBeforeTheSoldierReachesTheScreen) {
    frames(200);
    EXPECT_EQ(level->spawnRequests(), 0);
}

// The quota is 10 and a wave 4: requests go 4, 8, 10, the last wave being cut to the 2 that are
// left. At that point remaining is 0 but two enemies live, so the screen stays current. The final
// death moves it on inside reportEnemyDeath, without another frame.
TEST_F(StageScript, AWaveOfTenByFourSpawnsFourFourAndTwoAsDeathsAreReported) {
    arrive();
    frames(10);
    EXPECT_EQ(level->spawnRequests(), 4);
    EXPECT_EQ(level->currentScene()->alive, 4);
    reportDeaths(3);
    frames(10);
    EXPECT_EQ(level->spawnRequests(), 4) << "the next wave waits until the whole wave is dead";
    reportDeaths(1);
    frames(10);
    EXPECT_EQ(level->spawnRequests(), 8);
    reportDeaths(4);
    frames(10);
    EXPECT_EQ(level->spawnRequests(), 10);
    EXPECT_EQ(level->currentScene()->remaining, 0);
    EXPECT_EQ(level->currentSceneIndex(), 0);
    reportDeaths(2);
    EXPECT_EQ(level->currentSceneIndex(), 1) << "the quota is done: on to the next screen";
}

TEST_F(StageScript, ALockScreenKeepsTheViewFromScrollingBack) {
    EXPECT_EQ(world->leftScrollLimit, 0);
    level->nextWalk(true);
    // The first screen's x of 500, negated, because the world node moves left as the view goes
    // right.
    EXPECT_EQ(world->leftScrollLimit, -500);
}

// Nothing comes at frame 120 and one enemy at frame 121. The 300 idle frames that follow do not
// count towards the next spawn: after the death it again takes the full 121.
TEST_F(StageScript, AContinuousPointSpawnsAt121FrameSpacing) {
    level->nextWalk(true);
    ASSERT_EQ(level->currentSceneIndex(), 1);
    EXPECT_EQ(level->currentScene()->remaining, 3) << "the point's num adds to the screen's quota";
    EXPECT_EQ(level->pendingTalkId, 1001);
    EXPECT_EQ(level->pendingTalkX, 2200);
    arrive();
    frames(120);
    EXPECT_EQ(level->spawnRequests(), 0);
    frames(1);
    EXPECT_EQ(level->spawnRequests(), 1);
    frames(300);
    EXPECT_EQ(level->spawnRequests(), 1) << "the point waits for its enemy's death";
    level->reportEnemyDeath(1);
    frames(120);
    EXPECT_EQ(level->spawnRequests(), 1);
    frames(1);
    EXPECT_EQ(level->spawnRequests(), 2);
    level->reportEnemyDeath(1);
    frames(121);
    EXPECT_EQ(level->spawnRequests(), 3);
    level->reportEnemyDeath(1);
    frames(400);
    EXPECT_EQ(level->spawnRequests(), 3) << "three in all";
    EXPECT_EQ(level->currentSceneIndex(), 2);
}

// Moving on early clears the old screen's numbers and flags its living enemies, so that their
// later deaths do not eat into the new screen's quota.
TEST_F(StageScript, AForcedAdvanceLeavesTheOldEnemiesUncounted) {
    arrive();
    frames(2);
    eng::RefPtr<Enemy> survivor = new Bystander();
    // A new object starts with a reference of its own; releasing it leaves the RefPtr, and then
    // the enemy list, as the owners.
    survivor->release();
    world->enemies.push_back(survivor);
    level->nextWalk(true);
    EXPECT_TRUE(survivor->uncounted);
    EXPECT_EQ(level->currentSceneIndex(), 1);
    EXPECT_EQ(level->scenes()[0].remaining, 0);
    EXPECT_EQ(level->scenes()[0].alive, 0);
}

TEST_F(StageScript, TheLastScreenStaysCurrentOnceDone) {
    level->nextWalk(true);
    level->nextWalk(true);
    ASSERT_EQ(level->currentSceneIndex(), 2);
    level->nextWalk(true);
    EXPECT_EQ(level->currentSceneIndex(), 2);
}

// Both enemies are asked for within the call, with no arrival and no frame needed. The screen's
// quota and living count stay untouched, so an ambush cannot finish a screen.
TEST_F(StageScript, AnAmbushSpawnsAllAtOnceAndCountsForNoScreen) {
    float remaining = level->currentScene()->remaining;
    level->getMashEvent(1);
    EXPECT_EQ(level->spawnRequests(), 2);
    EXPECT_EQ(level->currentScene()->remaining, remaining);
    EXPECT_EQ(level->currentScene()->alive, 0);
}

TEST_F(StageScript, BackgroundTilesRecycleAsTheWorldScrolls) {
    // The fixture's picture is 900 px wide: two tiles at 0 and 900.
    world->worldNode()->setPositionX(-950);
    // With the world at -950 the tile at 0 ends at -50, out of view. It moves on by two widths, 0
    // + 2 * 900 = 1800, and the other stays at 900.
    level->setBgMove();
    float xs[2] = {0, 0};
    int n = 0;
    for (const auto& child : world->worldNode()->children())
        if (n < 2) xs[n++] = child->positionX();
    // The tiles are taken to be the first two children of the world node; max and min make their
    // order irrelevant.
    EXPECT_EQ(std::max(xs[0], xs[1]), 1800) << "the tile that left on the left comes round to the right";
    EXPECT_EQ(std::min(xs[0], xs[1]), 900);
}
