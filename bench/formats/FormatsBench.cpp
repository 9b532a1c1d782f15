#include "engine/core/Random.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tmx/TMXMapInfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace eng;

namespace {

// A smoky emitter at its full load: 200 particles living 1 s, drifting up and spreading.
ParticleConfig smoke() {
    ParticleConfig c;
    c.maxParticles = 200;
    c.life = 1.0f;
    c.lifeVar = 0.2f;
    c.angle = 90;
    c.angleVar = 30;
    c.speed = 80;
    c.speedVar = 20;
    c.gravity = {0, -20};
    c.tangentialAccel = 5;
    c.startSize = 24;
    c.startSizeVar = 8;
    c.endSize = 60;
    c.startColorVar = {0.1f, 0.1f, 0.1f, 0};
    c.endColor = {0.3f, 0.3f, 0.3f, 0};
    c.startSpinVar = 90;
    c.endSpin = 180;
    return c;
}

} // namespace

// A particle storm: `emitters` full emitters ticked and drawn as the game loop does.
static void BM_ParticleStorm(benchmark::State& state) {
    Director& d = Director::get();
    d.reset();
    gameRandom().seed48(1);
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        ParticleSystem* ps = ParticleSystem::createWithConfig(smoke());
        ps->setPosition(float(40 + i * 20 % 800), 100);
        ps->setPositionType(i % 2 ? ParticleSystem::PositionType::Free : ParticleSystem::PositionType::Grouped);
        scene->addChild(ps);
    }
    for (int warm = 0; warm < 90; ++warm) d.tick();  // until every emitter is full
    DrawList list;
    for (auto _ : state) {
        d.tick();
        list.clear();
        d.draw(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["particles drawn"] = double(list.size());
    d.reset();
}
BENCHMARK(BM_ParticleStorm)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// Reading a shipped level map, as every screen change re-reads it.
static void BM_LoadLevelMap(benchmark::State& state) {
    const std::string map = std::string(ZOMBIE_SOURCE_DIR) + "/content/tile/map1.tmx";
    for (auto _ : state) {
        TMXMapInfo info;
        std::string error;
        if (!info.loadFile(map, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(info.objectGroups().size());
    }
}
BENCHMARK(BM_LoadLevelMap)->Unit(benchmark::kMicrosecond);

// Reading the game's largest sprite sheet (135 frames), as the first screen that shows it does.
static void BM_ReadSpriteSheet(benchmark::State& state) {
    const std::string sheet = std::string(ZOMBIE_SOURCE_DIR) + "/content/inFram_eff.plist";
    for (auto _ : state) {
        SpriteSheetInfo info;
        std::string error;
        if (!readSpriteSheet(sheet, info, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(info.frames.size());
    }
}
BENCHMARK(BM_ReadSpriteSheet)->Unit(benchmark::kMicrosecond);

// One whole progress save: about as many keys as the game writes, in one durable transaction.
static void BM_SaveProgress(benchmark::State& state) {
    char pattern[] = "/tmp/kvbench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        KeyValueStore store;
        store.open(pattern);
        int round = 0;
        for (auto _ : state) {
            ++round;
            bool ok = store.transaction([&] {
                for (int k = 0; k < 130; ++k)
                    if (!store.setInteger("key" + std::to_string(k), round + k)) return false;
                return true;
            });
            benchmark::DoNotOptimize(ok);
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMillisecond);
