// A crowd of skeletons: each frame every one steps its tracks and draws.
#include "bench/support/WalkerCrowd.h"

#include <benchmark/benchmark.h>

using benchwalker::Crowd;
using benchwalker::walkerJson;

// The crowd is built before the loop, so only stepping and drawing are timed.
static void BM_CrowdStepAndDraw(benchmark::State& state) {
    Crowd crowd(int(state.range(0)));
    eng::DrawList list;
    eng::RenderState root;
    for (auto _ : state) {
        list.clear();
        for (auto& n : crowd.nodes) {
            n->update(1.0f / 60);
            n->visit(list, root);
        }
        benchmark::DoNotOptimize(list.commands().data());
    }
    // Read from the last frame's list, which nothing has cleared since.
    state.counters["quads/frame"] = double(list.size());
    state.counters["skeletons"] = double(crowd.nodes.size());
}
BENCHMARK(BM_CrowdStepAndDraw)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same crowd without visit(): the gap between this figure and BM_CrowdStepAndDraw is the cost
// of drawing.
static void BM_CrowdStepOnly(benchmark::State& state) {
    Crowd crowd(int(state.range(0)));
    for (auto _ : state)
        for (auto& n : crowd.nodes) n->update(1.0f / 60);
    state.counters["skeletons"] = double(crowd.nodes.size());
}
BENCHMARK(BM_CrowdStepOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_ReadSkeleton(benchmark::State& state) {
    eng::Director::get().resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/tests/spine/data");
    eng::SpineAtlas* atlas =
        eng::SpineAtlas::createFromText("man.png\nsize: 64, 64\npart\n  bounds: 0, 0, 16, 16\n", "", "bench.atlas");
    // The loop drains the pool every iteration; this reference keeps the atlas alive for the next
    // reader.
    eng::RefPtr<eng::SpineAtlas> keep(atlas);
    // Made once, so that building the JSON text is not timed.
    std::string text = walkerJson();
    for (auto _ : state) {
        eng::SkeletonJson reader(atlas);
        eng::RefPtr<eng::SkeletonData> data = reader.readSkeletonData(text, "walker.json");
        benchmark::DoNotOptimize(data.get());
        // Our reference goes first, so the drain can let go of the last one and freeing the
        // skeleton counts in the same iteration.
        data.reset();
        eng::AutoreleasePool::get().drain();
    }
}
BENCHMARK(BM_ReadSkeleton)->Unit(benchmark::kMicrosecond);
