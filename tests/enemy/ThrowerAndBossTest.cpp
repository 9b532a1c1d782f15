// The knife-thrower (kind 4) throws and stabs and bursts when it dies; the boss (kind 8) walks,
// strikes and charges.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"
#include "game/enemy/EnemyBullet.h"

using namespace game;
using eng::Vec2;

TEST_F(EnemyBattle, TheThrowerThrowsKnivesThatHurt) {
    int hp = soldier()->hp;
    eng::RefPtr<Enemy> e(place(4, soldierAt() + Vec2{480, 0}, 10000));
    ASSERT_TRUE(e);
    bool knife = false;
    for (int i = 0; i < 900 && soldier()->hp == hp; ++i) {
        frames(1);
        // Looked at after each frame, since a knife that has hit may be gone when the loop ends.
        // Empty entries are skipped.
        for (const auto& b : world()->enemyBullets) knife |= b && b->bulletKind == EnemyBullet::kKnife;
    }
    EXPECT_TRUE(knife);
    EXPECT_LT(soldier()->hp, hp);
}

TEST_F(EnemyBattle, AThrowerDyingBesideTheSoldierBurstsAndKnocksHimDown) {
    eng::RefPtr<Enemy> e(place(4, soldierAt() + Vec2{120, 0}, 100));
    e->range = {300, 50};
    // A result of zero or more means someone is in reach, which the 300 px range ensures at a
    // distance of 120.
    ASSERT_GE(e->SelfHitOther(), 0);
    int hp = soldier()->hp;
    e->setEnemyRed(500, false);
    EXPECT_EQ(e->flingChance, 0) << "no fling: the burst is the death";
    EXPECT_EQ(e->goreCount, 0);
    EXPECT_FALSE(e->bloodBurst);
    // The killing blow itself does not hurt the soldier. The burst comes some frames into the
    // death, so the test waits for the first loss of health.
    for (int i = 0; i < 90 && soldier()->hp == hp; ++i) frames(1);
    EXPECT_LT(soldier()->hp, hp) << "the burst in its death animation hits him";
    EXPECT_EQ(soldier()->state, RoleNode::kKnockedDown);
    // No longer the 300 x 50 set above: dying gives the thrower the reach of its burst.
    EXPECT_FLOAT_EQ(e->range.width, 650) << "the burst reaches 650 x 100";
}

TEST_F(EnemyBattle, TheBossesBlowsLandAndNotOnlyItsCharge) {
    // The soldier stands his ground; every hit is told apart by what the boss was doing: a blow
    // (close or long) or a charge. The blows must land, where its reach stopped it.
    eng::RefPtr<Enemy> e(place(8, soldierAt() + Vec2{450, 0}, 100000));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fadeFrame, 400);
    int blows = 0, charges = 0;
    for (int i = 0; i < 3600 && blows < 2; ++i) {
        int hp = soldier()->hp = 1000;
        frames(1);
        if (soldier()->hp == hp) continue;
        if (e->action == Enemy::kAttack || e->action == Enemy::kAttack2) ++blows;
        else ++charges;
    }
    EXPECT_GE(blows, 2) << "a minute of fighting and " << blows << " blows landed (" << charges << " charges did)";
}

TEST_F(EnemyBattle, ABossFartherThan600ChargesEvenMidWalk) {
    eng::RefPtr<Enemy> e(place(8, soldierAt() + Vec2{700, 0}, 100000));
    // At 700 px the boss is beyond the 600 at which it prefers a charge to walking on.
    e->timer = 0;
    frames(1);
    EXPECT_EQ(e->mode, 2) << "the walk's first step already sees him too far";
    EXPECT_EQ(e->action, Enemy::kIdle);
    frames(11);
    EXPECT_EQ(e->action, Enemy::kRun) << "ten frames on it charges";
    EXPECT_FLOAT_EQ(e->speed, 12.8f);
    float x = e->skeletonPosition().x;
    frames(1);
    // It stands to his right, so one frame of the charge lowers x by the whole speed.
    EXPECT_NEAR(e->skeletonPosition().x, x - 12.8f, 0.01);
}
