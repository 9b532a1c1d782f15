#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/world/Shake.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        Singleton<Global>::instance()->clear();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        world = CGameLayer::create();
        scene->addChild(world);
    }
    void TearDown() override { eng::Director::get().reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::get().tick();
    }
    // Neither pointer owns anything; the director's reset in TearDown lets go of the scene and the
    // world in it.
    eng::Scene* scene = nullptr;
    CGameLayer* world = nullptr;
};
} // namespace

TEST_F(Camera, OnlyOneShakeAtATimeAndTheBattlefieldEndsWhereItStarted) {
    world->setPosition(12, -3);
    world->setShake(0.3f, 12.0f);
    Shake* first = Singleton<Global>::instance()->shake;
    ASSERT_NE(first, nullptr);
    world->setShake(0.3f, 12.0f);  // a second blast in the same frame
    EXPECT_EQ(world->numberOfRunningActions(), 1u);
    // At 60 frames a second 0.3 s is 18 frames, so frame 5 is still inside the shake and frame 25
    // is past it.
    frames(5);
    EXPECT_NE(world->position(), eng::Vec2(12, -3)) << "it jitters meanwhile";
    frames(20);
    EXPECT_EQ(world->position(), eng::Vec2(12, -3));
    EXPECT_EQ(Singleton<Global>::instance()->shake, nullptr);
    world->setShake(0.3f, 12.0f);
    EXPECT_EQ(world->numberOfRunningActions(), 1u) << "the next shake works again";
}

TEST_F(Camera, AShakeAnywhereBlocksTheBattlefieldsAndATornDownTargetFreesIt) {
    eng::Node* prop = eng::Node::create();
    world->worldNode()->addChild(prop);
    prop->runAction(Shake::create(0.2f, 6.0f));
    world->setShake(0.3f, 12.0f);
    // The shake belongs to the prop, yet the world starts none, because the slot in Global is
    // shared by all nodes.
    EXPECT_EQ(world->numberOfRunningActions(), 0u);
    prop->removeFromParent();  // the prop breaks before its shake ends
    frames(2);
    EXPECT_EQ(Singleton<Global>::instance()->shake, nullptr);
    world->setShake(0.3f, 12.0f);
    EXPECT_EQ(world->numberOfRunningActions(), 1u);
}

TEST_F(Camera, TheBattlefieldRunsOneShakeAtATimeAndRestsAtItsPlaceAfterEach) {
    // Blasts one after another beside props whose hops shake them: each prop's shake takes the
    // registry entry for a while, and goes (it ends, or its prop breaks) while the battlefield's
    // shake runs on. However the entry comes and goes, no second shake starts on the
    // battlefield, and it comes to rest exactly at (0, 0).
    enum class PropShakeEnds { ByItself, WithItsProp };
    for (PropShakeEnds ends : {PropShakeEnds::ByItself, PropShakeEnds::WithItsProp}) {
        SCOPED_TRACE(ends == PropShakeEnds::ByItself ? "the prop's shake ends by itself" : "its prop breaks");
        world->setShake(0.3f, 12.0f);  // the first blast
        ASSERT_EQ(world->numberOfRunningActions(), 1u);
        eng::RefPtr<eng::Node> prop = eng::Node::create();
        world->worldNode()->addChild(prop.get());
        prop->runAction(Shake::create(0.05f, 6.0f));  // the next drum's hop
        frames(1);
        if (ends == PropShakeEnds::WithItsProp) prop->removeFromParent();
        frames(4);
        EXPECT_EQ(Singleton<Global>::instance()->shake, nullptr) << "the prop's shake freed the entry";
        world->setShake(0.3f, 12.0f);  // the second blast, while the first still shakes
        EXPECT_EQ(world->numberOfRunningActions(), 1u) << "no second shake on the battlefield";
        frames(30);
        EXPECT_EQ(world->numberOfRunningActions(), 0u);
        EXPECT_EQ(world->position(), eng::Vec2(0, 0));
        prop->removeFromParent();
    }

    // The other order: the battlefield's shake ends while a newer one on a prop runs on. The
    // older one leaves the entry to the newer, and the battlefield waits for it.
    world->setShake(0.3f, 12.0f);
    eng::Node* prop = eng::Node::create();
    world->worldNode()->addChild(prop);
    prop->runAction(Shake::create(1.0f, 6.0f));
    frames(25);
    ASSERT_EQ(world->numberOfRunningActions(), 0u);
    EXPECT_EQ(world->position(), eng::Vec2(0, 0));
    EXPECT_NE(Singleton<Global>::instance()->shake, nullptr) << "the prop still shakes";
    world->setShake(0.3f, 12.0f);
    EXPECT_EQ(world->numberOfRunningActions(), 0u) << "a shake is still alive";
}

// A second call and a shake are both refused while the camera runs. The frame loop checks the
// height at every step, since a brief lift in mid-zoom would be gone by the end.
TEST_F(Camera, TheKillCameraZoomsInSlowMotionOnceAndNeverLiftsTheWorld) {
    world->setCamear(1.8f, {600, 30});
    EXPECT_TRUE(world->killCameraRunning);
    world->setCamear(2.5f, {100, 100});
    EXPECT_FLOAT_EQ(mSx, 1.8f) << "a second shot during the first is ignored";
    world->setShake(0.3f, 12.0f);
    EXPECT_EQ(Singleton<Global>::instance()->shake, nullptr) << "no shake during the kill camera";
    frames(2);
    EXPECT_FLOAT_EQ(eng::Director::get().timeScale(), 0.1f);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_LE(world->positionY(), 0.001f);
    }
    frames(300);
    EXPECT_FALSE(world->killCameraRunning);
    EXPECT_FLOAT_EQ(eng::Director::get().timeScale(), 1.0f);
    EXPECT_NEAR(world->scale(), 1.0f, 1e-3);
    EXPECT_NEAR(world->positionX(), 0, 1e-2);
}
