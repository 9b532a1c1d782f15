/*
 * Checks what stands still and what goes on while the battle is paused, either through pauseGame()
 * and resumeGame() or by a camera pan that pauses by itself and ends by itself. The tests bring
 * something into motion, pause, step frames and compare positions or counters, then resume and
 * check that it moves again. The two kinds of pause can overlap, and the end of a pan must not
 * release a pause that was taken during it. Direction keys are a state that outlives a pause, so a
 * key still held must walk the soldier on afterwards.
 */
#include "BattleFixture.h"
#include "tests/enemy/EnemyFixture.h"

#include "game/app/GamePause.h"
#include "game/app/LoadingLayer.h"
#include "game/enemy/EnemyBullet.h"
#include "game/player/Bullet.h"

#include <functional>

using namespace game;
using eng::Vec2;

TEST_F(Battle, APauseStopsTheWorldTheLevelAndTheHud) {
    eng::Director::get().postKey("right", true);
    harness.step(10);
    pauseGame();
    ASSERT_EQ(GAME_PAUSE, 1);
    // temp rises by one on each running frame, which makes it a direct count of the frames the HUD
    // was updated.
    int hunger = temp;
    float x = soldier()->skeletonPosition().x;
    int invul = soldier()->invulFrames = 50;
    harness.step(120);
    EXPECT_EQ(temp, hunger) << "the HUD's clocks stand still";
    EXPECT_EQ(soldier()->invulFrames, invul) << "the soldier's frame update is skipped";
    EXPECT_EQ(soldier()->skeletonPosition().x, x) << "the stick was let go when the pause began";
    resumeGame();
    harness.step(1);
    EXPECT_EQ(temp, hunger + 1);
    EXPECT_EQ(soldier()->invulFrames, invul - 1);
}

TEST_F(Battle, TheCameraPanPausesForItsSevenSecondsAndComesBack) {
    eng::Vec2 start = world()->worldNode()->position();
    world()->moveCamear({-600, 0});
    EXPECT_TRUE(world()->cameraPanning);
    EXPECT_EQ(GAME_PAUSE, 1);
    // The check for -600 below shows that this second target was dropped rather than queued or
    // swapped in.
    world()->moveCamear({-1200, 0});  // ignored while the first runs
    harness.step(60 * 3 + 5);
    EXPECT_NEAR(world()->worldNode()->positionX(), -600, 1) << "at the target after bars-in and the move";
    EXPECT_FALSE(hud()->isVisible());
    // Together with the 185 frames before, this makes 425, just past the 420 of the seven seconds.
    harness.step(60 * 4);
    EXPECT_FALSE(world()->cameraPanning);
    EXPECT_EQ(GAME_PAUSE, 0);
    EXPECT_EQ(world()->worldNode()->position(), start);
    EXPECT_TRUE(hud()->isVisible());
}

TEST_F(Battle, ASecondBattleKeepsItsPauseWhenTheFirstGoesAway) {
    // Straight from one battle into the next, as the level map or the tutorial's end does.
    if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeBattle)) {
        harness.scene()->addChild(loading);
        loading->startLoading();
    }
    // Gives the new scene time to replace the old one. The calls to soldier() from here on reach
    // the new battle's soldier.
    harness.step(60);
    ASSERT_EQ(harness.sceneName(), "InScene");
    ASSERT_NE(soldier(), nullptr);
    eng::Director::get().postKey("right", true);
    harness.step(10);
    pauseGame();
    float x = soldier()->skeletonPosition().x;
    harness.step(30);
    EXPECT_EQ(soldier()->skeletonPosition().x, x) << "the new battle's pause let go of the stick";
}

TEST_F(Battle, ADirectionKeyHeldThroughAPauseWalksOnWhenItEnds) {
    struct Case {
        const char* what;
        std::function<void()> pause;
        // The pan needs its whole seven seconds, 425 frames with a margin, and ends without help,
        // hence its empty resume. The popup's pause lasts until resumeGame() is called.
        int frames;  // until the battle runs again
        std::function<void()> resume;
    } cases[] = {
        {"a camera pan", [this] { world()->moveCamear({-300, 0}); }, 7 * 60 + 5, [] {}},
        {"a popup's pause", [] { pauseGame(); }, 30, [] { resumeGame(); }},
    };
    for (const Case& c : cases) {
        eng::Director::get().postKey("right", true);
        harness.step(10);
        c.pause();
        harness.step(c.frames);
        c.resume();
        ASSERT_EQ(GAME_PAUSE, 0) << c.what;
        harness.step(2);
        float x = soldier()->skeletonPosition().x;
        harness.step(20);
        EXPECT_GT(soldier()->skeletonPosition().x, x + 20) << c.what << ": the held key walks him on";
        // Released within the loop, so that the next case begins with a fresh press.
        eng::Director::get().postKey("right", false);
        harness.step(5);
        x = soldier()->skeletonPosition().x;
        harness.step(10);
        EXPECT_EQ(soldier()->skeletonPosition().x, x) << c.what << ": and lets go when it is released";
    }
}

