#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "frontends/desktop/QuadBatcher.h"
#include "frontends/desktop/SdlRenderer.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSprites = 2000;
constexpr int kSheetSize = 512;   // a sheet of 64 x 64 cells, as the game's sprite sheets are laid out
constexpr int kCell = 64;

// A sheet picture written to a temporary file, as the renderer loads pictures from files.
std::string sheetFile(const std::string& name) {
    std::string path = "/tmp/desktop_bench_" + name + ".png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSheetSize, kSheetSize, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSheetSize; ++y)
        for (int x = 0; x < kSheetSize; ++x) {
            Uint8 a = ((x % kCell) - 32) * ((x % kCell) - 32) + ((y % kCell) - 32) * ((y % kCell) - 32) < 900 ? 255 : 0;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                (Uint32(a) << 24) | (Uint32(x / 2) << 16) | (Uint32(y / 2) << 8) | 0x80u;
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// Sprites scattered over the screen, each a tinted cell of the sheet, upright or `turned` a little;
// every `effectEvery`-th one an additive flash from a second picture (0: none), the worst case for
// batching.
eng::DrawList sceneOfSprites(const eng::Texture* sheet, const eng::Texture* effects, int effectEvery, bool turned) {
    eng::DrawList list;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const int cells = kSheetSize / kCell;
    for (int i = 0; i < kSprites; ++i) {
        bool effect = effectEvery > 0 && i % effectEvery == 0;
        eng::DrawCommand c;
        c.texture = effect ? effects : sheet;
        c.blend = effect ? eng::BlendMode::Additive : eng::BlendMode::Normal;
        float x = float(next(854)), y = float(next(480)), w = 48, h = 48, lean = turned ? float(next(16)) - 8 : 0;
        float u0 = float(next(cells)) / cells, v0 = float(next(cells)) / cells, du = 1.0f / cells;
        eng::Color4B tint{255, std::uint8_t(128 + next(128)), 255, 255};
        c.quad[0] = {x, y, u0, v0 + du, tint};
        c.quad[1] = {x + w, y + lean, u0 + du, v0 + du, tint};
        c.quad[2] = {x + w - lean, y + h + lean, u0 + du, v0, tint};
        c.quad[3] = {x - lean, y + h, u0, v0, tint};
        list.add(c);
    }
    return list;
}

// One frame of 2000 sprites drawn on the software renderer at the design size: draw calls and time.
void BM_RenderSprites(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage(sheetFile("sheet"));
        eng::RefPtr<eng::Texture> effects = eng::Texture::createImage(sheetFile("effects"));
        desktop::SdlRenderer renderer(sdl, nullptr);
        eng::DrawList list =
            sceneOfSprites(sheet.get(), state.range(0) ? effects.get() : nullptr, int(state.range(0)), state.range(1) != 0);
        renderer.render(list);  // warm-up: the sheet is loaded here, not in the timed frames
        for (auto _ : state) {
            renderer.render(list);
            SDL_RenderFlush(sdl);
        }
        state.counters["draw_calls"] = renderer.drawCalls();
        state.counters["sprites"] = kSprites;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
// {additive effect every Nth sprite (0: all from one sheet), turned}. SDL's software renderer copies
// upright quads as rectangles and rasterises turned ones as triangles; both blend every pixel on
// the CPU, so these times are the no-GPU fallback's, not a window's.
BENCHMARK(BM_RenderSprites)
    ->ArgNames({"effect_every", "turned"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond);

// Building the vertices alone, the part of the frame that is ours rather than SDL's rasteriser.
void BM_BatchSprites(benchmark::State& state) {
    eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage(sheetFile("sheet"));
    eng::DrawList list = sceneOfSprites(sheet.get(), nullptr, 0, true);
    desktop::QuadBatcher batcher;
    desktop::ScreenMapping mapping(eng::Director::kDesignSize, {1708, 960});
    for (auto _ : state) {
        batcher.build(list, mapping);
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    state.counters["batches"] = double(batcher.batches().size());
}
BENCHMARK(BM_BatchSprites)->Unit(benchmark::kMicrosecond);

// The same with every tenth sprite an additive flash from a second picture: two textures and blends
// interleaved, so every quad is judged against what was drawn since its run's start.
void BM_BatchMixedSprites(benchmark::State& state) {
    eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage(sheetFile("sheet"));
    eng::RefPtr<eng::Texture> effects = eng::Texture::createImage(sheetFile("effects"));
    eng::DrawList list = sceneOfSprites(sheet.get(), effects.get(), 10, true);
    desktop::QuadBatcher batcher;
    desktop::ScreenMapping mapping(eng::Director::kDesignSize, {1708, 960});
    for (auto _ : state) {
        batcher.build(list, mapping);
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    state.counters["batches"] = double(batcher.batches().size());
}
BENCHMARK(BM_BatchMixedSprites)->Unit(benchmark::kMicrosecond);

} // namespace
