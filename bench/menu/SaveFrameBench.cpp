// The frames in which the game saves, as the game thread lives them: a meal from the backpack, a
// purchase in the supply shop, the result screen of a won battle. Each iteration is the action and
// the frame it happens in; the time is what that frame's thread spends, saving included.
#include "engine/scene/Director.h"
#include "game/app/Global.h"
#include "game/battle/InScene.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/data/ProgressStore.h"
#include "game/player/HugDjLayer.h"
#include "game/player/LifeLayer.h"
#include "game/player/ResultLayer.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

bool bootIntoHub(harness::GameHarness& game) {
    if (!game.boot()) return false;
    game::s_FirstHelp = 1;
    game::b_EveryAuto = false;  // no daily reward over the house
    if (!game.tap("menuStar")) return false;
    game.step(51);
    return game::Singleton<game::Global>::instance()->outScene != nullptr;
}

void tick() { eng::Director::get().tick(eng::Director::kFrameInterval); }

void BM_MealFrame(benchmark::State& state) {
    harness::GameHarness game;
    if (!bootIntoHub(game)) {
        state.SkipWithError("the game did not start");
        return;
    }
    game::HugDjLayer* backpack = game::HugDjLayer::create();
    game.scene()->addChild(backpack);
    game.step(30);
    int meal = 0;
    for (auto _ : state) {
        game::s_HargData[0] = 5;
        game::s_HargHp = ++meal % 800;  // so every meal changes what is saved
        backpack->eat(0);
        tick();
    }
    game::finishSaves();
}
BENCHMARK(BM_MealFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SupplyPurchaseFrame(benchmark::State& state) {
    harness::GameHarness game;
    if (!bootIntoHub(game)) {
        state.SkipWithError("the game did not start");
        return;
    }
    game::LifeLayer* shop = game::LifeLayer::create();
    game.scene()->addChild(shop);
    game.step(30);
    for (auto _ : state) {
        game::GameGod.value = 100;
        game::setBase(game::GameGod);
        shop->buy(1);  // a meat for 100 diamonds
        tick();
    }
    game::finishSaves();
}
BENCHMARK(BM_SupplyPurchaseFrame)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_VictoryResultFrame(benchmark::State& state) {
    harness::GameHarness game;
    game::LaunchOptions options;
    options.level = 1;
    if (!game.boot(options)) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.step(60);
    game::Global* g = game::Singleton<game::Global>::instance();
    if (!g->inScene) {
        state.SkipWithError("no battle");
        return;
    }
    for (auto _ : state) {
        game::s_LevelList[0] = 1;  // not cleared yet: the level pays
        game::ResultLayer* result = game::ResultLayer::createResul(game::ResultLayer::kVictory);
        g->inScene->addChild(result, 100);
        tick();
        state.PauseTiming();
        result->removeFromParent(true);
        tick();
        state.ResumeTiming();
    }
    game::finishSaves();
}
BENCHMARK(BM_VictoryResultFrame)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
