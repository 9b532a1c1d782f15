/*
 * Times the scene tree under load, once ticking alone and once ticking and drawing into a
 * DrawList, so the gap between the two results is the cost of the draw. Both benchmarks fill the
 * one shared Director through buildScene, which resets it first, and they reset it again at the
 * end so that no nodes carry over.
 */
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {
// A crowded frame: `count` nodes, each moving, fading and rotating forever, with a per-frame
// update on every tenth, ticked and drawn as the game loop does.
struct Ticking : Node {
    static Ticking* create() { return createAutoreleased<Ticking>(); }
    void update(float dt) override { setPositionY(positionY() + dt); }
};

void buildScene(int count) {
    Director& d = Director::get();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        Node* n = i % 10 == 0 ? Ticking::create() : Node::create();
        n->setPosition(float(i % 854), float(i % 480));
        n->setContentSize({32, 32});
        // The order argument cycles 0 to 6, so node 7 goes back to 0 after node 6 had 6.
        scene->addChild(n, i % 7);
        if (i % 10 == 0) n->scheduleUpdate();
        // The two moves cancel out, 20 right then 20 left, so nodes stay near their places however
        // many frames run.
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {20, 0}), MoveBy::create(0.5f, {-20, 0}))));
        n->runAction(RepeatForever::create(Spawn::create(RotateBy::create(1.0f, 90), FadeTo::create(1.0f, 100))));
    }
    for (int warm = 0; warm < 30; ++warm) d.tick();
}
} // namespace

static void BM_TickScene(benchmark::State& state) {
    buildScene(int(state.range(0)));
    Director& d = Director::get();
    for (auto _ : state) d.tick();
    // Counts one item per node per tick, so the reported rate is nodes ticked per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    d.reset();
}
BENCHMARK(BM_TickScene)->Arg(5000)->Unit(benchmark::kMicrosecond);

static void BM_TickAndDrawScene(benchmark::State& state) {
    buildScene(int(state.range(0)));
    Director& d = Director::get();
    DrawList list;
    for (auto _ : state) {
        d.tick();
        // Without this the quads of earlier frames would pile up in the reused list.
        list.clear();
        d.draw(list);
        benchmark::DoNotOptimize(list.size());
    }
    d.reset();
}
BENCHMARK(BM_TickAndDrawScene)->Arg(5000)->Unit(benchmark::kMicrosecond);
