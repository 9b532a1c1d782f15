// The brute (kind 1) slams and charges; the spitter (kind 2) spits from afar and breathes poison
// up close, changing between the two.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"
#include "game/enemy/EnemyBullet.h"

using namespace game;
using eng::Vec2;

TEST_F(EnemyBattle, TheBruteSlamsTheSoldierDown) {
    int hp = soldier()->hp;
    eng::RefPtr<Enemy> e(place(1, soldierAt() + Vec2{500, 0}, 10000));
    ASSERT_TRUE(e);
    bool slammed = false;
    // Stops at the first wound; the limit turns a brute that never arrives into a failure instead
    // of a hang.
    for (int i = 0; i < 900 && soldier()->hp == hp; ++i) {
        frames(1);
        slammed |= e->action == Enemy::kAttack;
    }
    EXPECT_TRUE(slammed);
    EXPECT_LT(soldier()->hp, hp);
    EXPECT_EQ(soldier()->state, RoleNode::kKnockedDown) << "a slam knocks him down";
}

TEST_F(EnemyBattle, ABruteThatSlammedThreeTimesChargesAndItsCountRestarts) {
    eng::RefPtr<Enemy> e(place(1, soldierAt() + Vec2{150, 0}, 10000));
    e->mode = 1;
    e->attackCount = 3;
    e->timer = 1;
    // Out of reach, walking would be a plain approach and the check below would prove nothing.
    ASSERT_GE(e->SelfHitOther(), 0) << "in slamming reach";
    frames(1);
    EXPECT_EQ(e->action, Enemy::kWalk) << "a charge, not a slam";
    EXPECT_EQ(e->attackCount, 0);
}

TEST_F(EnemyBattle, AChargingBruteThatRunsIntoTheSoldierKeepsOn80Frames) {
    eng::RefPtr<Enemy> e(place(1, soldierAt() + Vec2{60, 0}, 10000));
    e->mode = 1;
    e->timer = 5;
    e->setEnemyAction(Enemy::kWalk);
    int hp = soldier()->hp;
    float x = e->skeletonPosition().x;
    frames(2);
    EXPECT_LT(soldier()->hp, hp) << "run into";
    // The timer started at 5, so a value this high can only come from the hit setting it to 80,
    // less at most two updates.
    EXPECT_GE(e->timer, 78);
    EXPECT_NEAR(e->skeletonPosition().x, x - 20, 0.01) << "10 px a frame, straight on";
    EXPECT_EQ(soldier()->state, RoleNode::kKnockedDown);
}

TEST_F(EnemyBattle, TheSpitterSpitsBlobsThatHurtWithPoison) {
    int hp = soldier()->hp;
    eng::RefPtr<Enemy> e(place(2, soldierAt() + Vec2{450, 0}, 10000));
    ASSERT_TRUE(e);
    bool spat = false;
    for (int i = 0; i < 900 && soldier()->hp == hp; ++i) {
        frames(1);
        // Remembered from frame to frame, because the blob may already have left the list in the
        // frame that hurts him.
        spat |= !world()->enemyBullets.empty();
    }
    EXPECT_TRUE(spat) << "a blob flew";
    EXPECT_LT(soldier()->hp, hp);
}

TEST_F(EnemyBattle, PoisonBreathHurtsFullyThenAThirdAndOnlyWhileInReach) {
    eng::RefPtr<Enemy> e(place(2, soldierAt() + Vec2{100, 0}, 10000));
    e->attack = 31;
    e->mode = 0;
    e->range = {200, 50};
    // Longer than the 153 frames this test can run, so the timer does not end the breath early.
    e->timer = 1000;
    e->setEnemyAction(Enemy::kAttack2);
    // Enough health to outlast all five ticks, which take 31 + 4 * 10 = 71.
    soldier()->hp = 1000;
    // The breath's "attack" event: five ticks 0.2 s apart.
    int before = soldier()->hp;
    for (int i = 0; i < 80 && soldier()->hp == before; ++i) frames(1);
    ASSERT_EQ(before - soldier()->hp, 31) << "the first tick is the full attack";
    int afterFirst = soldier()->hp;
    // At 60 frames a second 0.2 s is 12 frames. One spare frame catches the second tick and stays
    // well short of the third.
    frames(13);
    EXPECT_EQ(afterFirst - soldier()->hp, 10) << "later ticks a third, rounded down";
    // 200 off in depth, against a reach of 50.
    soldier()->skeleton->setPositionY(soldierAt().y + 200);  // out of its reach
    int away = soldier()->hp;
    // One second, longer than the 0.6 s the three remaining ticks would need.
    frames(60);
    EXPECT_EQ(soldier()->hp, away) << "no tick reaches him out of reach";
}

TEST_F(EnemyBattle, ASpitterGoesBackToSpittingOnlyAfterMoreThanTwoCountedAttacks) {
    // Asleep far away, so only its attacks (played by hand) and their ends move it.
    eng::RefPtr<Enemy> e(place(2, soldierAt() + Vec2{500, 0}, 10000, -1));
    e->mode = 0;
    e->attackCount = 0;
    auto attackOnce = [&](int action) {
        e->setEnemyAction(Enemy::kIdle);
        e->setEnemyAction(action);
        // The limit makes an attack that never ends fail the check below.
        for (int i = 0; i < 150 && e->action == action; ++i) frames(1);
        EXPECT_EQ(e->action, Enemy::kIdle) << "the attack played out";
    };
    int breaths = 0;
    while (e->mode == 0 && breaths < 10) {
        attackOnce(Enemy::kAttack2);
        ++breaths;
    }
    EXPECT_EQ(breaths, 3) << "the third breath's end is the first past two counted attacks";
    // The spitter is now in mode 1, and a single spit takes it back to 0. One more breath then
    // returns it to 1, where the first switch took three.
    attackOnce(Enemy::kAttack);
    EXPECT_EQ(e->mode, 0) << "the count is not reset: every attack's end switches now";
    attackOnce(Enemy::kAttack2);
    EXPECT_EQ(e->mode, 1);
}
