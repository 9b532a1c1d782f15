// A crowded battle: level 1 with N enemies of every kind placed around the soldier (as --spawn
// places them), each frame updated and drawn as the game runs it. The soldier's health is topped
// up so the crowd stays at full strength; nobody fires, so nobody dies. Warm-up excluded.
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/SpawnOrders.h"
#include "game/player/RoleNode.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

// Every kind but the rats, which run off the screen at once.
constexpr int kMix[] = {0, 9, 5, 7, 10, 2, 4, 1, 6, 8};

void BM_CrowdedBattle(benchmark::State& state) {
    harness::GameHarness game;
    game::LaunchOptions options;
    options.level = 1;
    if (!game.boot(options)) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& d = eng::Director::get();
    eng::DrawList list;
    auto frame = [&] {
        if (game::RoleNode* s = game::CGameLayer::currentPlayer()) s->hp = 1000;
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    };
    for (int i = 0; i < 60; ++i) frame();  // the loading bar fills, the battle starts
    // Level 1 opens with a talk over the paused battle: a line per tap.
    for (int i = 0; i < 40; ++i) {
        frame();
        if (game::GAME_PAUSE && game.findWidget("Button_Talk")) game.tap("Button_Talk");
    }
    std::vector<game::SpawnOrder> orders;
    for (int i = 0; i < state.range(0); ++i) orders.push_back({kMix[i % std::size(kMix)], 1});
    int placed = game::placeSpawnOrders(orders);
    if (placed != state.range(0)) {
        state.SkipWithError("not every enemy could be placed");
        return;
    }
    for (int i = 0; i < 240; ++i) frame();  // they close in and fight
    for (auto _ : state) frame();
    game::CGameLayer* world = game::CGameLayer::current();
    int alive = 0;
    for (const auto& e : world->enemies)
        if (e && e->hp > 0) ++alive;
    state.counters["enemies"] = alive;
    state.counters["draws"] = double(list.size());
    if (game::GAME_PAUSE) state.SkipWithError("the battle was paused: nothing was measured");
}
BENCHMARK(BM_CrowdedBattle)->Arg(10)->Arg(40)->Arg(100)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
