/*
 * Checks the battle's on-screen controls and read-outs from both ends: touches and keys go in
 * through the stick and the buttons, and the soldier's state, the counters and the label texts are
 * read back. The hunger and health clocks count frames in the globals temp and temp_hp, so tests
 * that depend on an exact frame reset them first. GAME_PAUSE decides whether the stick accepts a
 * touch or a drag, but a release gets through regardless.
 */
#include "BattleFixture.h"

#include "engine/ui/Text.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/app/GamePause.h"
#include "game/player/JoystickLayer.h"

using namespace game;

TEST_F(Battle, TheSidearmShowsInfinityAndADryMagazineShowsZero) {
    RoleNode* s = soldier();
    s->clipAmmo[0] = 7;
    EXPECT_EQ(hud()->ammoText(), "7/∞");
    arm(1, 4, 45);
    // A magazine can stand at -1 once an automatic gun has run dry while firing, and the read-out
    // must show that as 0.
    s->clipAmmo[1] = -1;
    EXPECT_EQ(hud()->ammoText(), "0/45");
    s_LeiNum = 3;
    EXPECT_EQ(hud()->grenadeText(), "x3");
}

TEST_F(Battle, TheFloatingStickSitsInTheCornerAndKeepsTheThumbOnItsRim) {
    JoystickLayer* stick = hud()->joystick();
    ASSERT_NE(stick, nullptr);
    float r = stick->radius();
    eng::Touch t{0, {10, 300}, {10, 300}, {10, 300}};
    EXPECT_TRUE(stick->onTouchBegan(t));
    // The touch at x 10 is closer to the screen's left side than the radius, so the centre is
    // moved in to x = r while y stays at the finger's 300.
    EXPECT_EQ(stick->centre(), eng::Vec2(r, 300));
    // The finger is now (300, 400) from the centre, a distance of 500. Pulled back to the rim, the
    // thumb keeps the direction, so its x offset is 300/500 of r.
    t.location = {r + 300, 300 + 400};
    stick->onTouchMoved(t);
    EXPECT_NEAR(stick->stickPoint().distance(stick->centre()), r, 1e-3);
    EXPECT_NEAR(stick->stickPoint().x - stick->centre().x, r * 0.6f, 1e-3) << "in the finger's direction";
    stick->penUp();
    EXPECT_EQ(stick->centre(), eng::Vec2(100, 100));
    EXPECT_EQ(stick->base()->opacity(), 80);
}

TEST_F(Battle, ATouchOnTheRightHalfLeavesTheStickWhereItIs) {
    JoystickLayer* stick = hud()->joystick();
    eng::Touch t{0, {600, 200}, {600, 200}, {600, 200}};
    EXPECT_FALSE(stick->onTouchBegan(t));
    EXPECT_EQ(stick->centre(), eng::Vec2(100, 100));
}

TEST_F(Battle, TheHungerAndHealthClocksTick) {
    s_HargHp = 900;
    soldier()->hp = s_RoleHpMax - 100;
    temp = 0;
    temp_hp = 0;
    // One health tick falls inside these 301 frames, at 181, since the next is due at 362. Hunger
    // is still 900 then, which makes the gain exactly 9.
    harness.step(301);
    EXPECT_EQ(s_HargHp, 899) << "hunger drops one every 301 frames";
    EXPECT_EQ(soldier()->hp, s_RoleHpMax - 100 + 9) << "900 hunger gives 9 points every 181 frames";
    soldier()->hp = s_RoleHpMax;
    // A full period is sure to contain one health tick, wherever the clock stood when it began.
    harness.step(181);
    EXPECT_EQ(soldier()->hp, s_RoleHpMax) << "never above the maximum";
}

TEST_F(Battle, TheArrowKeysWalkTheSoldierThroughTheStickAndJFires) {
    float x0 = soldier()->skeletonPosition().x;
    eng::Director::get().postKey("right", true);
    harness.step(60);
    EXPECT_GT(soldier()->skeletonPosition().x, x0 + 100);
    EXPECT_EQ(soldier()->state, RoleNode::kRun);
    eng::Director::get().postKey("right", false);
    // Leaves time for the key release to reach the stick before the resting position is recorded.
    harness.step(5);
    float stopped = soldier()->skeletonPosition().x;
    harness.step(30);
    EXPECT_EQ(soldier()->skeletonPosition().x, stopped) << "key up: the thumb lifts";

    eng::Director::get().postKey("j", true);
    harness.step(30);
    EXPECT_TRUE(soldier()->fireHeld);
    EXPECT_GT(RoleNode::shotsFired, 0);
    eng::Director::get().postKey("j", false);
    harness.step(2);
    EXPECT_FALSE(soldier()->fireHeld);
}

