/*
 * Checks how timed actions change a node frame by frame: when they start, step and end, how they
 * combine, and what stopping one or removing its node does. A test adds nodes to the fixture's
 * scene, starts actions on them, advances the director with tick() and then reads position, scale,
 * opacity or a log filled by callbacks. Sixty ticks make one second, so durations turn into frame
 * counts: 0.25 s is 15 ticks. The later tests cover several actions moving one node at once, where
 * relative moves add their steps and absolute ones still reach their point.
 */
#include "EngineTestSupport.h"

#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"

#include <cmath>

using namespace eng;

namespace {
// A custom timed action in the way game effects derive them: start, per-step update, stop.
struct Wobble : ActionInterval {
    // The log is borrowed, so it must outlive the action; it is set here because startWithTarget()
    // already writes to it.
    static Wobble* create(float d, std::vector<std::string>* log) {
        Wobble* w = createAutoreleased<Wobble>();
        w->setDuration(d);
        w->log = log;
        return w;
    }
    // The base class goes first, then the target's position is kept as the origin for update() and
    // the place stop() returns to.
    void startWithTarget(Node* t) override { ActionInterval::startWithTarget(t); log->push_back("start"); start = t->position(); }
    // Offsets from the saved start, not from the current position, so repeated steps do not pile
    // up: 5 becomes 8 and stays 8.
    void update(float) override { target_->setPosition(start + Vec2{3, 0}); }
    // The target is put back before the base stop() runs, while target_ is still in use by this
    // action.
    void stop() override { target_->setPosition(start); log->push_back("stop"); ActionInterval::stop(); }
    std::vector<std::string>* log = nullptr;
    Vec2 start;
};
} // namespace

// 120 px over 60 frames is 2 px a frame, so 30 frames make 60 px. Once finished, the action no
// longer counts as running on the node.
TEST_F(EngineTest, AMoveOfOneSecondTakesSixtyFrames) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, {120, -60}));
    tick(30);
    EXPECT_NEAR(n->positionX(), 60, 0.01);
    tick(30);
    EXPECT_NEAR(n->positionX(), 120, 1e-3);
    EXPECT_NEAR(n->positionY(), -60, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(EngineTest, SequencesRunInOrderAndInstantsFireOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    // 0.1 s is six frames, and during the sixth tick frameCount() still reads 5, hence "b:5". The
    // whole sequence takes 0.3 s, or 18 frames, so 30 ticks leave time for an instant to fire
    // twice if it could.
    n->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }),
                                  DelayTime::create(0.1f),
                                  CallFunc::create([&] { log.push_back("b:" + std::to_string(Director::get().frameCount())); }),
                                  ScaleTo::create(0.2f, 2.0f),
                                  CallFunc::create([&] { log.push_back("c"); })));
    tick(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b:5", "c"}));
    EXPECT_FLOAT_EQ(n->scaleX(), 2.0f);
}

TEST_F(EngineTest, SpawnRepeatAndEaseOut) {
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(Spawn::create(MoveTo::create(0.5f, {100, 0}), FadeOut::create(1.0f)));
    // Three rounds of 0.1 s are done after 0.3 s; the rest of the 60 ticks would show a fourth. It
    // runs beside the Spawn, which lasts as long as its longer part, the fade of 1 s.
    n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })), 3));
    tick(60);
    EXPECT_NEAR(n->positionX(), 100, 1e-3);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(rounds, 3);

    Node* e = Node::create();
    scene->addChild(e);
    e->runAction(EaseOut::create(MoveBy::create(1.0f, {100, 0}), 2.0f));
    tick(15);  // a quarter of the time: sqrt(0.25) of the way
    EXPECT_NEAR(e->positionX(), 50, 0.5);
}

