// The walkers (kinds 0, 5, 7, 9, 10): they come up to the soldier and claw or bite him.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"
#include "game/data/GameProgress.h"

using namespace game;
using eng::Vec2;

// Runs one approach-and-hit test for each kind listed in the suite below, on the shared battle.
class Walker : public EnemyBattle, public ::testing::WithParamInterface<int> {};

TEST_P(Walker, ComesUpToTheSoldierAndHurtsHim) {
    int hp = soldier()->hp;
    eng::RefPtr<Enemy> e(place(GetParam(), soldierAt() + Vec2{450, 30}, 10000));
    ASSERT_TRUE(e);
    bool ran = false, attacked = false;
    int frame = 0;
    // Stops on the frame of the first loss, so the distance and the damage checked afterwards
    // belong to a single blow.
    for (; frame < 1200 && soldier()->hp == hp; ++frame) {
        frames(1);
        ran |= e->action == Enemy::kRun;
        attacked |= e->action == Enemy::kAttack || e->action == Enemy::kAttack2;
    }
    EXPECT_LT(soldier()->hp, hp) << "a blow landed";
    EXPECT_TRUE(ran) << "farther than 220 px it runs";
    EXPECT_TRUE(attacked);
    // With a range 150 wide, for example, this allows 150 × 0.6 + 5 = 95 px.
    EXPECT_LE(std::abs(e->skeletonPosition().x - soldierAt().x), e->range.width * 0.6f + 5)
        << "it stops within its reach";
    EXPECT_EQ(hp - soldier()->hp, 40) << "one blow of its attack";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Walker, ::testing::Values(0, 5, 7, 9, 10));

TEST_F(EnemyBattle, AZombieThatStartsAnAttackStillTakesAChaseStep) {
    // 80 px off: within the 1.2 × 150 reach, beyond the half-reach where the chase stops.
    eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{80, 0}, 1000));
    // Half of 150 is 75, just under the gap of 80, so the chase still has ground to cover when the
    // attack begins.
    e->range = {150, 50};
    e->speed = 2;
    e->timer = 100;
    e->setEnemyAction(Enemy::kWalk);
    float x = e->skeletonPosition().x;
    frames(1);
    EXPECT_TRUE(e->action == Enemy::kAttack || e->action == Enemy::kAttack2);
    // If starting the attack ended the step early, x would not have changed.
    EXPECT_NE(e->skeletonPosition().x, x);
}

TEST_F(EnemyBattle, TheSoldierFallsToWalkersAndStaysDown) {
    // The maximum is well above his health, which leaves room to heal. At full health, an
    // unchanged value would not show that the dead are passed over.
    s_RoleHpMax = 1000;
    soldier()->hp = 100;
    eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{200, 0}, 10000));
    // More than the 100 hp he has, so the first blow to land kills him.
    e->attack = 150;
    for (int i = 0; i < 900 && soldier()->state != RoleNode::kDead; ++i) frames(1);
    ASSERT_EQ(soldier()->state, RoleNode::kDead);
    // Read after the death, since the fatal blow may leave any value of zero or less.
    int hp = soldier()->hp;
    frames(600);  // the health clock runs every few seconds
    EXPECT_EQ(soldier()->hp, hp) << "a dead soldier neither heals nor is hurt";
    EXPECT_EQ(soldier()->state, RoleNode::kDead);
}

TEST_F(EnemyBattle, AFallenCompanionStaysDead) {
    game::RoleNode* mate = game::RoleNode::createRole(1, soldierAt() + Vec2{60, 0});
    ASSERT_NE(mate, nullptr);
    world()->worldNode()->addChild(mate);
    world()->setRole(1, mate);
    // Ten more than all its health, so one blow is enough. The state is dead as soon as the call
    // returns, before any frame has run.
    mate->onHit(0, float(mate->hp) + 10, -1);  // a blow too many, as a walker deals it
    ASSERT_EQ(mate->state, RoleNode::kDead);
    frames(240);  // its death animation ends with its "end" event
    EXPECT_EQ(mate->state, RoleNode::kDead) << "the end of its death does not stand it back up";
    EXPECT_LT(mate->hp, 1);
    EXPECT_EQ(soldier()->state, RoleNode::kIdle) << "and the defeat screen is only for the player";
    EXPECT_EQ(game::Singleton<game::Global>::instance()->deadLayer, nullptr);
}
