// Heap allocations per frame in steady state: a crowd of skeletons, an idle battle, a battle
// with the soldier walking and firing. Each frame is a tick and a draw, as the desktop loop runs
// it; the counters give allocations and bytes per frame.
#include "bench/support/CountingAllocator.h"
#include "bench/support/WalkerCrowd.h"

#include "engine/scene/Director.h"
#include "tests/harness/GameHarness.h"
#include "game/player/RoleNode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void report(benchmark::State& state, const AllocCounter& counter) {
    double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(counter.allocations()) / frames;
    state.counters["bytes/frame"] = double(counter.bytes()) / frames;
}

void BM_AllocSkeletons(benchmark::State& state) {
    benchwalker::Crowd crowd(int(state.range(0)));
    eng::DrawList list;
    eng::RenderState root;
    auto frame = [&] {
        list.clear();
        for (auto& n : crowd.nodes) {
            n->update(1.0f / 60);
            n->visit(list, root);
        }
        eng::AutoreleasePool::get().drain();
    };
    for (int i = 0; i < 120; ++i) frame();  // every buffer at its working size
    AllocCounter counter;
    for (auto _ : state) frame();
    counter.stop();
    report(state, counter);
}
BENCHMARK(BM_AllocSkeletons)->Arg(200)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Level 1 started as `--level 1` does, through the test harness (fresh process state and save
// folder, as every test gets), with the given keys held.
struct Battle {
    harness::GameHarness game;
    eng::DrawList list;
    bool ok = false;

    explicit Battle(std::initializer_list<const char*> held) {
        game::LaunchOptions options;
        options.level = 1;
        ok = game.boot(options);
        for (int i = 0; i < 60; ++i) frame();  // the loading bar fills, the battle starts
        ok = ok && game.sceneName() == "InScene";
        for (const char* key : held) eng::Director::get().postKey(key, true);
        for (int i = 0; i < 240; ++i) frame();  // walking, firing, every buffer at its working size
    }
    void frame() {
        eng::Director& d = eng::Director::get();
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    }
};

void runBattle(benchmark::State& state, std::initializer_list<const char*> held) {
    Battle battle(held);
    if (!battle.ok) {
        state.SkipWithError("the battle did not start");
        return;
    }
    int shotsBefore = game::RoleNode::shotsFired;
    AllocCounter counter;
    for (auto _ : state) battle.frame();
    counter.stop();
    report(state, counter);
    state.counters["shots"] = double(game::RoleNode::shotsFired - shotsBefore);
    state.counters["draws"] = double(battle.list.size());
}

void BM_AllocIdleBattle(benchmark::State& state) { runBattle(state, {}); }
void BM_AllocWalkFireBattle(benchmark::State& state) { runBattle(state, {"right", "j"}); }
BENCHMARK(BM_AllocIdleBattle)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllocWalkFireBattle)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
