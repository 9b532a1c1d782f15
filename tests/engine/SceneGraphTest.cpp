#include "EngineTestSupport.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

using namespace eng;

namespace {
// Draws one solid quad tagged by its opacity so the draw order can be read back.
struct Marker : Node {
    static Marker* create(int id) {
        Marker* m = createAutoreleased<Marker>();
        m->id = id;
        return m;
    }
    void draw(DrawList& list, const RenderState& state) override {
        DrawCommand c;
        c.quad[0].color = {std::uint8_t(id), 0, 0, std::uint8_t(state.opacity * 255 + 0.5f)};
        list.add(c);
    }
    int id = 0;
};

std::vector<int> drawnIds() {
    DrawList list;
    Director::get().draw(list);
    std::vector<int> ids;
    for (const auto& c : list.commands()) ids.push_back(c.quad[0].color.r);
    return ids;
}
} // namespace

TEST_F(EngineTest, ChildrenDrawByZOrderThenArrival) {
    Marker* root = Marker::create(1);
    scene->addChild(root);
    root->addChild(Marker::create(2), 5);
    root->addChild(Marker::create(3), -1);
    root->addChild(Marker::create(4), 5);
    Marker* five = Marker::create(5);
    root->addChild(five, 0);
    EXPECT_EQ(drawnIds(), (std::vector<int>{3, 1, 5, 2, 4}));
    five->setLocalZOrder(5);  // a reorder counts as a new arrival among equals
    EXPECT_EQ(drawnIds(), (std::vector<int>{3, 1, 2, 4, 5}));
}

TEST_F(EngineTest, ReorderedChildrenKeepZOrderThenArrivalWhateverTheShuffle) {
    // A frame's few reorders, and a wholesale shuffle, must both come out as (z, arrival) orders:
    // the world layer reorders whatever moved every frame.
    Marker* root = Marker::create(0);
    scene->addChild(root);
    struct Child { Marker* node; int z; int arrival; };
    std::vector<Child> kids;
    int arrivals = 0;
    for (int i = 0; i < 200; ++i) {
        Marker* m = Marker::create(i + 1 > 255 ? 255 : i + 1);
        int z = (i * 37) % 11;
        root->addChild(m, z);
        kids.push_back({m, z, arrivals++});
    }
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round : {3, 200}) {  // a few children moved, then every one of them
        for (int k = 0; k < round; ++k) {
            Child& c = kids[next() % kids.size()];
            c.z = int(next() % 11);
            c.node->setLocalZOrder(c.z);
            c.arrival = arrivals++;
        }
        std::vector<Child> expected = kids;
        std::sort(expected.begin(), expected.end(), [](const Child& a, const Child& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<int> want;
        for (const Child& c : expected) want.push_back(c.node->id);
        std::vector<int> drawn = drawnIds();
        ASSERT_EQ(drawn.size(), want.size() + 1);
        drawn.erase(std::find(drawn.begin(), drawn.end(), 0));  // the root itself (z 0 among its children)
        EXPECT_EQ(drawn, want) << "after " << round << " reorders";
    }
}

// Children come, go and change z between sorts in every mix (as effects do on the street): the
// order is always z, then the latest arrival or reorder last, a removal finds its child whether
// it was sorted yet or not, and a child taken out and put back (here or by way of another
// parent) is there once, as the latest arrival.
TEST_F(EngineTest, ChildrenAddedRemovedAndReorderedBetweenSortsStayInOrder) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    struct Entry {
        Node* node;
        int z;
        int seq;
    };
    std::vector<Entry> model;
    int seq = 0;
    unsigned r = 12345;
    auto next = [&r](unsigned n) {
        r = r * 1103515245u + 12345u;
        return (r >> 16) % n;
    };
    for (int round = 0; round < 400; ++round) {
        unsigned op = next(10);
        if (op < 5 || model.empty()) {
            Node* n = Node::create();
            int z = int(next(7)) - 3;
            parent->addChild(n, z);
            model.push_back({n, z, seq++});
        } else if (op < 7) {
            std::size_t i = next(unsigned(model.size()));
            parent->removeChild(model[i].node);
            model.erase(model.begin() + long(i));
        } else if (op < 8) {
            std::size_t i = next(unsigned(model.size()));
            Node* n = model[i].node;
            n->retain();
            parent->removeChild(n);
            if (next(2) == 0) elsewhere->addChild(n);  // taken over by another parent first
            model[i].z = int(next(7)) - 3;
            model[i].seq = seq++;
            parent->addChild(n, model[i].z);
            n->release();
            Entry moved = model[i];
            model.erase(model.begin() + long(i));
            model.push_back(moved);
        } else {
            std::size_t i = next(unsigned(model.size()));
            model[i].z = int(next(7)) - 3;
            model[i].seq = seq++;
            model[i].node->setLocalZOrder(model[i].z);
        }
        ASSERT_EQ(parent->childCount(), model.size()) << "round " << round;
        ASSERT_EQ(elsewhere->childCount(), 0u) << "round " << round;
        if (next(4) != 0) continue;  // most changes pile up before the next sort
        std::vector<Entry> expected = model;
        std::sort(expected.begin(), expected.end(),
                  [](const Entry& a, const Entry& b) { return a.z != b.z ? a.z < b.z : a.seq < b.seq; });
        const auto& children = parent->children();
        ASSERT_EQ(children.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(children[i].get(), expected[i].node) << "round " << round << ", place " << i;
    }
}

TEST_F(EngineTest, OpacityCascadesAndHiddenSubtreesAreSkipped) {
    Marker* parent = Marker::create(1);
    Marker* child = Marker::create(2);
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    DrawList list;
    Director::get().draw(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.commands()[1].quad[0].color.a, 64);
    parent->setVisible(false);
    EXPECT_TRUE(drawnIds().empty());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(EngineTest, RemovalWithCleanupStopsTheSubtreesTimers) {
    Node* parent = Node::create();
    RefPtr<Node> child = Node::create();  // outlives the removed subtree so it can be looked at
    parent->addChild(child.get());
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "count");
    tick(2);
    parent->removeFromParent(true);
    tick(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(EngineTest, ReplacingTheSceneFromItsOwnCallbackIsSafe) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Scene* next = Scene::create();
    layer->scheduleOnce([&](float) {
        Director::get().replaceScene(next);
        layer->setTag(3);  // the old scene and its layer are still alive here
    }, 0, "switch");
    tick(2);
    EXPECT_EQ(Director::get().runningScene(), next);
    EXPECT_EQ(Director::get().frameCount(), 2u);
}
