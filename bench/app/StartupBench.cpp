// Start-up's table load (every field InitGame reads, from the shipped data files), with the parse
// cache as the game runs it against parsing the whole file again for each field read.
#include "engine/scene/Director.h"
#include "game/data/InitGame.h"
#include "game/data/XmlCache.h"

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
