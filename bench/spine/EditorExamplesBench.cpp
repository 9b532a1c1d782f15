// The editor's example skeletons that use the constraints our own content does not: what a
// frame of each costs, stepped and drawn (paths, stretching IK, transform constraints, weighted
// meshes). Our content's own figures are in SkeletonBench.cpp.
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Ten copies of one example play the same looping animation, and each timed iteration is one frame
// of 1/60 s for all of them. The skeleton data is read once and shared, so neither reading nor
// building is in the figure.
void stepAndDraw(benchmark::State& state, const char* name, const char* atlasName, const char* animation) {
    eng::Director& d = eng::Director::get();
    d.reset();
    d.resources().setRoot(std::string(ZOMBIE_SOURCE_DIR) + "/tests/spine/data");
    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile(std::string("examples/") + atlasName + ".atlas");
    eng::SkeletonJson reader(atlas.get());
    eng::RefPtr<eng::SkeletonData> data = reader.readSkeletonDataFile(std::string("examples/") + name + ".json");
    // A file that does not read ends the benchmark with an error instead of timing an empty frame.
    if (!data) {
        state.SkipWithError("the example does not read");
        return;
    }
    // These references keep the nodes alive when the pool is drained below.
    std::vector<eng::RefPtr<eng::SkeletonAnimation>> nodes;
    for (int i = 0; i < 10; ++i) {
        eng::RefPtr<eng::SkeletonAnimation> n = eng::SkeletonAnimation::createWithData(data.get());
        n->setAnimation(0, animation, true);
        // Node i starts i tenths of a second in, from 0 to 0.9 s, so the copies are not all in the
        // same pose.
        n->update(0.1f * float(i));
        nodes.push_back(n);
    }
    // Drained here so that what setup left in the pool is released outside the timed loop.
    eng::AutoreleasePool::get().drain();
    eng::DrawList list;
    eng::RenderState root;
    for (auto _ : state) {
        list.clear();
        for (auto& n : nodes) {
            n->update(1.0f / 60);
            n->visit(list, root);
        }
        benchmark::DoNotOptimize(list.commands().data());
    }
    // The list is cleared at the start of each frame, so after the loop it still holds just the
    // last one.
    state.counters["triangles/frame"] = double(list.size());
    state.counters["skeletons"] = double(nodes.size());
}

} // namespace

static void BM_VineGrowing(benchmark::State& state) { stepAndDraw(state, "vine-pro", "vine", "grow"); }
BENCHMARK(BM_VineGrowing)->Unit(benchmark::kMicrosecond);

static void BM_StretchymanSneaking(benchmark::State& state) {
    stepAndDraw(state, "stretchyman-stretchy-ik", "stretchyman", "sneak");
}
BENCHMARK(BM_StretchymanSneaking)->Unit(benchmark::kMicrosecond);