TEST_F(EngineTest, RepeatForeverCarriesOvershootIntoTheNextRound) {
    Node* n = Node::create();
    scene->addChild(n);
    int bursts = 0;
    // Eight rounds of 15 frames fill the 120 ticks exactly. If the time left over at a round's end
    // were dropped, rounding could stretch rounds to 16 frames, and the eighth would end at frame
    // 128, too late to count.
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++bursts; }))));
    tick(120);
    EXPECT_EQ(bursts, 8);
}

TEST_F(EngineTest, BezierEndsAtItsEndPoint) {
    Node* n = Node::create();
    n->setPosition(10, 10);
    scene->addChild(n);
    // The points are relative to where the node stands, so it ends at 10 - 120 = -110. Halfway,
    // each control point weighs 0.375: y is 10 + 0.375 * 60 * 2 = 55, above the 40 checked.
    n->runAction(BezierBy::create(0.5f, {{-60, 60}, {-60, 60}, {-120, 0}}));
    tick(15);
    EXPECT_GT(n->positionY(), 40) << "the arc rises in the middle";
    tick(15);
    EXPECT_NEAR(n->positionX(), -110, 1e-3);
    EXPECT_NEAR(n->positionY(), 10, 1e-3);
}

TEST_F(EngineTest, CustomActionsStartStepAndStop) {
    Node* n = Node::create();
    n->setPosition(5, 5);
    scene->addChild(n);
    std::vector<std::string> log;
    Action* a = n->runAction(Wobble::create(1.0f, &log));
    tick(2);
    EXPECT_EQ(n->positionX(), 8);
    n->stopAction(a);
    EXPECT_EQ(n->positionX(), 5) << "stopping puts the target back";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));
    // This one lasts six frames, so it runs out by itself within the ten ticks and nobody calls
    // stopAction().
    n->runAction(Wobble::create(0.1f, &log));
    tick(10);
    EXPECT_EQ(log.back(), "stop") << "finishing stops it too";
}

TEST_F(EngineTest, RemoveSelfInsideASequenceAndDestroyedTargetsAreSafe) {
    RefPtr<Node> n = Node::create();  // held here so it can be looked at once its parent lets go
    scene->addChild(n.get());
    bool after = false;
    n->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                  CallFunc::create([&] { after = true; })));
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->runAction(MoveBy::create(2.0f, {100, 0}));
    // An endless action beside a finite one: neither would be finished by the ten ticks, so only
    // the removal from the parent can account for a count of 0.
    doomed->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    doomed->removeFromParent();
    tick(10);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_FALSE(after) << "the removed node's cleanup stopped the rest of its sequence";
    EXPECT_EQ(Director::get().actionManager().numberOfRunningActions(doomed), 0u);
}

// A node's actions are its own: a tag finds the first started on that node; stopping one node's
// actions leaves another's; an action that has finished runs again when started again.
TEST_F(EngineTest, ActionsAreLookedUpAndStoppedPerNode) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Action* first = a->runAction(MoveBy::create(1.0f, {60, 0}));
    first->setTag(7);
    Action* second = a->runAction(MoveBy::create(1.0f, {0, 60}));
    second->setTag(7);
    Action* other = b->runAction(MoveBy::create(1.0f, {60, 0}));
    other->setTag(7);
    EXPECT_EQ(a->getActionByTag(7), first);
    EXPECT_EQ(b->getActionByTag(7), other);
    // Both of a's actions carry tag 7, but one call stops just one of them. The first is stopped
    // before any tick, which is why a's x stays 0 while the second moves y by 30.
    a->stopActionByTag(7);
    EXPECT_EQ(a->getActionByTag(7), second) << "the first started is the one stopped";
    tick(30);
    EXPECT_FLOAT_EQ(a->positionX(), 0);
    EXPECT_NEAR(a->positionY(), 30, 0.01);
    a->stopAllActions();
    EXPECT_EQ(Director::get().actionManager().numberOfRunningActions(a), 0u);
    EXPECT_EQ(Director::get().actionManager().numberOfRunningActions(b), 1u);
    tick(30);
    EXPECT_NEAR(a->positionY(), 30, 0.01) << "a stands still";
    EXPECT_NEAR(b->positionX(), 60, 0.01) << "b moved on to its end";

    int fired = 0;
    // Held by a RefPtr so that it outlives each run and can be started again. A run takes three
    // frames, so four ticks finish it.
    RefPtr<Action> cooldown = Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++fired; }));
    for (int round = 1; round <= 3; ++round) {
        a->runAction(cooldown.get());
        tick(4);
        EXPECT_EQ(fired, round);
        EXPECT_EQ(Director::get().actionManager().numberOfRunningActions(a), 0u);
    }
}

