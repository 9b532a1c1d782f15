/*
 * Drives the soldier directly through SetMove, SetAttack, SetReload, setGunID and onHit, and
 * checks his state, position, rounds and the camera. A gun is known by two numbers: slotGun and
 * clipAmmo are indexed by slot, s_gunList by gun id, so gun 4 carried in slot 1 has its magazine
 * in clipAmmo[1] and its reserve in s_gunList[4]. His screen x is his own x plus the world node's,
 * so tests that place him on the screen set both. Flags such as locked, reloading, shooting and
 * shotFrames decide what a call may do, so tests set them or wait for them first.
 */
#include "BattleFixture.h"
#include "StandIns.h"

#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/enemy/EnemyBullet.h"
#include "game/player/Bullet.h"
#include "game/world/DJNode.h"

using namespace game;

TEST_F(Battle, HoldingFireKeepsTheFacingWhileWalkingBackward) {
    RoleNode* s = soldier();
    // The first argument is the direction: 90 walks right, -90 left and 0 straight up the street.
    // The other two are the strengths along x and y.
    s->SetMove(90, 70, 0);
    ASSERT_EQ(s->facing, 1.0f);
    s->fireHeld = true;
    s->SetMove(-90, 70, 0);
    EXPECT_EQ(s->facing, 1.0f) << "backing off while shooting";
    s->fireHeld = false;
    s->SetMove(-90, 70, 0);
    EXPECT_EQ(s->facing, -1.0f);
}

TEST_F(Battle, ASoldierThrownPastTheScreensEdgeCanWalkBackIn) {
    // A blow can leave him on or past the edge; the edge only stops steps going further out.
    struct Case { float screenX; int angle; bool moves; };
    for (const Case c : {Case{10, 90, true}, Case{10, -90, false}, Case{-30, 90, true}, Case{844, -90, true},
                         Case{844, 90, false}}) {
        // With the street at -1000 and the soldier at 1000 + screenX, he stands at exactly screenX
        // on the screen, for example 1844 - 1000 = 844.
        world()->worldNode()->setPositionX(-1000);
        soldier()->skeleton->setPositionX(1000 + c.screenX);
        float x = soldier()->skeletonPosition().x;
        soldier()->SetMove(c.angle, 70, 0);
        EXPECT_EQ(soldier()->skeletonPosition().x != x, c.moves) << "at screen x " << c.screenX << ", angle " << c.angle;
    }
}

TEST_F(Battle, AStepStraightUpTheBandKeepsFacingAndCamera) {
    RoleNode* s = soldier();
    float wx = world()->worldNode()->positionX();
    // There is no x part in this step, so nothing gives him a new facing or scrolls the view, yet
    // it still counts as running.
    s->SetMove(0, 0, 70);
    EXPECT_EQ(s->facing, 1.0f);
    EXPECT_EQ(world()->worldNode()->positionX(), wx);
    EXPECT_EQ(s->state, RoleNode::kRun);
    EXPECT_GT(s->skeletonPosition().y, 100);
}

TEST_F(Battle, TheCameraStopsAtTheLeftLimitAndAtTheCurrentScreen) {
    RoleNode* s = soldier();
    // SetMove moves him and the view by itself, so no frames are stepped. 200 steps are enough to
    // bring the view back to the start and him to the left edge.
    for (int i = 0; i < 200; ++i) s->SetMove(-90, 70, 0);
    EXPECT_EQ(world()->worldNode()->positionX(), 0) << "never left of the map's start";
    EXPECT_GT(screenX(), 19);
    EXPECT_LT(screenX(), 30) << "he walks across the screen to its edge";

    for (int i = 0; i < 2000; ++i) {
        s->SetMove(90, 70, 0);
        s->setRoleCoent();
    }
    // The view is 854 wide, so its right side meets the end of the current screen when the street
    // stands at 854 minus that end: an end at 2000 gives -1146. The 8 below allows for the last
    // step overshooting.
    float bound = 854.0f - float(level()->currentSceneX());
    EXPECT_GE(world()->worldNode()->positionX(), bound - 8) << "no further right than the current screen";
    EXPECT_LE(world()->worldNode()->positionX(), 0);
    EXPECT_LE(screenX(), 680) << "held view: he stops short of the fire button";
    EXPECT_GT(screenX(), 660) << "and walks across the screen up to there";
}

