// The grabber (kind 6): it runs in, leaps, pins the soldier, and lets go when he kicks it off.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"

using namespace game;
using eng::Vec2;

// The 10000 hp let the grabber outlast the whole fight, and the RefPtr keeps the object readable
// even if the battle drops it. Each wait below is a loop with a frame limit, so a step that does
// not come about fails a check instead of hanging the test.
TEST_F(EnemyBattle, TheGrabberPinsTheSoldierUntilHeKicksItOff) {
    eng::RefPtr<Enemy> e(place(6, soldierAt() + Vec2{450, 0}, 10000));
    ASSERT_TRUE(e);
    EXPECT_NE(e->loopSoundId, 0u) << "it weeps while it waits";
    int hp = soldier()->hp;
    bool leapt = false;
    for (int i = 0; i < 600 && e->action != Enemy::kAttack; ++i) {
        frames(1);
        leapt |= e->action == Enemy::kLeap;
    }
    EXPECT_EQ(e->loopSoundId, 0u) << "awake, it is silent";
    ASSERT_EQ(e->action, Enemy::kAttack) << "holding on";
    EXPECT_TRUE(leapt);
    EXPECT_TRUE(soldier()->locked);
    EXPECT_EQ(soldier()->state, RoleNode::kKnockedDown);
    EXPECT_LT(soldier()->hp, hp);
    EXPECT_EQ(soldier()->facing, -e->facing) << "he faces it";
    Vec2 pinned = e->skeletonPosition();
    // While the grabber faces -1, from the soldier's right, the expected x is his x + 35.
    EXPECT_FLOAT_EQ(pinned.x, soldierAt().x - e->facing * 35) << "in front of him";
    EXPECT_FLOAT_EQ(pinned.y, soldierAt().y - 5) << "and below, drawn over him";

    frames(120);
    EXPECT_EQ(e->action, Enemy::kAttack) << "it holds on while he is in reach";
    int held = soldier()->hp;
    // place() sets attack to 40, so a total loss above 40 means more than one blow of that size.
    EXPECT_LT(held, hp - 40) << "and keeps hitting";

    // Three presses of fire: the third kicks.
    for (int press = 0; press < 3; ++press) {
        // Pressed and released before the frame runs, so each round is a press of its own.
        soldier()->SetAttack();
        soldier()->SetAttackUp();
        frames(1);
    }
    EXPECT_EQ(soldier()->state, RoleNode::kKick);
    for (int i = 0; i < 120 && e->action != Enemy::kKicked; ++i) frames(1);
    ASSERT_EQ(e->action, Enemy::kKicked) << "the kick lands";
    frames(70);
    EXPECT_GT(std::abs(e->skeletonPosition().x - pinned.x), 340) << "thrown 350 px back";
    for (int i = 0; i < 200 && soldier()->locked; ++i) frames(1);
    EXPECT_FALSE(soldier()->locked) << "he gets up";
    for (int i = 0; i < 200 && e->action == Enemy::kKicked; ++i) frames(1);
    EXPECT_NE(e->action, Enemy::kKicked) << "after the fall it comes again";
}

TEST_F(EnemyBattle, ALeapAimsAheadOnlyOfAVictimRunningAway) {
    // How far a leap from 250 px carries the grabber, by the victim's facing and last step.
    auto leap = [&](float victimFacing, float victimVx) {
        eng::RefPtr<Enemy> e(place(6, soldierAt() + Vec2{250, 0}, 10000));
        e->range = {600, 60};
        e->timer = 100;
        e->speed = 8;  // the leap's first frame adds a run step: the same one for every leap
        e->setEnemyAction(Enemy::kRun);
        // The grabber stands to the right, so facing 1 looks at it, and facing -1 with a negative
        // vx runs from it.
        soldier()->facing = victimFacing;
        soldier()->vx = victimVx;
        float x = e->skeletonPosition().x;
        frames(1);
        EXPECT_EQ(e->action, Enemy::kLeap);
        // The leap goes left, so the smallest x seen is its farthest reach, even if the grabber
        // has come back a little by the end.
        float lowest = e->skeletonPosition().x;
        for (int i = 0; i < 60 && e->action == Enemy::kLeap; ++i) {
            frames(1);
            lowest = std::min(lowest, e->skeletonPosition().x);
        }
        // The three leaps share one battle: this grabber's hp goes to 0 and 200 frames pass before
        // the next one is placed.
        e->hp = 0;
        soldier()->setLife();
        frames(200);
        return x - lowest;
    };
    float plain = leap(1, -5);  // facing it
    EXPECT_NEAR(leap(-1, -5), plain + 5 * 40, 10) << "running away faster than a pixel a step: 40 steps ahead";
    // A lead of 40 steps at 1 px would add 40 px, far outside the tolerance of 2.
    EXPECT_NEAR(leap(-1, -1), plain, 2) << "too slow to be led";
    EXPECT_GT(plain, 200) << "it leaps at where he stands";
}
