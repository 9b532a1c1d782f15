// Heap allocations per frame in steady state: a crowd of skeletons, an idle battle, a battle
// with the soldier walking and firing. Each frame is a tick and a draw, as the desktop loop runs
// it; the counters give allocations and bytes per frame.
#include "bench/support/CountingAllocator.h"
#include "bench/support/WalkerCrowd.h"

#include "engine/render/DrawRuns.h"
#include "engine/scene/Director.h"
#include "tests/harness/GameHarness.h"
#include "game/app/GamePause.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/SpawnOrders.h"
#include "game/player/Bullet.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
// folder, as every test gets), its opening talk read through, with the given keys held.
struct Battle {
    harness::GameHarness game;
    eng::DrawList list;
    eng::DrawRuns runs;
    bool ok = false;

    explicit Battle(std::initializer_list<const char*> held) {
        game::LaunchOptions options;
        options.level = 1;
        ok = game.boot(options);
        for (int i = 0; i < 60; ++i) frame();  // the loading bar fills, the battle starts
        ok = ok && game.sceneName() == "InScene";
        for (int line = 0; ok && line < 100 && talkShown(); ++line) {
            game.tap("Button_Talk");
            for (int i = 0; i < 30; ++i) frame();
        }
        ok = ok && !talkShown() && game::GAME_PAUSE == 0;
        for (const char* key : held) eng::Director::get().postKey(key, true);
        for (int i = 0; i < 240; ++i) frame();  // walking, firing, every buffer at its working size
    }
    bool talkShown() const {
        for (const auto& child : game.scene()->children())
            if (dynamic_cast<game::TalkLayer*>(child.get())) return true;
        return false;
    }
    void frame() {
        eng::Director& d = eng::Director::get();
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    }
    // The draws a renderer that batches makes of the frame: runs of one texture and blend, with
    // quads moved past what they do not overlap (what the desktop renderer draws).
    int batches() {
        runs.build(list, eng::Director::kDesignSize);
        return int(runs.runs().size());
    }
    // Consecutive quads of one texture and blend: the draws without moving anything.
    int listRuns() const {
        int runs = 0;
        const eng::DrawCommand* last = nullptr;
        for (const eng::DrawCommand& c : list.commands()) {
            if (!last || c.texture != last->texture || c.blend != last->blend) ++runs;
            last = &c;
        }
        return runs;
    }
    // Pictures the frame draws from: what packing them into shared pages would bring together.
    int textures() const {
        std::vector<const eng::Texture*> seen;
        for (const eng::DrawCommand& c : list.commands())
            if (std::find(seen.begin(), seen.end(), c.texture) == seen.end()) seen.push_back(c.texture);
        return int(seen.size());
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
    state.counters["quads"] = double(battle.list.size());
    state.counters["batches"] = battle.batches();
}

void BM_AllocIdleBattle(benchmark::State& state) { runBattle(state, {}); }
void BM_AllocWalkFireBattle(benchmark::State& state) { runBattle(state, {"right", "j"}); }
BENCHMARK(BM_AllocIdleBattle)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllocWalkFireBattle)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// A crowded battle, held at its size every frame: 60 awake enemies of five kinds running their
// behaviours (too tough to die, so the crowd stays), 200 player bullets in flight, 1500 effects
// (cartridges and blood stains on the ground), 30 props. The soldier stands firing and takes no
// harm. Each frame is timed alone: p50 and p99 of the frame, with its allocations and draws,
// once the crowd has fought twenty seconds.
struct Crowded : Battle {
    static constexpr int kProps = 30;
    static constexpr int kSettleFrames = 1200;
    int kEnemies = 60, kBullets = 200, kEffects = 1500;
    unsigned seed = 1;

    Crowded(int enemies = 60, int bullets = 200, int effects = 1500)
        : Battle({"j"}), kEnemies(enemies), kBullets(bullets), kEffects(effects) {
        if (!ok) return;
        game::CGameLayer* w = game::CGameLayer::current();
        game::RoleNode* soldier = game::CGameLayer::currentPlayer();
        ok = w && soldier;
        if (!ok) return;
        eng::Vec2 at = soldier->skeletonPosition();
        for (int i = int(w->props.size()); i < kProps; ++i) {
            game::PropNode* prop =
                game::PropNode::creatPropSprite(1 + i % 4, 1000000, {at.x + 120.0f + 40.0f * float(i), 60.0f + float(i % 5) * 50}, 1.0f);
            if (!prop) continue;
            w->worldNode()->addChild(prop);
            w->props.push_back(prop);
        }
        topUp();
        // The crowd closes in and settles: every enemy has bitten, spat and breathed, every list
        // and pool is at its working size. What is measured after is the steady fight.
        for (int i = 0; i < kSettleFrames; ++i) {
            topUp();
            frame();
        }
    }
    float next(float lo, float hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * float((seed >> 8) & 0xffff) / 65535.0f;
    }
    // Puts back what left since the last frame, so every frame draws the same crowd.
    void topUp() {
        game::CGameLayer* w = game::CGameLayer::current();
        game::RoleNode* soldier = game::CGameLayer::currentPlayer();
        if (!w || !soldier) return;
        soldier->invulFrames = 2;
        int alive = 0;
        for (auto& e : w->enemies)
            if (e && e->deathFrames == 0) {
                e->hp = 1e9f;
                ++alive;
            }
        static const int kinds[] = {0, 2, 3, 5, 9};
        for (int i = alive; i < kEnemies; ++i)
            game::placeSpawnOrders({{kinds[i % 5], 1}});
        eng::Vec2 at = soldier->skeletonPosition();
        for (int i = int(w->bullets.size()); i < kBullets; ++i) {
            game::Bullet* b = game::Bullet::createBullData(1, 0, 0, 1, 900, 60);
            if (!b) break;
            // High over the street and fired from far above it: in flight, striking nothing.
            b->setPosition(at.x + next(0, 700), next(380, 470));
            b->origin = {at.x, 5000};
            w->worldNode()->addChild(b);
            w->bullets.push_back(b);
        }
        for (int i = game::EffectNode::alive(); i < kEffects; ++i) {
            bool shell = i % 2 == 0;
            eng::Vec2 p{at.x + next(-300, 700), next(0, 300)};
            game::EffectNode* e = shell ? game::EffectNode::creatEffectSprite(game::EffectNode::kShell, "danke_0.png", p, 1, int(p.y))
                                        : game::EffectNode::creatEffectSprite(game::EffectNode::kBloodSplash, "eff_xue_1.png", p, 1,
                                                                              game::EffectNode::kSplashPool);
            if (!e) break;
            w->worldNode()->addChild(e, int((480 - p.y) * 10));
        }
    }
};

