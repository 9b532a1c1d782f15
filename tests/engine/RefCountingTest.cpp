/*
 * Pins down when a node dies: a created object is held until the frame ends, and after that only
 * by whoever claimed it, such as a parent or a RefPtr. Tracked counts its live instances, so each
 * test can tick the engine and see exactly what was freed. The later tests drop a node's
 * references from inside its own callback and go on using it there.
 */
#include "EngineTestSupport.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {
struct Tracked : Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* create() { return createAutoreleased<Tracked>(); }
};
int Tracked::alive = 0;
} // namespace

TEST_F(EngineTest, AnUnclaimedObjectIsFreedAtTheEndOfTheFrame) {
    Tracked::create();
    Tracked* kept = Tracked::create();
    scene->addChild(kept);
    EXPECT_EQ(Tracked::alive, 2);
    tick();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_EQ(Tracked::alive, 1) << "a removed node lives until the frame ends";
    tick();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(EngineTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    Tracked* node = Tracked::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&, node](float) {
        ++calls;
        node->removeFromParent();
        node->setPosition(1, 2);  // still alive inside its own callback
    }, 0, "self-remove");
    tick(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(EngineTest, ErasingAListEntryFromInsideItsCallbackIsSafe) {
    std::vector<RefPtr<Tracked>> list;
    for (int i = 0; i < 3; ++i) {
        list.push_back(Tracked::create());
        scene->addChild(list.back().get());
    }
    // Ends the creation frame first, so the list and the scene hold the only references left and
    // the callback below drops both.
    tick();
    // The middle one erases its own slot while the list is walked by index.
    Tracked* middle = list[1].get();
    middle->schedule([&, middle](float) {
        // After the erase the old third entry sits in slot 1 and i moves on to 2, which ends the
        // walk.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == middle) list.erase(list.begin() + long(i));
        middle->removeFromParent();
        middle->setTag(7);
    }, 0, "erase");
    tick();
    EXPECT_EQ(list.size(), 2u);
    tick();
    EXPECT_EQ(Tracked::alive, 2);
}
