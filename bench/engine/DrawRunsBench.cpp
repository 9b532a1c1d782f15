#include "engine/core/RefPtr.h"
#include "engine/render/DrawRuns.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Stand-ins for pictures, each batched as itself (shared pages off).
std::vector<RefPtr<Texture>> pictures(int count) {
    std::vector<RefPtr<Texture>> made;
    for (int i = 0; i < count; ++i) made.push_back(Texture::createText(std::to_string(i), TextStyle{}, {10, 10}));
    return made;
}

void add(DrawList& list, const Texture* texture, BlendMode blend, float x, float y, float w, float h, float lean) {
    DrawCommand c;
    c.texture = texture;
    c.blend = blend;
    c.quad[0] = {x, y, 0, 1, {255, 255, 255, 255}};
    c.quad[1] = {x + w, y + lean, 1, 1, {255, 255, 255, 255}};
    c.quad[2] = {x + w - lean, y + h + lean, 1, 0, {255, 255, 255, 255}};
    c.quad[3] = {x - lean, y + h, 0, 0, {255, 255, 255, 255}};
    list.add(c);
}

} // namespace

// Sorting a frame into runs alone, the part of the batcher that decides what may move. 2000
// sprites of 48 points scattered over the screen: all of one picture (arg 0), or every tenth an
// additive flash of a second (arg 10), where every quad is judged against what came since its run.
static void BM_DrawRunsScattered(benchmark::State& state) {
    std::vector<RefPtr<Texture>> p = pictures(2);
    const int every = int(state.range(0));
    DrawList list;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 2000; ++i) {
        bool flash = every > 0 && i % every == 0;
        float x = float(next(854)), y = float(next(480)), lean = float(next(16)) - 8;
        add(list, p[flash ? 1 : 0].get(), flash ? BlendMode::Additive : BlendMode::Normal, x, y, 48, 48, lean);
    }
    DrawRuns runs;
    for (auto _ : state) {
        runs.build(list, Director::kDesignSize, false);
        benchmark::DoNotOptimize(runs.order().data());
    }
    state.counters["runs"] = double(runs.runs().size());
}
BENCHMARK(BM_DrawRunsScattered)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// Sixty figures of twenty parts each, the parts small and close together around the figure's
// place, from one page, with an additive muzzle flash and a hit spark of their own after every
// figure: what a crowded battle's frame is made of.
static void BM_DrawRunsCrowd(benchmark::State& state) {
    std::vector<RefPtr<Texture>> p = pictures(3);
    DrawList list;
    unsigned seed = 777;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int figure = 0; figure < 60; ++figure) {
        float cx = float(next(800)), cy = float(next(300));
        for (int part = 0; part < 20; ++part)
            add(list, p[0].get(), BlendMode::Normal, cx + float(next(60)), cy + float(next(120)), float(8 + next(24)),
                float(8 + next(24)), float(next(9)) - 4);
        add(list, p[1].get(), BlendMode::Additive, cx + 70, cy + 60, 30, 20, 0);
        add(list, p[2].get(), BlendMode::Normal, cx + float(next(60)), cy + float(next(120)), 16, 16, 0);
    }
    DrawRuns runs;
    for (auto _ : state) {
        runs.build(list, Director::kDesignSize, false);
        benchmark::DoNotOptimize(runs.order().data());
    }
    state.counters["runs"] = double(runs.runs().size());
    state.counters["quads"] = double(list.size());
}
BENCHMARK(BM_DrawRunsCrowd)->Unit(benchmark::kMicrosecond);
