// The hub as a player meets it after each battle: the scene built (three pages, the top bar, the
// house's soldier) and its first frame drawn, with the texture cache emptied as the scene before it
// leaves it. And a steady frame of the house standing idle. Warm-up excluded.
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "game/app/GameOpenInit.h"
#include "game/app/SceneFlow.h"
#include "game/data/GameProgress.h"
#include "game/menu/OutScene.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

bool bootPastTheTutorial(harness::GameHarness& game) {
    if (!game.boot()) return false;
    game::s_FirstHelp = 1;  // the first visit's intro would lie over the house
    game::b_EveryAuto = false;  // and the day's reward: the house alone
    game::GameOpenInit();
    return true;
}

void BM_BuildHub(benchmark::State& state) {
    harness::GameHarness game;
    if (!bootPastTheTutorial(game)) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& d = eng::Director::get();
    eng::DrawList list;
    auto arrive = [&] {
        d.textureCache().removeAll();  // what the battle leaves behind it
        game::switchScene(game::OutScene::create());
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    };
    for (int i = 0; i < 3; ++i) arrive();
    for (auto _ : state) arrive();
    state.counters["draws"] = double(list.size());
}
BENCHMARK(BM_BuildHub)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HouseFrame(benchmark::State& state) {
    harness::GameHarness game;
    if (!bootPastTheTutorial(game)) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& d = eng::Director::get();
    game::switchScene(game::OutScene::create());
    eng::DrawList list;
    auto frame = [&] {
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    state.counters["draws"] = double(list.size());
}
BENCHMARK(BM_HouseFrame)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