TEST_F(Battle, ASoldierThrownTowardAnEdgeIsPutOnItAndNeverUnderTheFireButton) {
    RoleNode* s = soldier();
    struct Case { float screenX, after; };
    // 675 and 25 lie just inside the limits and are still put on them, so the clamp reaches a few
    // pixels inward. 500 is clear of both and stays.
    for (const Case c : {Case{780, 680}, Case{675, 680}, Case{500, 500}, Case{25, 20}}) {
        world()->worldNode()->setPositionX(-1000);
        s->skeleton->setPositionX(1000 + c.screenX);
        s->locked = true;  // knocked back: his own steps do not move him
        // Called directly with no time passing, so the clamp is what changes his position here.
        s->update(0);
        EXPECT_FLOAT_EQ(screenX(), c.after) << "thrown to screen x " << c.screenX;
    }
}

TEST_F(Battle, TheSidearmsMagazineNeverRunsOut) {
    RoleNode* s = soldier();
    ASSERT_EQ(s->gunInHand(), 0);
    int reserve = s_gunList[0].reserve;
    for (int round = 0; round < 3; ++round) {
        s->clipAmmo[0] = 0;
        // The refill happens although nothing is taken from the reserve; three rounds of it would
        // show a reserve that slowly drains.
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
    ASSERT_EQ(world()->bullets.size(), before + 5);
    EXPECT_EQ(soldier()->clipInHand(), clip - 1);
    // The centre pellet is the second one launched, so index 1 is the reference and its own entry
    // is 0.
    const float spread[5] = {-3, 0, 3, 1.5f, -1.5f};  // start heights against the centre pellet's
    float centre = world()->bullets[before + 1]->positionY();
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(world()->bullets[before + i]->positionY() - centre, spread[i]) << i;
    // No frame has passed since the first pull, so this one comes too early and must launch
    // nothing.
    soldier()->setFire();
    EXPECT_EQ(world()->bullets.size(), before + 5) << "the pump needs 0.1 s between pulls";
}

TEST_F(Battle, AnEmptyGunSwitchesToTheNextWithRoundsLeft) {
    arm(1, 1, 0);
    arm(2, 4, 0);
    arm(3, 3, 64);
    RoleNode* s = soldier();
    // setGunID refuses a change while shotFrames is above zero, so the counter is cleared before
    // slot 1 is chosen.
    s->shotFrames = 0;
    s->setGunID(1);
    s->clipAmmo[1] = 0;
    // With no reserve to load from, the reload becomes a search for another gun: slot 2 is passed
    // over and slot 3, with 64 in reserve, is taken.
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
    // With an empty magazine the trigger starts a reload instead of a burst.
    s->SetAttack();
    EXPECT_TRUE(s->reloading);
    EXPECT_FALSE(s->shooting);
    s->SetAttack();
    EXPECT_FALSE(s->shooting) << "fire during a reload does nothing";
    // The limit of 240 frames stops a reload that never ends from hanging the test; the check
    // after the loop then fails.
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
    // Keeps the bullet alive after the battle has dropped it, so its parent and last position can
    // still be read.
    eng::RefPtr<Bullet> watch = b;
    // 0.2 s is 12 frames. After 11 the bullet is still flying, and after 13 it has gone its 600
    // from x 100 to 700 and been removed.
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
    // 5 - 0.9 is 4.1, which is stored as 4, so even a slight hit costs a whole point.
    s->onHit(0, 0.9f, 1);
    EXPECT_EQ(s->hp, 4) << "the health is truncated";
    s->hp = 500;
    s->onHit(1, 10, 1);
    EXPECT_TRUE(s->locked);
    EXPECT_EQ(s->state, RoleNode::kKnockedDown);
    std::size_t hops = s->skeleton->numberOfRunningActions();
    // The second heavy hit still takes its 10 points, 490 to 480, but must not add another hop to
    // the one already running.
    s->onHit(1, 10, 1);
    EXPECT_EQ(s->hp, 480);
    EXPECT_EQ(s->skeleton->numberOfRunningActions(), hops) << "no second hop while down";
    s->setLife();
    s->onHit(0, 100, 1);
    EXPECT_EQ(s->hp, s_RoleHpMax) << "revival protects for 180 frames";
    // Ends the protection that came with the revival, so that the reached goal is what turns the
    // next hit away.
    s->invulFrames = 0;
    world()->goalReached = true;
    s->onHit(3, 100, 1);
    EXPECT_EQ(s->hp, s_RoleHpMax) << "nothing hurts him at the finish";
    EXPECT_FALSE(s->locked);
}

TEST_F(Battle, SwitchingGunsIsRefusedMidBurstAndWorksOnceTheBurstHasEnded) {
    struct Case {
        const char* what;
        void (*busy)(RoleNode*);
    };
    const Case cases[] = {
        {"while shooting", [](RoleNode* s) { s->shooting = true; }},
        {"in the shoot state", [](RoleNode* s) { s->setRoleState(RoleNode::kShoot, true); }},
        {"a frame after a shot", [](RoleNode* s) { s->shotFrames = 1; }},
    };
    arm(1, 4, 60);
    RoleNode* s = soldier();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to the sidearm and passes its present reserve, so that the reserve stays as it
        // is.
        arm(0, 0, s_gunList[0].reserve);
        c.busy(s);
        s->setGunID(1);
        EXPECT_EQ(s->curSlot, 0);
        EXPECT_EQ(s->gunType, 0);
        // Clears each of the three conditions, so that the next case is refused for its own reason
        // and not for one left over.
        s->shooting = false;
        s->shotFrames = 0;
        s->setRoleState(RoleNode::kIdle, true);
    }

    s->fireHeld = true;
    s->SetAttack();
    harness.step(10);
    s->fireHeld = false;
    s->SetAttackUp();
    // Letting go of the trigger does not end the shoot state at once; the shot animation plays out
    // first, and a change of gun is refused until then.
    for (int i = 0; i < 120 && s->state == RoleNode::kShoot; ++i) harness.step();
    ASSERT_NE(s->state, RoleNode::kShoot) << "the burst ends with its shot animation";
    s->setGunID(1);
    EXPECT_EQ(s->curSlot, 1);
}

