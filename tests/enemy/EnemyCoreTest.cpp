// What every enemy kind shares: waking, damage and its flash, the death and its report to the
// level, removal, and the soldier's health falling to their blows. The soldier stands at the
// start of level 1, where the level spawns nothing until he walks on.
#include "EnemyFixture.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

using namespace game;
using eng::Vec2;

namespace {
// The kinds this build can make.
std::vector<int> madeKinds() {
    std::vector<int> kinds;
    for (int k = 0; k < kEnemyKindCount; ++k)
        if (enemyKinds[k].behaviour) kinds.push_back(k);
    return kinds;
}
} // namespace

class EveryKind : public EnemyBattle, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, TheDeathIsReportedOnce49FramesAfterItBegan) {
    m_Scene* screen = level()->currentScene();
    ASSERT_NE(screen, nullptr);
    screen->alive = 3;
    eng::RefPtr<Enemy> e(place(GetParam(), soldierAt() + Vec2{500, 0}, 30, -1));
    ASSERT_TRUE(e);
    e->uncounted = false;
    e->setEnemyRed(30, false);  // exactly to 0: dying at once
    EXPECT_EQ(e->action, Enemy::kDying);
    EXPECT_EQ(e->deathFrames, 1);
    frames(48);
    EXPECT_EQ(screen->alive, 3) << "not yet";
    frames(1);
    EXPECT_EQ(screen->alive, 2) << "the 49th update after the death reports it";
    frames(200);
    EXPECT_EQ(screen->alive, 2) << "once";
    EXPECT_EQ(world()->enemiesKilledByKind[GetParam()], 1);
}

TEST_P(EveryKind, AnUncountedDeathIsNeverReported) {
    m_Scene* screen = level()->currentScene();
    screen->alive = 3;
    eng::RefPtr<Enemy> e(place(GetParam(), soldierAt() + Vec2{500, 0}, 30, -1));
    ASSERT_TRUE(e);
    e->setEnemyRed(100, false);
    frames(120);
    EXPECT_EQ(screen->alive, 3);
}

TEST_P(EveryKind, TwoHitsInOneFrameTakeBothButFlashOnce) {
    eng::RefPtr<Enemy> e(place(GetParam(), soldierAt() + Vec2{500, 0}, 100, -1));
    ASSERT_TRUE(e);
    std::size_t before = e->skeleton->numberOfRunningActions();
    e->setEnemyRed(10, false);
    e->setEnemyRed(15, false);
    EXPECT_FLOAT_EQ(e->hp, 75);
    EXPECT_TRUE(e->flashing);
    EXPECT_EQ(e->skeleton->numberOfRunningActions(), before + 1) << "one flash";
    EXPECT_EQ(e->sight, 0) << "a hit wakes it";
    frames(12);
    EXPECT_FALSE(e->flashing) << "the flash lasts 0.14 s";
}

TEST_P(EveryKind, AfterTheFadeItLeavesTheListAndTheWorld) {
    eng::RefPtr<Enemy> e(place(GetParam(), soldierAt() + Vec2{500, 0}, 10, -1));
    ASSERT_TRUE(e);
    e->setEnemyRed(50, false);
    EXPECT_FALSE(e->isHitRect(e->skeleton->boundingBox())) << "no hit tests while dying";
    EXPECT_FALSE(e->getHitRect(e->skeletonPosition(), {10, 10}));
    frames(e->fadeFrame - 1);
    EXPECT_TRUE(listed(e.get()));
    frames(100);  // 1.5 s of fading
    EXPECT_FALSE(listed(e.get()));
    EXPECT_EQ(e->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(madeKinds()));

TEST_F(EnemyBattle, WhileTheKillCameraRunsTheDyingKeepTheirCount) {
    eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{500, 0}, 10, -1));
    e->setEnemyRed(50, false);
    int count = e->deathFrames;
    world()->killCameraRunning = true;
    frames(30);
    EXPECT_EQ(e->deathFrames, count);
    world()->killCameraRunning = false;
    frames(5);
    EXPECT_EQ(e->deathFrames, count + 5);
}

TEST_F(EnemyBattle, ABlastThatLeavesItAliveLeavesItAsleepOneThatKillsItKillsItNextUpdate) {
    eng::RefPtr<Enemy> asleep(place(0, soldierAt() + Vec2{500, 0}, 100, -1));
    eng::RefPtr<Enemy> patrolling(place(0, soldierAt() + Vec2{600, 0}, 100, 50));
    asleep->hp -= 40;  // what a grenade does: no flash, no waking
    patrolling->hp -= 150;
    EXPECT_EQ(patrolling->action, Enemy::kIdle);
    frames(1);
    EXPECT_EQ(asleep->sight, -1);
    EXPECT_FALSE(asleep->flashing);
    EXPECT_EQ(patrolling->action, Enemy::kDying);
    EXPECT_EQ(patrolling->deathFrames, 2) << "the death began and counted its first frame";
    EXPECT_EQ(world()->enemiesKilledByKind[0], 1);
}

TEST_F(EnemyBattle, APatrollingEnemyWakesWithTheSoldierExactlySightAway) {
    Vec2 at = soldierAt();
    struct Case {
        Vec2 offset;
        bool wakes;
    } cases[] = {{{500, 0}, true}, {{501, 0}, false}, {{300, 0}, true}, {{300, 500}, true}, {{300, 501}, false}};
    for (const Case& c : cases) {
        eng::RefPtr<Enemy> e(place(0, at + c.offset, 100, 500));
        e->timer = 1000;  // standing, not walking, while it looks
        frames(1);
        EXPECT_EQ(e->sight == 0, c.wakes) << "offset " << c.offset.x << ", " << c.offset.y;
        e->hp = 0;  // out of the way
    }
}

