// Start-up's table load (every field InitGame reads, from the shipped data files), with the parse
// cache as the game runs it against parsing the whole file again for each field read.
#include "engine/scene/Director.h"
#include "game/data/InitGame.h"
#include "game/data/XmlCache.h"
#include "game/data/XmlLookup.h"

#include <benchmark/benchmark.h>

namespace {

void useShippedContent() { eng::Director::get().resources().setRoot(ZOMBIE_SOURCE_DIR "/content"); }

// One start: the cache begins empty, so each file is parsed once.
void BM_TableLoadWithCache(benchmark::State& state) {
    useShippedContent();
    game::XmlCache& cache = game::XmlCache::get();
    cache.setEnabled(true);
    game::loadGameTables();  // warm-up: file system caches, first allocations
    for (auto _ : state) {
        cache.clear();
        cache.resetParseCount();
        game::loadGameTables();
    }
    state.counters["parses"] = cache.parses();
}

void BM_TableLoadFreshEachField(benchmark::State& state) {
    useShippedContent();
    game::XmlCache& cache = game::XmlCache::get();
    cache.setEnabled(false);
    game::loadGameTables();
    for (auto _ : state) {
        cache.resetParseCount();
        game::loadGameTables();
    }
    state.counters["parses"] = cache.parses();
    cache.setEnabled(true);
}

BENCHMARK(BM_TableLoadWithCache)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TableLoadFreshEachField)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

namespace {

// One field of a small table (a drop group, under 1 KB) and of the largest (the guns), read the
// first time (parsed) and again (from the cache), as the tables and the screens read them.
const char* const kTables[] = {"dj_10.xml", "gunData.xml"};

void BM_TableFirstRead(benchmark::State& state) {
    useShippedContent();
    game::XmlCache& cache = game::XmlCache::get();
    cache.setEnabled(true);
    const char* file = kTables[state.range(0)];
    for (auto _ : state) {
        cache.clear();
        benchmark::DoNotOptimize(game::getXml_float(file, 1, "id"));
    }
    state.SetLabel(file);
}

void BM_TableCachedRead(benchmark::State& state) {
    useShippedContent();
    game::XmlCache& cache = game::XmlCache::get();
    cache.setEnabled(true);
    const char* file = kTables[state.range(0)];
    game::getXml_float(file, 1, "id");
    for (auto _ : state) benchmark::DoNotOptimize(game::getXml_float(file, 1, "id"));
    state.SetLabel(file);
}

BENCHMARK(BM_TableFirstRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableCachedRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