TEST_F(Battle, TwoHitsATenthOfASecondApartBothHurtButFlashOnce) {
    RoleNode* s = soldier();
    int hp = s->hp;
    s->onHit(0, 10, 1);
    EXPECT_TRUE(s->hitFlash);
    // Six frames are 0.1 s, so the second hit lands while the first one's tint is still running
    // and must not start its own.
    harness.step(6);
    s->onHit(2, 10, 1);
    EXPECT_EQ(s->hp, hp - 20);
    EXPECT_EQ(s->skeleton->numberOfRunningActions(), 1u) << "one tint, the first hit's";
    // 18 frames after the first hit, past the 0.18 s, or about 11 frames, that the whole flash
    // takes.
    harness.step(12);
    EXPECT_FALSE(s->hitFlash) << "red in 0.1 s, white again in 0.08 s";
    s->onHit(0, 10, 1);
    EXPECT_TRUE(s->hitFlash);
}

TEST_F(Battle, AGrabOrAKnockBackDuringAReloadFillsTheMagazineAtOnce) {
    struct Case {
        const char* what;
        int kind;
        bool filled;          // the magazine is full at once
        bool stillReloading;  // a knock-back keeps the flag until he is up again
        bool down;
        const char* deathAnimation;
    };
    const Case cases[] = {
        {"grab", 3, true, false, true, "death_1"},
        {"knock-back", 1, true, true, true, "death_1"},
        {"plain hit", 0, false, true, false, "death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::LaunchOptions options;
        options.level = 1;
        // Each case ends with him dead, so the next one needs a new battle. The soldier is fetched
        // again afterwards for the same reason.
        ASSERT_TRUE(harness.restart(options));
        harness.step(60);
        ASSERT_NE(world(), nullptr);
        arm(1, 4, 60);
        RoleNode* s = soldier();
        const int clip = s_gunList[4].clip;
        s->clipAmmo[1] = 3;
        s->SetReload();
        ASSERT_TRUE(s->reloading);
        s->onHit(c.kind, 10, -1);
        EXPECT_EQ(s->clipInHand(), c.filled ? clip : 3);
        // Only the missing rounds leave the reserve. If the clip held 30, the 3 left in it would
        // need 27 more, and the reserve would go from 60 to 33.
        EXPECT_EQ(s_gunList[4].reserve, c.filled ? 60 - (clip - 3) : 60);
        EXPECT_EQ(s->reloading, c.stillReloading);
        EXPECT_EQ(s->locked, c.down);
        eng::Vec2 chest = s->skeletonPosition() + eng::Vec2{0, 20};
        EXPECT_EQ(s->isHit(chest), !c.down) << "isHit cannot reach him while he is down";
        EXPECT_TRUE(s->getHitRect(s->skeletonPosition(), {10, 10})) << "getHitRect still can";
        // Damage equal to his remaining health brings him to exactly zero, which already counts as
        // dead. The animation then depends on whether he was lying down or standing.
        s->onHit(0, float(s->hp), 1);
        EXPECT_EQ(s->state, RoleNode::kDead);
        ASSERT_NE(s->skeleton->getCurrent(0), nullptr);
        EXPECT_EQ(s->skeleton->getCurrent(0)->animationName(), c.deathAnimation);
    }
}

TEST_F(Battle, APropBlocksWholePixelStepsButAStepUnderAPixelProbesNothing) {
    standin::Obstacle* wall = standin::addObstacle(world(), {900, 100});
    ASSERT_NE(wall, nullptr);
    wall->solidEverywhere = true;
    struct Case {
        int xPower;
        bool moves;
    };
    // Both strengths give him a speed, which is checked below, but at 3 the step is shorter than a
    // pixel. No probe is made for it, so he moves even though the prop is solid everywhere.
    for (Case c : {Case{70, false}, Case{3, true}}) {
        SCOPED_TRACE(c.xPower);
        float x = soldier()->skeletonPosition().x;
        soldier()->SetMove(90, c.xPower, 0);
        ASSERT_NE(soldier()->vx, 0);
        EXPECT_EQ(soldier()->skeletonPosition().x != x, c.moves);
    }
}

TEST_F(Battle, AKnockBackHopAtEitherEdgeOfTheScreenLeavesHimOnIt) {
    // The hop is a relative move beside the clamp that holds a downed soldier on the screen:
    // each frame the hop adds only its own step to the clamped spot, so he never leaves it.
    struct Case { const char* edge; float screenX; int blowDirection; float restsAt; };
    // He starts 20 inside an edge and is struck toward it, so the hop would carry him out if
    // nothing held him.
    for (const Case c : {Case{"left", RoleNode::kLeftEdge + 20, -1, RoleNode::kLeftEdge},
                         Case{"right", RoleNode::kRightEdge - 20, 1, RoleNode::kRightEdge}}) {
        world()->worldNode()->setPositionX(-1000);
        RoleNode* s = soldier();
        s->skeleton->setPosition(1000 + c.screenX, 100);
        // The first case has already cost him health, so he starts the second one full again.
        s->hp = s_RoleHpMax;
        s->onHit(RoleNode::kHeavyHit, 10, c.blowDirection);
        ASSERT_TRUE(s->locked) << c.edge;
        float nearest = c.screenX, farthest = c.screenX;
        for (int frame = 0; frame < 60; ++frame) {
            // Single frames, because looking only at the end would miss a hop that left the screen
            // and came back.
            harness.step(1);
            nearest = std::min(nearest, screenX());
            farthest = std::max(farthest, screenX());
        }
        EXPECT_GE(nearest, 0) << c.edge << ": hopped off the screen";
        EXPECT_LE(farthest, 854) << c.edge << ": hopped off the screen";
        EXPECT_FLOAT_EQ(screenX(), c.restsAt) << c.edge << ": he lies at the edge once the hop is over";
        EXPECT_FLOAT_EQ(s->skeletonPosition().y, 100) << c.edge << ": the hop comes down where it rose";
        harness.step(120);
        ASSERT_FALSE(s->locked) << c.edge << ": up again";
    }
}

TEST_F(Battle, ASoldierKilledWhileLyingDownStaysDeadUntilRevived) {
    RoleNode* s = soldier();
    s->hp = 300;
    s->onHit(RoleNode::kHeavyHit, 10, -1);
    ASSERT_EQ(s->state, RoleNode::kKnockedDown);
    harness.step(20);  // still in the air
    // Low enough for the plain hit's 10 points to kill him in mid-hop.
    s->hp = 5;
    s->onHit(RoleNode::kPlainHit, 10, -1);
    ASSERT_EQ(s->state, RoleNode::kDead);
    // Past the moment the hop's getting up was due and past the fall's own end.
    for (int frame = 0; frame < 150; ++frame) {
        harness.step(1);
        ASSERT_EQ(s->state, RoleNode::kDead) << "frame " << frame << ": he got up";
    }
    EXPECT_EQ(s->skeleton->getCurrent(RoleNode::kBodyTrack)->animationName(), "death_1");
    EXPECT_NE(Singleton<Global>::instance()->deadLayer, nullptr) << "his fall ended and the defeat screen is up";
    s->setLife();
    harness.step(120);
    EXPECT_EQ(s->state, RoleNode::kIdle) << "revived, he stands";
    EXPECT_FALSE(s->locked);
}

TEST_F(Battle, AKickPressedInTheLastFramesOfLyingDownIsPlayedToItsEnd) {
    // Held by a grab; the third press lands in the last frames of the fall, while the fall
    // fades out under the kick. The kick is over only when the kick itself has played.
    RoleNode* s = soldier();
    s->onHit(RoleNode::kGrabHit, 10, -1);
    ASSERT_EQ(s->state, RoleNode::kKnockedDown);
    // These two presses only count toward getting free; the third is the one that starts the kick.
    s->SetAttack();
    s->SetAttack();
    harness.step(29);  // the fall lasts 30 frames
    s->SetAttack();
    ASSERT_EQ(s->state, RoleNode::kKick);
    int kicking = 0;
    // Counts the frames spent kicking. If the end of the fall, one frame away, were taken for the
    // end of the kick, the count would stay near 1 instead of close to 30.
    for (int frame = 0; frame < 40 && s->state == RoleNode::kKick; ++frame, ++kicking) harness.step(1);
    EXPECT_GE(kicking, 28) << "the kick lasts half a second";
    EXPECT_EQ(s->state, RoleNode::kGettingUp);
    harness.step(40);
    EXPECT_EQ(s->state, RoleNode::kIdle);
    EXPECT_FALSE(s->locked);
}

TEST_F(Battle, AGrenadeThrownWithFireHeldLetsTheSingleShotGunFireOnAfterTheThrow) {
    RoleNode* s = soldier();
    ASSERT_EQ(s->gunType, 0) << "the sidearm fires one shot per shoot event";
    s_LeiNum = 3;
    s->fireHeld = true;
    s->SetAttack();
    harness.step(10);
    s->setLei();  // thrown with the trigger still down
    ASSERT_TRUE(s->grenadeBusy);
    harness.step(70);  // the throw and its second of being busy are over
    // Counted only after the throw, so shots fired before or during it cannot satisfy the check
    // below.
    int shots = RoleNode::shotsFired;
    harness.step(60);
    EXPECT_GT(RoleNode::shotsFired, shots) << "the trigger is still held, so the gun fires on";
}

TEST_F(Battle, ADryReloadOfAnAutomaticGunTakesFromTheReserveOnlyWhatGoesIn) {
    arm(1, 3, 60);
    RoleNode* s = soldier();
    ASSERT_EQ(s->gunType, 2);
    const int clip = s_gunList[3].clip;
    // The one round brings the magazine to 0 and the next pull to -1, which marks it as dry. The
    // reload must count from 0: a clip of 30 takes 30 from the reserve, not 31.
    s->clipAmmo[1] = 1;  // one round left: the next pull finds the magazine dry
    s->fireHeld = true;
    s->SetAttack();
    for (int i = 0; i < 60 && !s->reloading; ++i) harness.step(1);
    ASSERT_TRUE(s->reloading);
    EXPECT_EQ(s->clipInHand(), -1) << "ran dry while firing";
    s->fireHeld = false;
    s->SetAttackUp();
    for (int i = 0; i < 180 && s->reloading; ++i) harness.step(1);
    ASSERT_FALSE(s->reloading);
    EXPECT_EQ(s->clipInHand(), clip);
    EXPECT_EQ(s_gunList[3].reserve, 60 - clip) << "one round fired, none lost to the reload";
}

TEST_F(Battle, AReloadAbandonedForAnotherGunFillsNeitherGun) {
    // Slot 2 is armed first and slot 1 last, which leaves slot 1's gun in hand for the reload.
    arm(2, 4, 60);
    arm(1, 3, 60);
    RoleNode* s = soldier();
    s->clipAmmo[1] = 0;
    s->clipAmmo[2] = 5;
    s->SetReload();
    ASSERT_TRUE(s->reloading);
    harness.step(10);
    s->setGunID(2);  // changed mid-reload
    ASSERT_EQ(s->curSlot, 2);
    // Long enough for a finish left over from the first gun to arrive, and if it did, it would
    // fill whichever gun is now in hand.
    harness.step(180);  // past where the abandoned reload would have ended
    EXPECT_EQ(s->clipAmmo[2], 5) << "the new gun keeps its own magazine";
    EXPECT_EQ(s_gunList[4].reserve, 60);
    EXPECT_EQ(s->clipAmmo[1], 0) << "and the gun the reload began on was not filled either";
    EXPECT_EQ(s_gunList[3].reserve, 60);
}

TEST_F(Battle, ASoldierKnockedDownOntoAPropSlidesOffItWhereverTheStreetHasScrolled) {
    // Far into the level, the view scrolled with him.
    world()->worldNode()->setPositionX(-2800);
    // With the street at -2800 he stands at screen x 200, so world and screen positions differ
    // widely and mixing them up would show.
    soldier()->skeleton->setPositionX(3000);
    standin::Obstacle* car = standin::addObstacle(world(), {3000, 100});
    ASSERT_NE(car, nullptr);
    // Spans 2900 to 3100 across and 50 to 150 up the street, which puts him in the middle of it at
    // (3000, 100).
    car->footprint = eng::Rect(2900, 50, 200, 100);
    soldier()->locked = true;
    soldier()->setFlipAtX(1);
    harness.step(1);
    EXPECT_FLOAT_EQ(soldier()->skeletonPosition().x, 3000 - 3);

    // Only the prop's skeleton moves, to screen x 1281; its footprint stays beneath him. He is
    // left alone because the prop's position counts as off the screen.
    car->skeleton->setPositionX(2800 + 1281);  // a prop off the screen's right pushes nobody
    soldier()->skeleton->setPositionX(3000);
    harness.step(1);
    EXPECT_FLOAT_EQ(soldier()->skeletonPosition().x, 3000);
}

TEST_F(Battle, EmptySlotsInEveryListAreSkipped) {
    // The empty entries go in ahead of the target and the companion, so a loop that stopped at the
    // first one would not get to them.
    world()->enemies.push_back(nullptr);
    world()->props.push_back(nullptr);
    world()->bullets.push_back(nullptr);
    world()->enemyBullets.push_back(nullptr);
    world()->drops.push_back(nullptr);
    standin::Target* enemy = standin::addTarget(world(), soldier()->skeletonPosition() + eng::Vec2{250, 0});
    ASSERT_NE(enemy, nullptr);
    RoleNode* companion = RoleNode::createRole(1, soldier()->skeletonPosition() + eng::Vec2{60, 0});
    ASSERT_NE(companion, nullptr);
    world()->setRole(1, companion);
    world()->worldNode()->addChild(companion);

    // Firing, walking and then lying down make the bullets, the steps and the prop check each go
    // through their lists.
    soldier()->fireHeld = true;
    soldier()->SetAttack();
    for (int i = 0; i < 30; ++i) {
        soldier()->SetMove(90, 40, 10);
        harness.step();
    }
    soldier()->onHit(1, 1, 1);  // down: the per-frame walk over the props
    harness.step(30);
    EXPECT_FALSE(enemy->hits.empty()) << "the walk goes on past an empty slot";
}

TEST_F(Battle, ASavedPackGunOutsideTheGunTableIsLeftOutAndTheOtherIsCarried) {
    game::LaunchOptions options;
    options.level = 1;
    ASSERT_TRUE(harness.restart(options));
    // Written after the restart but before the frames in which the battle is entered, so that it
    // builds his slots from these values. Entry 0 belongs to slot 1 and entry 1 to slot 2.
    s_RolePackList[0] = kGunCount + 2;  // as a corrupt save would have it
    s_RolePackList[1] = 3;
    harness.step(60);
    ASSERT_NE(world(), nullptr);
    RoleNode* s = soldier();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->slotGun[1], -1);
    EXPECT_EQ(s->slotGun[2], 3);
    EXPECT_EQ(s->clipAmmo[2], s_gunList[3].clip);
    EXPECT_EQ(s->gunInHand(), 0) << "slot 1 is empty, so the sidearm is in hand";
}

