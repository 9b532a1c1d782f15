// What a screen costs: building a layout from its cached document (every popup does it when it
// opens), and drawing it each frame. The heaviest layouts: the level map (21 entries on a scroll
// view), the daily rewards (seven cards) and the battle HUD (drawn every battle frame).
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kLayouts[] = {"Zom/level.csb", "Zom/reward.csb", "Zom/gameui.csb"};

void prepare() {
    eng::Director& d = eng::Director::get();
    d.reset();
    d.resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/content");
    eng::LayoutReader::get().purgeCache();
}

void BM_BuildLayout(benchmark::State& state) {
    prepare();
    const char* file = kLayouts[state.range(0)];
    state.SetLabel(file);
    eng::LayoutReader::get().load(file);  // warm-up: parse once, as the game's cache would
    eng::AutoreleasePool::get().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::LayoutReader::get().load(file));
        eng::AutoreleasePool::get().drain();
    }
}
BENCHMARK(BM_BuildLayout)->DenseRange(0, 2);

void BM_DrawLayout(benchmark::State& state) {
    prepare();
    const char* file = kLayouts[state.range(0)];
    state.SetLabel(file);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    scene->addChild(eng::LayoutReader::get().load(file));
    eng::DrawList list;
    for (auto _ : state) {
        list.clear();
        eng::Director::get().draw(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = double(list.size());
    eng::Director::get().reset();
}
BENCHMARK(BM_DrawLayout)->DenseRange(0, 2);

} // namespace