TEST_F(EnemyBattle, OnlyExactlyOneFacesRight) {
    eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{500, 0}, 100, -1));
    for (auto [given, facing] : {std::pair{1, 1.0f}, {0, -1.0f}, {-1, -1.0f}, {2, -1.0f}}) {
        e->setFlipAtX(given);
        EXPECT_EQ(e->facing, facing) << given;
        EXPECT_EQ(e->skeleton->flippedX(), facing == -1.0f);
    }
}

TEST_F(EnemyBattle, AnEnemyThatAppearsOnScreenEmergesFromBlack) {
    float wx = world()->worldNode()->positionX();
    struct Case {
        float screenX;
        bool black;
    } cases[] = {{-213.5f, false}, {-213.0f, true}, {500, true}, {1024.0f, true}, {1024.8f, false}, {1400, false}};
    for (const Case& c : cases) {
        eng::RefPtr<Enemy> e(place(0, {c.screenX - wx, 100}, 100, -1));
        eng::Color3B colour = e->skeleton->color();
        EXPECT_EQ(colour.r == 0 && colour.g == 0 && colour.b == 0, c.black) << "screen x " << c.screenX;
    }
}

TEST_F(EnemyBattle, AnUnknownKindIsRefused) {
    EXPECT_EQ(Enemy::createEnemy(11, {500, 100}, 1), nullptr);
    EXPECT_EQ(Enemy::createEnemy(-1, {500, 100}, 1), nullptr);
}

TEST_F(EnemyBattle, TheReportCountsSpawnedAliveAndKilledByKind) {
    int spawned = world()->enemiesSpawned;
    eng::RefPtr<Enemy> a(place(0, soldierAt() + Vec2{500, 0}, 10, -1));
    eng::RefPtr<Enemy> b(place(9, soldierAt() + Vec2{550, 0}, 10, -1));
    place(9, soldierAt() + Vec2{600, 0}, 10, -1);
    b->setEnemyRed(20, false);
    EXPECT_EQ(world()->enemiesSpawned, spawned + 3);
    EXPECT_EQ(world()->enemiesKilledByKind[9], 1);
    EXPECT_EQ(world()->enemiesKilledByKind[0], 0);
}

#include "game/data/XmlLookup.h"

// Every kind but the rats (which run off) comes at the soldier and dies to his sidearm's
// sustained fire, at the strength --spawn gives it; a grabber that pins him is kicked off by the
// same presses. His health is topped up: this is about the enemy dying, not about him.
class UnderFire : public EnemyBattle, public ::testing::WithParamInterface<int> {};

TEST_P(UnderFire, DiesToTheSidearmsSustainedFire) {
    int kind = GetParam();
    float hp = getXml_float("map.xml", enemyKinds[kind].strengthRecord, "hp");
    ASSERT_GT(hp, 0);
    eng::RefPtr<Enemy> e(place(kind, soldierAt() + Vec2{400, 0}, hp));
    ASSERT_TRUE(e);
    soldier()->fireHeld = true;
    int frame = 0;
    for (; frame < 20000 && e->hp > 0; ++frame) {
        soldier()->hp = 1000;
        if (!soldier()->shooting && !soldier()->reloading) soldier()->SetAttack();
        frames(1);
        // Keep facing it: a charge or a leap may carry it past him.
        if (!soldier()->locked) soldier()->setFlipAtX(e->skeletonPosition().x >= soldierAt().x ? 1 : -1);
    }
    EXPECT_EQ(e->action, Enemy::kDying) << "kind " << kind << " with " << hp << " health, after " << frame << " frames";
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnderFire, ::testing::Values(0, 1, 2, 4, 5, 6, 7, 8, 9, 10));

TEST_F(EnemyBattle, TheLastOfAWaveCallsTheKillCameraAndEndsTheScreenAfterItsFade) {
    int index = level()->currentSceneIndex();
    eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{300, 0}, 10, -1));
    e->lastOfWave = true;
    e->setEnemyRed(50, false);
    EXPECT_TRUE(world()->killCameraRunning) << "its death is always shown";
    EXPECT_FALSE(e->bloodBurst) << "the kill camera takes the place of the blood burst";
    for (int i = 0; i < 2000 && listed(e.get()); ++i) frames(1);
    EXPECT_FALSE(listed(e.get()));
    EXPECT_EQ(level()->currentSceneIndex(), index + 1) << "its fade ends the screen";
}

#include "game/world/EffectNode.h"

namespace {
int runningDrips(eng::Node* world) {
    int n = 0;
    for (const auto& child : world->children())
        if (auto* e = dynamic_cast<EffectNode*>(child.get()); e && e->kind == EffectNode::kBloodSplash && e->ground == 1) ++n;
    return n;
}
} // namespace

TEST_F(EnemyBattle, ADeathAddsRunningDripsOnlyWhileFewerThanTenRun) {
    // Walkers low on the band that burst apart (the death that paints splashes), with the drip
    // count full and then empty.
    for (int full : {1, 0}) {
        int drips = -1;
        for (int attempt = 0; attempt < 40 && drips < 0; ++attempt) {
            eng::RefPtr<Enemy> e(place(0, soldierAt() + Vec2{300, -100}, 10, -1));
            world()->bloodDrips = full ? 10 : 0;
            int before = runningDrips(world()->worldNode());
            e->setEnemyRed(50, false);
            if (e->decalCount > 0) drips = runningDrips(world()->worldNode()) - before;
        }
        ASSERT_GE(drips, 0) << "no walker burst apart in 40 deaths";
        if (full) {
            EXPECT_EQ(drips, 0) << "ten running drips: none added";
        } else {
            EXPECT_GT(drips, 0);
        }
        frames(400);
    }
}