TEST_F(Battle, AutomaticFireKeepsItsPaceInRealTimeUnderTheKillCamerasSlowMotion) {
    struct Case {
        float timeScale;
        int framesBetweenShots;
    };
    arm(1, 4, 600);
    ASSERT_EQ(soldier()->gunType, 2);
    // The gaps are counted in harness frames: 7 at full speed and 61 at a tenth of it, that is, 6
    // and 60 with one more frame on top.
    for (Case c : {Case{1.0f, 7}, Case{0.1f, 61}}) {
        SCOPED_TRACE(c.timeScale);
        eng::Director::get().setTimeScale(c.timeScale);
        RoleNode* s = soldier();
        s->clipAmmo[1] = s_gunList[4].clip;
        // With no wait left over, the first shot falls on the first frame of the count.
        s->shotFrames = 0;
        s->shooting = true;
        std::vector<int> shotAt;
        // Just long enough for three shots: at a gap of 7 the 15 frames hold them at 0, 7 and 14.
        for (int frame = 0; frame < 2 * c.framesBetweenShots + 1; ++frame) {
            int before = RoleNode::shotsFired;
            harness.step();
            if (RoleNode::shotsFired > before) shotAt.push_back(frame);
        }
        ASSERT_EQ(shotAt.size(), 3u);
        EXPECT_EQ(shotAt[1] - shotAt[0], c.framesBetweenShots);
        EXPECT_EQ(shotAt[2] - shotAt[1], c.framesBetweenShots);
        s->shooting = false;
        harness.step(30);
    }
    // The time scale belongs to the shared Director and not to this battle, so it is put back to
    // normal.
    eng::Director::get().setTimeScale(1.0f);
}

