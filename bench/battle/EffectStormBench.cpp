// An effect storm: level 1 with a steady rain of blasts, gore, blood, debris and shells around the
// soldier, each frame updated and drawn as the game runs it, so hundreds of effects are alive at
// once. The argument is how many pieces are thrown each frame. Warm-up excluded.
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "game/app/GamePause.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

using game::EffectNode;

struct Piece {
    int kind;
    const char* frame;
    int integer;  // ground offset below the throw, or the splash variant
};
const Piece kPieces[] = {
    {EffectNode::kGore, "zoom_r_7.png", -60},     {EffectNode::kGore, "zoom_r_2.png", -60},
    {EffectNode::kBloodSpurt, "tx_xue_0.png", -40}, {EffectNode::kDebris, "wood1.png", -50},
    {EffectNode::kShell, "danke_0.png", -70},     {EffectNode::kChunk, "stone2.png", -30},
    {EffectNode::kTumblingChunk, "npc_tong_1.png", -30},
};

void BM_EffectStorm(benchmark::State& state) {
    harness::GameHarness game;
    game::LaunchOptions options;
    options.level = 1;
    if (!game.boot(options)) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& d = eng::Director::get();
    eng::DrawList list;
    int frames = 0;
    auto frame = [&] {
        game::CGameLayer* world = game::CGameLayer::current();
        if (world && frames > 100) {
            eng::Node* node = world->worldNode();
            for (int i = 0; i < state.range(0); ++i) {
                const Piece& p = kPieces[std::size_t(i) % std::size(kPieces)];
                eng::Vec2 at{eng::randRange(250, 800), eng::randRange(100, 200)};
                int integer = p.integer < 0 ? int(at.y) + p.integer : p.integer;
                if (EffectNode* e = EffectNode::creatEffectSprite(p.kind, p.frame, at, i % 2 ? 1.0f : -1.0f, integer))
                    node->addChild(e, 5000);
            }
            if (frames % 30 == 0)
                if (EffectNode* e = EffectNode::creatEffectSprite(EffectNode::kBlast, game::names::kFrameBlast,
                                                                  {600, 100}, 1, 0))
                    node->addChild(e, 9000);
        }
        ++frames;
        d.tick(eng::Director::kFrameInterval);
        list.clear();
        d.draw(list);
    };
    for (int i = 0; i < 60; ++i) frame();  // the loading bar fills, the battle starts
    for (int i = 0; i < 40; ++i) {
        frame();
        if (game::GAME_PAUSE && game.findWidget("Button_Talk")) game.tap("Button_Talk");
    }
    for (int i = 0; i < 300; ++i) frame();  // the storm reaches its steady state
    for (auto _ : state) frame();
    state.counters["effects"] = EffectNode::alive();
    state.counters["draws"] = double(list.size());
}
BENCHMARK(BM_EffectStorm)->Arg(2)->Arg(8)->Arg(20)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
