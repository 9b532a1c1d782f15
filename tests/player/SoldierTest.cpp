#include "BattleFixture.h"

#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/player/Bullet.h"

using namespace game;

TEST_F(Battle, HoldingFireKeepsTheFacingWhileWalkingBackward) {
    RoleNode* s = soldier();
    s->SetMove(90, 70, 0);
    ASSERT_EQ(s->facing, 1.0f);
    s->fireHeld = true;
    s->SetMove(-90, 70, 0);
    EXPECT_EQ(s->facing, 1.0f) << "backing off while shooting";
    s->fireHeld = false;
    s->SetMove(-90, 70, 0);
    EXPECT_EQ(s->facing, -1.0f);
}

TEST_F(Battle, AStepStraightUpTheBandKeepsFacingAndCamera) {
    RoleNode* s = soldier();
    float wx = world()->worldNode()->positionX();
    s->SetMove(0, 0, 70);
    EXPECT_EQ(s->facing, 1.0f);
    EXPECT_EQ(world()->worldNode()->positionX(), wx);
    EXPECT_EQ(s->state, RoleNode::kRun);
    EXPECT_GT(s->skeletonPosition().y, 100);
}

TEST_F(Battle, TheCameraStopsAtTheLeftLimitAndAtTheCurrentScreen) {
    RoleNode* s = soldier();
    for (int i = 0; i < 200; ++i) s->SetMove(-90, 70, 0);
    EXPECT_EQ(world()->worldNode()->positionX(), 0) << "never left of the map's start";
    EXPECT_GT(screenX(), 19);
    EXPECT_LT(screenX(), 30) << "he walks across the screen to its edge";

    for (int i = 0; i < 2000; ++i) {
        s->SetMove(90, 70, 0);
        s->setRoleCoent();
    }
    float bound = 854.0f - float(level()->currentSceneX());
    EXPECT_GE(world()->worldNode()->positionX(), bound - 8) << "no further right than the current screen";
    EXPECT_LE(world()->worldNode()->positionX(), 0);
    EXPECT_LT(screenX(), 834);
}

TEST_F(Battle, TheSidearmsMagazineNeverRunsOut) {
    RoleNode* s = soldier();
    ASSERT_EQ(s->gunInHand(), 0);
    int reserve = s_gunList[0].reserve;
    for (int round = 0; round < 3; ++round) {
        s->clipAmmo[0] = 0;
        s->setZD(0);
        EXPECT_EQ(s->clipAmmo[0], s_gunList[0].clip);
    }
    EXPECT_EQ(s_gunList[0].reserve, reserve);
}

TEST_F(Battle, AShotgunCartridgeLaunchesFivePellets) {
    arm(1, 2, 20);
    ASSERT_EQ(soldier()->gunType, 1);
    std::size_t before = world()->bullets.size();
    int clip = soldier()->clipInHand();
    soldier()->setFire();
    EXPECT_EQ(world()->bullets.size(), before + 5);
    EXPECT_EQ(soldier()->clipInHand(), clip - 1);
    soldier()->setFire();
    EXPECT_EQ(world()->bullets.size(), before + 5) << "the pump needs 0.1 s between pulls";
}

TEST_F(Battle, AnEmptyGunSwitchesToTheNextWithRoundsLeft) {
    arm(1, 1, 0);
    arm(2, 4, 0);
    arm(3, 3, 64);
    RoleNode* s = soldier();
    s->shotFrames = 0;
    s->setGunID(1);
    s->clipAmmo[1] = 0;
    s->SetReload();
    EXPECT_EQ(s->curSlot, 3) << "slot 2 is as empty as slot 1";
    s->clipAmmo[3] = 0;
    s_gunList[3].reserve = 0;
    s->SetReload();
    EXPECT_EQ(s->curSlot, 0) << "nothing left but the sidearm";
}

TEST_F(Battle, FiringResumesAfterAReloadWhileFireIsHeld) {
    arm(1, 4, 60);
    RoleNode* s = soldier();
    s->clipAmmo[1] = 0;
    s->fireHeld = true;
    s->SetAttack();
    EXPECT_TRUE(s->reloading);
    EXPECT_FALSE(s->shooting);
    s->SetAttack();
    EXPECT_FALSE(s->shooting) << "fire during a reload does nothing";
    for (int i = 0; i < 240 && s->reloading; ++i) harness.step();
    EXPECT_FALSE(s->reloading);
    EXPECT_EQ(s->clipInHand(), s_gunList[4].clip);
    EXPECT_TRUE(s->shooting) << "still held: the burst picks up again";
}

TEST_F(Battle, ABulletFliesItsRangeAndIsGone) {
    Bullet* b = Bullet::createBullData(1, 0, 0, 10, 600, 40);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->flightTime, 0.2f, 1e-6);
    b->setPosition(100, 150);
    b->origin = {100, 100};
    world()->worldNode()->addChild(b);
    world()->bullets.push_back(b);
    eng::RefPtr<Bullet> watch = b;
    harness.step(11);
    EXPECT_NE(watch->parent(), nullptr);
    harness.step(2);
    EXPECT_EQ(watch->parent(), nullptr);
    EXPECT_NEAR(watch->positionX(), 700, 1e-2);
    for (const auto& kept : world()->bullets) EXPECT_NE(kept.get(), b);
}

TEST_F(Battle, AHitOfLessThanAPointStillCountsDownAndHeavyHitsDoNotRestartTheHop) {
    RoleNode* s = soldier();
    s->hp = 5;
    s->onHit(0, 0.9f, 1);
    EXPECT_EQ(s->hp, 4) << "the health is truncated";
    s->hp = 500;
    s->onHit(1, 10, 1);
    EXPECT_TRUE(s->locked);
    EXPECT_EQ(s->state, RoleNode::kKnockedDown);
    std::size_t hops = s->skeleton->numberOfRunningActions();
    s->onHit(1, 10, 1);
    EXPECT_EQ(s->hp, 480);
    EXPECT_EQ(s->skeleton->numberOfRunningActions(), hops) << "no second hop while down";
    s->setLife();
    s->onHit(0, 100, 1);
    EXPECT_EQ(s->hp, s_RoleHpMax) << "revival protects for 180 frames";
}
