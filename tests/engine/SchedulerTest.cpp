/*
 * Steps frames with tick and checks which scheduled callbacks ran, on which frame and in what
 * order. Callbacks record into captured locals or into a counting node, and those records are
 * compared after a known number of frames. An unscaled frame lasts 1/60 s and frames count from 0,
 * which gives the expected frame numbers.
 */
#include "EngineTestSupport.h"

#include "engine/scene/Node.h"

using namespace eng;

namespace {
struct Counter : Node {
    static Counter* create() { return createAutoreleased<Counter>(); }
    void update(float dt) override { ++updates; lastDt = dt; }
    int updates = 0;
    float lastDt = 0;
};
} // namespace

TEST_F(EngineTest, UpdatesRunOnlyWhileTheNodeRunsAndIsNotPaused) {
    Counter* c = Counter::create();
    // Until addChild no parent holds the node, so this reference keeps it alive through the first
    // tick; the release at the end balances it.
    c->retain();
    c->scheduleUpdate();
    tick();
    EXPECT_EQ(c->updates, 0) << "not in the running scene yet";
    scene->addChild(c);
    tick(3);
    EXPECT_EQ(c->updates, 3);
    c->pause();
    tick(2);
    EXPECT_EQ(c->updates, 3);
    c->resume();
    tick();
    EXPECT_EQ(c->updates, 4);
    c->release();
}

TEST_F(EngineTest, IntervalsRepeatsAndDelaysFollowScaledTime) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::uint64_t> fired, once, thrice;
    auto frame = [] { return Director::get().frameCount(); };
    n->schedule([&](float) { fired.push_back(frame()); }, 0.5f, "half-second");
    n->scheduleOnce([&](float) { once.push_back(frame()); }, 0.25f, "once");
    // Two repeats after the first call make three, and a zero interval spends one frame on each.
    n->schedule([&](float) { thrice.push_back(frame()); }, 0, 2, 0, "three-frames");
    tick(60);
    // 0.5 s is 30 frames, so the callback first fires on frame 29 and again on 59; 0.25 s is 15
    // frames, hence 14.
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{29, 59}));
    EXPECT_EQ(once, (std::vector<std::uint64_t>{14}));
    EXPECT_EQ(thrice, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_FALSE(n->isScheduled("once"));

    // At a tenth of the speed, frame updates keep coming but timed callbacks slow down.
    Counter* c = Counter::create();
    scene->addChild(c);
    c->scheduleUpdate();
    Director::get().setTimeScale(0.1f);
    fired.clear();
    // 60 frames at a tenth of the speed add up to 0.1 s, short of the 0.5 s interval.
    tick(60);
    EXPECT_EQ(c->updates, 60);
    EXPECT_NEAR(c->lastDt, 1.0f / 600, 1e-6);
    EXPECT_TRUE(fired.empty());
}

TEST_F(EngineTest, ACallbackMayUnscheduleItselfAndOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    // Dropping "b" takes effect within the frame under way: its turn would come after this one,
    // and b stays 0.
    n->schedule([&](float) { ++a; n->unschedule("a"); n->unschedule("b"); }, 0, "a");
    n->schedule([&](float) { ++b; }, 0, "b");
    tick(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

// Many nodes come and go between frames (effects do): dropping some nodes' entries, rescheduling
// a dropped key and destroying a node leave every other entry running once a frame in its order.
TEST_F(EngineTest, EntriesOfManyNodesKeepTheirOrderAsSomeAreDropped) {
    constexpr int kNodes = 40;
    std::vector<int> calls;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        n->schedule([&calls, i](float) { calls.push_back(i); }, 0, "tick");
        n->schedule([&calls, i](float) { calls.push_back(100 + i); }, 0, "other");
        nodes.push_back(n);
    }
    for (int i = 0; i < kNodes; i += 2) nodes[std::size_t(i)]->unscheduleAllCallbacks();
    nodes[1]->unschedule("tick");
    EXPECT_FALSE(nodes[1]->isScheduled("tick"));
    EXPECT_TRUE(nodes[1]->isScheduled("other"));
    nodes[1]->schedule([&calls](float) { calls.push_back(-1); }, 0, "tick");  // back, now last
    // The raw pointer in nodes dangles after the next tick, so later code must not touch it; the
    // last loop reads even places only.
    nodes[3]->removeFromParent();  // destroyed with the frame's end
    tick();
    // Comes to 101, 5, 105, 7, 107 and so on up to 39, 139, then -1.
    std::vector<int> expected;
    for (int i = 1; i < kNodes; i += 2) {
        if (i == 3) continue;
        if (i != 1) expected.push_back(i);
        expected.push_back(100 + i);
    }
    expected.push_back(-1);
    EXPECT_EQ(calls, expected);
    calls.clear();
    tick();
    EXPECT_EQ(calls, expected) << "the same again the next frame, nothing dropped run twice";
    for (int i = 0; i < kNodes; i += 2) EXPECT_FALSE(nodes[std::size_t(i)]->isScheduled("tick"));
}
