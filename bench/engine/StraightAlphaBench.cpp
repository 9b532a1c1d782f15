#include "engine/render/StraightAlpha.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

// What a premultiplied 2048 x 1024 atlas page costs once, when it is decoded: a skeleton's soft
// shapes on a third of the page, the rest clear (the clear pixels beside a shape take its colour).
static void BM_StraightenAtlasPage(benchmark::State& state) {
    constexpr int w = 2048, h = 1024;
    std::vector<std::uint32_t> page(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x % 128 - 64, dy = y % 128 - 64, d = dx * dx + dy * dy;
            const std::uint32_t a = d < 1600 ? 255 : d < 2400 ? std::uint32_t(255 - (d - 1600) * 255 / 800) : 0;
            page[std::size_t(y) * w + x] = (a << 24) | ((a * (x & 255) / 255) << 16) | ((a * (y & 255) / 255) << 8) | (a / 2);
        }
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
        state.PauseTiming();
        pixels = page;
        state.ResumeTiming();
        eng::straightenAlpha(pixels.data(), w, h, w);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["Mpixels"] = double(w) * h / 1e6;
}
BENCHMARK(BM_StraightenAtlasPage)->Unit(benchmark::kMillisecond);