TEST_F(Battle, WhileTheBattleIsPausedTheStickTakesNoTouchAndIgnoresDragsButStillLetsGo) {
    JoystickLayer* stick = hud()->joystick();
    eng::Touch t{0, {100, 100}, {100, 100}, {100, 100}};
    GAME_PAUSE = 1;
    EXPECT_FALSE(stick->onTouchBegan(t));
    GAME_PAUSE = 0;
    ASSERT_TRUE(stick->onTouchBegan(t));
    t.location = {150, 130};
    stick->onTouchMoved(t);
    harness.step(5);
    ASSERT_EQ(soldier()->state, RoleNode::kRun);
    eng::Vec2 held = stick->stickPoint();

    // The flag is set directly instead of through pauseGame(), so the finger is still on the stick
    // when the pause begins.
    GAME_PAUSE = 1;  // a popup took the screen mid-drag
    t.location = {60, 60};
    stick->onTouchMoved(t);
    EXPECT_EQ(stick->stickPoint(), held);
    stick->onTouchEnded(t);
    EXPECT_FALSE(soldier()->running);
    EXPECT_EQ(soldier()->state, RoleNode::kIdle);
    EXPECT_EQ(stick->centre(), stick->homeCentre());
}

TEST_F(Battle, SlidingOffTheFireButtonReleasesFireLikeLiftingTheFinger) {
    ASSERT_TRUE(harness.tapAndDragOff("But_Fire"));
    EXPECT_EQ(soldier()->state, RoleNode::kShoot) << "the press reached the soldier";
    EXPECT_FALSE(soldier()->fireHeld);
    EXPECT_FALSE(soldier()->shooting);
}

TEST_F(Battle, TheFixedStickTakesOnlyTouchesOnItsDiscAndBothModesGoHomeOnRelease) {
    JoystickLayer* stick = hud()->joystick();
    // Zero selects the fixed stick. The touch at (10, 300) that the floating stick accepts is
    // about 219 from the home centre and is now turned down.
    MOUNT_Touch = 0;
    eng::Touch t{0, {10, 300}, {10, 300}, {10, 300}};
    EXPECT_FALSE(stick->onTouchBegan(t)) << "off the disc";
    EXPECT_EQ(stick->centre(), stick->homeCentre());
    // About 22 from the centre, well inside the rim, so the thumb goes exactly where the finger
    // is.
    t.location = {120, 110};
    EXPECT_TRUE(stick->onTouchBegan(t));
    EXPECT_EQ(stick->centre(), stick->homeCentre()) << "the fixed stick does not follow the finger";
    EXPECT_EQ(stick->stickPoint(), eng::Vec2(120, 110));
    EXPECT_EQ(stick->base()->opacity(), 80);
    stick->penUp();
    EXPECT_EQ(stick->stickPoint(), eng::Vec2(100, 100));
    EXPECT_EQ(stick->thumb()->position(), eng::Vec2(100, 100));
    EXPECT_EQ(stick->thumb()->opacity(), 80);
}

TEST_F(Battle, HungerRunsOutOnceAndTheNextRunStartsFed) {
    s_HargHp = 1;
    temp = 0;
    // One frame short of the drop. The next frame takes hunger from 1 to nothing and refills it at
    // once, so the test never sees a zero.
    harness.step(300);
    EXPECT_EQ(s_HargHp, 1);
    harness.step(1);
    EXPECT_EQ(s_HargHp, kStartSatiety) << "run out: the survival-over screen starts the next run fed";
    harness.step(301);
    EXPECT_EQ(s_HargHp, kStartSatiety) << "the screen holds the clock still";
}

TEST_F(Battle, HealthBelowZeroAfterTheKillingBlowReadsZero) {
    soldier()->hp = -26;
    // Painted directly, with no frame stepped, so nothing else can react to the negative health
    // before the label is read.
    hud()->paintUI();
    auto* label = dynamic_cast<eng::Text*>(hud()->button("Label_hp"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "0 / " + std::to_string(s_RoleHpMax));
}