TEST_F(Battle, PastALockedScreenTheViewNeverScrollsBackLeftOfIt) {
    const std::vector<m_Scene>& screens = level()->scenes();
    int lock = 0;
    while (lock < int(screens.size()) && !screens[lock].lock) ++lock;
    ASSERT_LT(lock + 1, int(screens.size())) << "level 1 has a lock screen with one after it";
    while (level()->currentSceneIndex() <= lock) level()->nextWalk(true);
    // The street moves left as the view goes right, so a screen that begins at 1700 is at the
    // view's left side when the street stands at -1700.
    const float limit = -screens[lock].x;
    ASSERT_EQ(world()->leftScrollLimit, int(limit));

    // Begins with the view 100 past the lock, so there is some way to scroll back before the limit
    // stops it.
    world()->worldNode()->setPositionX(limit - 100);
    soldier()->skeleton->setPositionX(-limit + 100 + 400);  // screen x 400
    for (int i = 0; i < 300; ++i) {
        soldier()->SetMove(-90, 70, 0);
        harness.step();
    }
    // Scrolling back raises the street's x, so staying at or below the limit means the view never
    // went left of the locked screen.
    EXPECT_LE(world()->worldNode()->positionX(), limit);
    EXPECT_GE(world()->worldNode()->positionX(), limit - 8) << "it scrolled back as far as the lock, less a step";
    EXPECT_LT(screenX(), 30) << "and he walked on to the screen's edge";
}
