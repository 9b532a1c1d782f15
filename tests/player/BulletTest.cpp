#include "BattleFixture.h"
#include "StandIns.h"

#include "game/player/Bullet.h"

#include <optional>

using namespace game;

namespace {
constexpr eng::Vec2 kShooter{200, 100};
constexpr float kMuzzleHeight = 80;  // the shot leaves at about this height above his feet
constexpr float kDamage = 10;

// A shot as the soldier fires it: from kShooter's muzzle, remembered as fired from his feet.
Bullet* shoot(CGameLayer* world, int gunType, int range, int reach) {
    Bullet* b = Bullet::createBullData(1, 0, gunType, kDamage, range, reach);
    if (!b) return nullptr;
    b->setPosition(kShooter.x, kShooter.y + kMuzzleHeight);
    // The bullet starts at y 180 but remembers y 100, and the reach cases below count from that
    // foot line: with a reach of 40, an enemy at y 61 is struck and one at y 60 is not.
    b->origin = kShooter;
    world->worldNode()->addChild(b);
    world->bullets.push_back(b);
    return b;
}
} // namespace

TEST_F(Battle, APiercingShotHurtsEachOfFiveEnemiesOnceAndALaterShotHurtsThemAgain) {
    std::vector<standin::Target*> crowd;
    // Seven enemies stand from x 400 to 760, at most 560 from the shooter. All are within the
    // range of 1000, so only the limit of five can spare the last two.
    for (int i = 0; i < 7; ++i) crowd.push_back(standin::addTarget(world(), {400.0f + 60 * i, kShooter.y}));
    ASSERT_NE(crowd.back(), nullptr);

    ASSERT_NE(shoot(world(), 3, 1000, 40), nullptr);
    harness.step(30);  // its whole flight
    for (int i = 0; i < 5; ++i) EXPECT_EQ(crowd[i]->hits, std::vector<float>{kDamage}) << "enemy " << i;
    EXPECT_TRUE(crowd[5]->hits.empty()) << "the fifth enemy stopped it";
    EXPECT_TRUE(crowd[6]->hits.empty());
    EXPECT_TRUE(world()->bullets.empty());

    // The first shot is freed by now, and the next one is often made at its very address.
    ASSERT_NE(shoot(world(), 3, 1000, 40), nullptr);
    harness.step(30);
    EXPECT_EQ(crowd[0]->hits.size(), 2u) << "a new shot is not the one it remembers";
}

TEST_F(Battle, FiveShotgunPelletsPushAnEnemyFiveTimesAsFarAsOne) {
    // Each pellet pushes the enemy it strikes 15 to 25 px back over a fifth of a second; the
    // pushes of one cartridge's pellets, striking together, add up.
    standin::Target* one = standin::addTarget(world(), {400, kShooter.y});
    standin::Target* five = standin::addTarget(world(), {400, kShooter.y + 300});
    ASSERT_NE(five, nullptr);
    one->facing = five->facing = -1;  // facing the shooter: pushed away to the right
    ASSERT_NE(shoot(world(), 1, 600, 40), nullptr);
    for (int i = 0; i < 5; ++i) {
        Bullet* b = shoot(world(), 1, 600, 40);
        ASSERT_NE(b, nullptr);
        b->setPositionY(b->positionY() + 300);
        b->origin.y += 300;
    }
    harness.step(30);
    ASSERT_EQ(one->hits.size(), 1u);
    ASSERT_EQ(five->hits.size(), 5u);
    float pushedOne = one->skeletonPosition().x - 400, pushedFive = five->skeletonPosition().x - 400;
    EXPECT_GE(pushedOne, 15 - 0.01f);
    EXPECT_LE(pushedOne, 25 + 0.01f);
    EXPECT_GE(pushedFive, 5 * 15 - 0.01f) << "five pushes, not the last one alone";
    EXPECT_LE(pushedFive, 5 * 25 + 0.01f);
}

TEST_F(Battle, BulletsStrikePropsFirstNeverAtTheMuzzleAndOnlyWithinTheirReach) {
    struct Case {
        const char* what;
        std::optional<float> propX;  // none: no prop
        float enemyY;
        bool propStruck, enemyStruck;
    };
    const int reach = 40;
    const Case cases[] = {
        {"a prop on the enemy's spot takes the shot", 500, kShooter.y, true, false},
        {"a prop at the shooter's feet is passed by", kShooter.x + 20, kShooter.y, false, true},
        {"an enemy just within reach below", std::nullopt, kShooter.y - (reach - 1), false, true},
        {"an enemy a reach below is out of it", std::nullopt, kShooter.y - reach, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the enemy left at x 500 by the case before could take the shot.
        world()->props.clear();
        world()->enemies.clear();
        standin::Obstacle* prop = c.propX ? standin::addObstacle(world(), {*c.propX, kShooter.y}) : nullptr;
        standin::Target* enemy = standin::addTarget(world(), {500, c.enemyY});
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(shoot(world(), 0, 600, reach), nullptr);
        harness.step(15);
        if (prop) {
            EXPECT_EQ(prop->hits.size(), c.propStruck ? 1u : 0u);
        }
        EXPECT_EQ(enemy->hits.size(), c.enemyStruck ? 1u : 0u);
        EXPECT_TRUE(world()->bullets.empty());
    }
}