TEST_F(EngineTest, RelativeMovesMadeTogetherAddUp) {
    // A knock-back hop and a push started a few frames apart on one node, as two pellets or a
    // blow beside a hop do: each adds its own offset, whatever the other did meanwhile.
    Node* n = Node::create();
    n->setPosition(100, 50);
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, {-60, 0}));
    tick(10);
    // The push has run 10 of its 30 frames here, so the node is at x 80. Ten ticks later the hop
    // is a third done and y is about 50 + 53 = 103; both are over by tick 40.
    n->runAction(BezierBy::create(0.5f, {{20, 80}, {40, 80}, {40, 0}}));
    tick(10);
    EXPECT_GT(n->positionY(), 70) << "the hop lifts the node while the push still runs";
    tick(20);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_NEAR(n->positionX(), 100 - 60 + 40, 1e-3);
    EXPECT_NEAR(n->positionY(), 50, 1e-3);

    Node* m = Node::create();
    scene->addChild(m);
    m->runAction(MoveBy::create(0.25f, {30, 10}));
    m->runAction(MoveBy::create(0.25f, {30, -10}));
    tick(15);
    EXPECT_NEAR(m->positionX(), 60, 1e-3) << "two pushes of 30 started together move 60, not 30";
    EXPECT_NEAR(m->positionY(), 0, 1e-3);
}

TEST_F(EngineTest, ARelativeMoveKeepsAPositionSetWhileItRuns) {
    // A clamp that sets the position every frame (the soldier held on screen) is kept: the
    // move only adds its step to the clamped spot and never jumps back past it.
    Node* n = Node::create();
    n->setPosition(30, 0);
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, {-120, 0}));
    for (int frame = 0; frame < 60; ++frame) {
        tick(1);
        EXPECT_GE(n->positionX(), 20 - 2.0f - 1e-3) << "frame " << frame << ": one step's move from the clamp at most";
        // The move takes 2 px a frame: from 30 it reaches 20 after five ticks, then each tick goes
        // to 18 and is set back to 20. A move computed from its starting point would end at 30 -
        // 120 = -90.
        if (n->positionX() < 20) n->setPosition(20, n->positionY());
    }
    EXPECT_FLOAT_EQ(n->positionX(), 20);

    Node* m = Node::create();
    scene->addChild(m);
    m->runAction(BezierBy::create(0.5f, {{0, 60}, {0, 60}, {50, 0}}));
    tick(15);
    // Halfway the curve has given x 50 * 0.125 = 6.25, so this sets 206.25; the remaining 43.75
    // leads to 250.
    m->setPosition(m->positionX() + 200, m->positionY());  // moved aside halfway
    tick(15);
    EXPECT_NEAR(m->positionX(), 250, 1e-3) << "the rest of the curve is added to the new spot";
    EXPECT_NEAR(m->positionY(), 0, 1e-3);

    // Absolute moves still end on their point, whatever was added beside them.
    Node* k = Node::create();
    scene->addChild(k);
    k->runAction(MoveTo::create(0.5f, {80, 40}));
    // Over after 15 of the other move's 30 frames, so MoveTo has the last word on the position.
    k->runAction(MoveBy::create(0.25f, {15, 0}));
    tick(30);
    EXPECT_NEAR(k->positionX(), 80, 1e-3);
    EXPECT_NEAR(k->positionY(), 40, 1e-3);
}