// The press arrives while the stick is not listening and no second one follows, so after the pause
// he can walk only because the key is still down.
TEST_F(Battle, ADirectionKeyPressedDuringAPauseWalksWhenItEnds) {
    pauseGame();
    eng::Director::get().postKey("right", true);
    harness.step(10);
    float x = soldier()->skeletonPosition().x;
    resumeGame();
    harness.step(20);
    EXPECT_GT(soldier()->skeletonPosition().x, x + 20);
    eng::Director::get().postKey("right", false);
    harness.step(2);
}

TEST_F(EnemyBattle, NothingInTheWorldMovesUnderAPause) {
    // A knock-back hop in the air, a bullet and a knife in flight: held where they are while the
    // battle is paused, and on their way again when it goes on.
    RoleNode* s = soldier();
    s->onHit(RoleNode::kHeavyHit, 10, -1);
    // Held by a RefPtr so that the knife's position can still be read even if the battle lets go
    // of it.
    eng::RefPtr<EnemyBullet> knife(
        EnemyBullet::launch(EnemyBullet::kKnife, "npc_dao.png", soldierAt() + Vec2{400, 100}, -1, int(soldierAt().y) - 100, 25));
    ASSERT_TRUE(knife);
    s->facing = -1;
    s->m_InstalBullet(0);
    ASSERT_FALSE(world()->bullets.empty());
    // The newest bullet is the last in the list, so this is the one just launched.
    eng::RefPtr<Bullet> bullet = world()->bullets.back();
    frames(5);
    pauseGame();
    Vec2 hop = soldierAt(), knifeAt = knife->position(), bulletAt = bullet->position();
    frames(120);
    EXPECT_EQ(soldierAt(), hop) << "the hop";
    EXPECT_EQ(knife->position(), knifeAt) << "the knife";
    EXPECT_EQ(bullet->position(), bulletAt) << "the bullet";
    EXPECT_EQ(s->state, RoleNode::kKnockedDown) << "nor does he get up meanwhile";
    resumeGame();
    frames(2);
    EXPECT_NE(soldierAt(), hop);
    EXPECT_NE(knife->position(), knifeAt);
    EXPECT_NE(bullet->position(), bulletAt);
}

TEST_F(EnemyBattle, APauseTakenDuringACameraPanHoldsThePatrolsStillWhateverItsDepth) {
    // A patrol walking away from the soldier, too far off to see him.
    Enemy* walker = place(0, soldierAt() + Vec2{300, 0}, 100, 100);
    ASSERT_NE(walker, nullptr);
    walker->facing = 1;
    walker->stepX = 1;
    walker->stepY = 0;
    walker->setFlipAtX(1);
    walker->setEnemyAction(Enemy::kWalk);
    // Far more than the 600 frames stepped in this test, so the patrol does not run out of walking
    // time and turn or stop.
    walker->timer = 100000;
    // Steps n frames and returns how far the patrol went. The position is relative to the street,
    // so the pan's own scrolling does not count as walking.
    auto walked = [&](int n) {
        float x = walker->skeletonPosition().x;
        frames(n);
        return walker->skeletonPosition().x - x;
    };
    world()->moveCamear({-300, 0});
    EXPECT_FLOAT_EQ(walked(60), 60) << "the pan alone lets a patrol walk on, a pixel a frame";

    pauseGame();  // the pause screen, opened during the pan
    // 60 frames of the pan are already gone, so these 420 run past its end. GAME_PAUSE must still
    // be 1 afterwards, held by pauseGame() alone.
    EXPECT_FLOAT_EQ(walked(60 * 7), 0) << "under the pause screen, through the pan's end";
    ASSERT_FALSE(world()->cameraPanning);
    ASSERT_EQ(GAME_PAUSE, 1);
    EXPECT_FLOAT_EQ(walked(60), 0) << "after the pan, still under the pause screen";

    resumeGame();
    ASSERT_EQ(GAME_PAUSE, 0);
    EXPECT_FLOAT_EQ(walked(60), 60) << "the battle's own update alone walks it, a pixel a frame";
}
