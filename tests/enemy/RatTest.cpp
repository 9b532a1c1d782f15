// The rats (kind 3) run straight across and vanish; one that leaves is not killed.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"

using namespace game;
using eng::Vec2;

TEST_F(EnemyBattle, ARatRunsAcrossAndIsGoneWithoutDying) {
    m_Scene* screen = level()->currentScene();
    // A count set by hand, so that the last checks can tell whether the rat's exit lowered it.
    // That proves something only because the rat is made to count below.
    screen->alive = 2;
    int hp = soldier()->hp;
    eng::RefPtr<Enemy> rat(place(3, soldierAt() + Vec2{400, 0}, 40));
    ASSERT_TRUE(rat);
    rat->uncounted = false;
    EXPECT_EQ(rat->action, Enemy::kRun);
    EXPECT_EQ(rat->facing, -1.0f) << "toward the soldier, and it keeps that way";
    float y = rat->skeletonPosition().y;
    for (int i = 0; i < 1200 && listed(rat.get()); ++i) frames(1);
    EXPECT_FALSE(listed(rat.get())) << "it left the screen";
    EXPECT_EQ(rat->parent(), nullptr);
    // Adding the world node's offset turns the rat's world x into one on the screen, here 20 px or
    // more past the left edge.
    EXPECT_LE(rat->skeletonPosition().x + world()->worldNode()->positionX(), -20);
    EXPECT_EQ(rat->skeletonPosition().y, y) << "straight across";
    EXPECT_EQ(world()->enemiesKilledByKind[3], 0);
    EXPECT_EQ(screen->alive, 2) << "never reported";
    EXPECT_EQ(soldier()->hp, hp) << "rats never attack";
}

TEST_F(EnemyBattle, ARatShotBeforeItLeavesDiesNormally) {
    eng::RefPtr<Enemy> rat(place(3, soldierAt() + Vec2{400, 0}, 40));
    // 40 against 40 hp: reaching exactly zero is already death, and both state and tally change
    // within the call, before a frame runs.
    rat->setEnemyRed(40, false);
    EXPECT_EQ(rat->action, Enemy::kDying);
    EXPECT_EQ(world()->enemiesKilledByKind[3], 1);
}
