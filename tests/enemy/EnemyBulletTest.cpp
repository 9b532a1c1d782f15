// Enemy projectiles: their depth lane, what they do on a hit and on landing, the puddle's ticks.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"
#include "game/content/ContentNames.h"
#include "game/enemy/EnemyBullet.h"

using namespace game;
using eng::Vec2;

namespace {
bool listedBullet(CGameLayer* w, const EnemyBullet* b) {
    for (const auto& r : w->enemyBullets)
        if (r == b) return true;
    return false;
}
} // namespace

TEST_F(EnemyBattle, AKnifeHitsOnlyASoldierWithinFiftyOfItsLane) {
    Vec2 at = soldierAt();
    struct Case {
        float laneOffset;
        bool hits;
    } cases[] = {{0, true}, {50, true}, {-50, true}, {51, false}, {-51, false}};
    for (const Case& c : cases) {
        soldier()->hp = 1000;
        int hp = soldier()->hp;
        // Thrown from a hand 100 px up, 100 px to his right, its lane `laneOffset` off his: it
        // reaches him before its arc comes down to its lane.
        int lane = int(at.y + c.laneOffset);
        eng::RefPtr<EnemyBullet> knife(EnemyBullet::launch(EnemyBullet::kKnife, "npc_dao.png", {at.x + 100, at.y + 100}, -1,
                                                            lane, 25));
        ASSERT_TRUE(knife);
        for (int i = 0; i < 120 && listedBullet(world(), knife.get()); ++i) frames(1);
        EXPECT_FALSE(listedBullet(world(), knife.get())) << "it ends, by a hit or on its ground line";
        EXPECT_EQ(soldier()->hp < hp, c.hits) << "lane offset " << c.laneOffset;
        if (c.hits) {
            EXPECT_EQ(hp - soldier()->hp, 25);
        }
        frames(200);  // the flash passes
    }
}

TEST_F(EnemyBattle, ABlobThatMissesLeavesAPuddleThatHurtsAFifthEverySixthFrame) {
    Vec2 at = soldierAt();
    // Aimed at him but landing in a lane 100 px below: it misses and lies where it lands.
    eng::RefPtr<EnemyBullet> blob(
        EnemyBullet::launch(EnemyBullet::kPoisonBlob, "npc_du_0.png", {at.x + 200, at.y + 60}, -1, int(at.y) - 100, 50));
    ASSERT_TRUE(blob);
    for (int i = 0; i < 200 && listedBullet(world(), blob.get()); ++i) frames(1);
    ASSERT_EQ(world()->enemyBullets.size(), 1u) << "a puddle";
    eng::RefPtr<EnemyBullet> puddle = world()->enemyBullets[0];
    EXPECT_EQ(puddle->bulletKind, EnemyBullet::kPuddle);
    EXPECT_EQ(puddle->groundY, int(puddle->positionY()));
    EXPECT_FLOAT_EQ(puddle->damage, 50);

    // Put the soldier in it and count its ticks.
    soldier()->skeleton->setPosition(puddle->positionX(), puddle->positionY() - 20);
    ASSERT_GE(puddle->SelfHitOther(), 0);
    std::vector<int> hurtOnFrame, hurtBy;
    for (int frame = 1; frame <= 70 && listedBullet(world(), puddle.get()); ++frame) {
        int before = soldier()->hp;
        frames(1);
        if (soldier()->hp < before) {
            hurtOnFrame.push_back(frame);
            hurtBy.push_back(before - soldier()->hp);
        }
    }
    ASSERT_GE(hurtOnFrame.size(), 5u) << "ticks while it lies there";
    for (std::size_t i = 1; i < hurtOnFrame.size(); ++i)
        EXPECT_EQ(hurtOnFrame[i] - hurtOnFrame[i - 1], 6) << "every sixth update";
    for (int d : hurtBy) EXPECT_EQ(d, 10) << "a fifth of the blob's 50";
    EXPECT_FALSE(listedBullet(world(), puddle.get())) << "a puddle lasts a second";
}

TEST_F(EnemyBattle, AProjectileWhoseFrameIsMissingIsNotMade) {
    size_t n = world()->enemyBullets.size();
    EXPECT_EQ(EnemyBullet::launch(EnemyBullet::kKnife, "no_such_knife.png", {300, 100}, -1, 100, 10), nullptr);
    EXPECT_EQ(world()->enemyBullets.size(), n);
}

TEST_F(EnemyBattle, WithNoSoldierToAimAtAKnifeFlies200InItsDirection) {
    eng::RefPtr<RoleNode> player(soldier());
    world()->setRole(CONST_ROLE, nullptr);
    // A ground line far below, so it is still flying when its half second is up.
    eng::RefPtr<EnemyBullet> knife(EnemyBullet::launch(EnemyBullet::kKnife, "npc_dao.png", {600, 300}, -1, -5000, 10));
    ASSERT_TRUE(knife);
    frames(40);
    EXPECT_NEAR(knife->positionX(), 400, 0.5);
    world()->setRole(CONST_ROLE, player.get());
}

TEST(EnemyKindTable, NamesTheSkeletonsThePreloadReads) {
    for (int k = 0; k < kEnemyKindCount; ++k) {
        EXPECT_STREQ(enemyKinds[k].skeleton, game::names::kEnemySkeletonNames[k]) << "kind " << k;
        EXPECT_NE(enemyKinds[k].behaviour, nullptr) << "kind " << k;
        EXPECT_TRUE(enemyKinds[k].fadeFrame == 200 || (k == 8 && enemyKinds[k].fadeFrame == 400)) << "kind " << k;
    }
}
