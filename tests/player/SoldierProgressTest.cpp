// The soldier walking into the level's screens and events, and the companion who does not.
#include "BattleFixture.h"

#include "game/data/GameTables.h"

using namespace game;

namespace {
// A speech-bubble event whose rectangle holds `at`.
m_Event bubbleAround(eng::Vec2 at, const char* line) {
    // The rectangle is 20 by 20 with `at` in its middle: for a point at x 100 it runs from 90 to
    // 110.
    m_Event e;
    e.type = "sk";
    e.x = at.x - 10;
    e.y = at.y - 10;
    e.width = 20;
    e.height = 20;
    e.sk = line;
    return e;
}
} // namespace

TEST_F(Battle, OfTwoEventsUnderTheSoldierTheFirstFiresAndTheOneThatTakesItsPlaceWaitsAFrame) {
    std::vector<m_Event>& events = level()->events();
    eng::Vec2 at = soldier()->skeletonPosition();
    // Both rectangles hold the soldier, so only the handling of the list can keep the second from
    // firing in the first frame. When the first is erased the second moves to index 0, and it is
    // looked at again a frame later.
    events = {bubbleAround(at, "一"), bubbleAround(at, "二")};
    // A bubble is added as a child of the soldier's skeleton, so the growth of this count tells
    // how many have opened.
    std::size_t bubbles = soldier()->skeleton->children().size();
    harness.step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].sk, "二");
    EXPECT_EQ(soldier()->skeleton->children().size(), bubbles + 1);
    harness.step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(soldier()->skeleton->children().size(), bubbles + 2);
}

TEST_F(Battle, AScreenWithNothingToDoMovesTheLevelOnWithoutWakingTheNext) {
    m_Scene* first = level()->currentScene();
    first->remaining = 0;
    // A screen is reached when the soldier's x plus 427 comes up to the screen's x: for a screen
    // at 1000 he has to stand at 573.
    soldier()->skeleton->setPositionX(first->x - 427);
    harness.step();
    ASSERT_EQ(level()->currentSceneIndex(), 1);
    EXPECT_TRUE(level()->scenes()[0].arrived);
    EXPECT_TRUE(level()->scenes()[0].reached);
    EXPECT_FALSE(level()->scenes()[1].reached) << "its spawns wait until he comes to it";
    EXPECT_FALSE(level()->scenes()[1].arrived);
}

TEST_F(Battle, TheCompanionTriggersNoScreenAndNoEvent) {
    const m_Scene& first = level()->scenes()[0];
    ASSERT_LT(soldier()->skeletonPosition().x + 427, first.x) << "the player stays short of the screen";
    // At 300 before the screen he is well inside the 427 that would count as arriving, so the
    // player in his place would set the screen off.
    RoleNode* companion = RoleNode::createRole(1, {first.x - 300, 100});
    ASSERT_NE(companion, nullptr);
    world()->setRole(1, companion);
    world()->worldNode()->addChild(companion);
    level()->events() = {bubbleAround(companion->skeletonPosition(), "一")};
    // With the shift below, the rectangle runs from 190 left of his starting point to 10 right of
    // it, so he stays inside while he walks.
    level()->events()[0].width = 200;  // he walks back toward the player meanwhile
    level()->events()[0].x -= 180;

    harness.step(10);
    EXPECT_FALSE(first.arrived);
    EXPECT_FALSE(first.reached);
    EXPECT_EQ(level()->events().size(), 1u);
}

TEST_F(Battle, TheCompanionsFirstAttackStartsAReloadOfHisEmptySidearm) {
    RoleNode* companion = RoleNode::createRole(1, soldier()->skeletonPosition() + eng::Vec2{60, 0});
    ASSERT_NE(companion, nullptr);
    world()->setRole(1, companion);
    world()->worldNode()->addChild(companion);
    ASSERT_EQ(companion->gunInHand(), 0);
    ASSERT_EQ(companion->clipInHand(), 0);

    // His magazine starts at 0, so the call turns into a reload and no shot begins.
    companion->SetAttack();
    EXPECT_TRUE(companion->reloading);
    EXPECT_FALSE(companion->shooting);
    // Stops as soon as the reload is over; the limit of 240 frames makes a reload that never ends
    // fail the next check and not hang the test.
    for (int i = 0; i < 240 && companion->reloading; ++i) harness.step();
    EXPECT_FALSE(companion->reloading);
    EXPECT_EQ(companion->clipInHand(), s_gunList[0].clip);
}