// Times a crowded battle's frames one by one, the tick alone and the tick with the draw list
// (what a renderer is handed), and counts the tick's and draw's allocations.
struct CrowdTimes {
    std::vector<double> tickMs, frameMs;
    static double at(std::vector<double>& v, int percent) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * std::size_t(percent) / 100)];
    }
};

// ZOMBIE_FRAME_LOG=FILE appends a line a timed frame, as a headless run writes them: the frame's
// number, the tick's microseconds and the frame's heap allocations, then the tick and draw list's
// microseconds and the bullets and effects left after it; each benchmark's frames follow a line
// "# <its name>". What the p99 frames do that the others do not shows there.
std::FILE* frameLog(const std::string& benchmark) {
    static std::FILE* log = [] {
        const char* path = std::getenv("ZOMBIE_FRAME_LOG");
        std::FILE* f = path ? std::fopen(path, "a") : nullptr;
        if (path && !f) std::fprintf(stderr, "alloc_bench: cannot write the frame log %s\n", path);
        return f;
    }();
    if (log) std::fprintf(log, "# %s\n", benchmark.c_str());
    return log;
}

void runCrowd(benchmark::State& state, Crowded& battle, const std::string& name) {
    if (!battle.ok) {
        state.SkipWithError("the battle did not start");
        return;
    }
    CrowdTimes times;
    AllocCounter counter;
    counter.stop();
    eng::Director& d = eng::Director::get();
    std::FILE* log = frameLog(name);
    for (auto _ : state) {
        battle.topUp();  // outside the timed frame: the crowd is the scene, not the work
        std::size_t allocationsBefore = benchalloc::allocations;
        counter.start();
        auto start = std::chrono::steady_clock::now();
        d.tick(eng::Director::kFrameInterval);
        auto ticked = std::chrono::steady_clock::now();
        battle.list.clear();
        d.draw(battle.list);
        auto drawn = std::chrono::steady_clock::now();
        counter.stop();
        times.tickMs.push_back(std::chrono::duration<double, std::milli>(ticked - start).count());
        times.frameMs.push_back(std::chrono::duration<double, std::milli>(drawn - start).count());
        if (log) {
            game::CGameLayer* w = game::CGameLayer::current();
            std::fprintf(log, "%zu %.1f %zu %.1f %zu %d\n", times.tickMs.size(), times.tickMs.back() * 1000,
                         benchalloc::allocations - allocationsBefore, times.frameMs.back() * 1000,
                         w ? w->bullets.size() : 0, game::EffectNode::alive());
        }
    }
    if (log) std::fflush(log);
    report(state, counter);
    state.counters["tick_p50_ms"] = CrowdTimes::at(times.tickMs, 50);
    state.counters["tick_p99_ms"] = CrowdTimes::at(times.tickMs, 99);
    state.counters["p50_ms"] = CrowdTimes::at(times.frameMs, 50);
    state.counters["p99_ms"] = CrowdTimes::at(times.frameMs, 99);
    state.counters["quads"] = double(battle.list.size());
    game::CGameLayer* w = game::CGameLayer::current();
    state.counters["enemies"] = w ? double(w->enemies.size()) : 0;
    state.counters["bullets"] = w ? double(w->bullets.size()) : 0;
    state.counters["effects"] = game::EffectNode::alive();
}

void BM_CrowdedBattle(benchmark::State& state) {
    Crowded battle;
    runCrowd(state, battle, "BM_CrowdedBattle");
    if (!battle.ok) return;
    state.counters["batches"] = battle.batches();
    state.counters["list_runs"] = battle.listRuns();
    state.counters["textures"] = battle.textures();
}
BENCHMARK(BM_CrowdedBattle)->Iterations(600)->Unit(benchmark::kMillisecond);

// The crowd grown one kind of thing at a time (enemies, bullets, effects): cost per thing should
// stay the same as the crowd grows.
void BM_CrowdScale(benchmark::State& state) {
    Crowded battle(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    runCrowd(state, battle,
             "BM_CrowdScale/enemies:" + std::to_string(state.range(0)) + "/bullets:" + std::to_string(state.range(1)) +
                 "/effects:" + std::to_string(state.range(2)));
}
BENCHMARK(BM_CrowdScale)
    ->ArgNames({"enemies", "bullets", "effects"})
    ->Args({10, 0, 0})->Args({300, 0, 0})
    ->Args({0, 200, 0})->Args({0, 1000, 0})
    ->Args({0, 0, 500})->Args({0, 0, 6000})
    ->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
