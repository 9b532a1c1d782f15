#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <gtest/gtest.h>

// A software renderer over an offscreen surface, and content read from the tests' data folder.
class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(ZOMBIE_TEST_DATA);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        eng::Director::get().reset();
    }

    // The output pixel at design point (x, y), as 0xRRGGBB.
    Uint32 pixelAt(float x, float y) const {
        int px = int(x), py = int(480 - y);
        Uint32 argb = static_cast<const Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
        return argb & 0xFFFFFFu;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

// An axis-aligned quad over the design rectangle (x, y, w, h), texture corners in draw order.
inline eng::DrawCommand quad(const eng::Texture* texture, eng::BlendMode blend, float x, float y, float w, float h,
                             eng::Color4B color = {255, 255, 255, 255}) {
    eng::DrawCommand c;
    c.texture = texture;
    c.blend = blend;
    c.quad[0] = {x, y, 0, 1, color};
    c.quad[1] = {x + w, y, 1, 1, color};
    c.quad[2] = {x + w, y + h, 1, 0, color};
    c.quad[3] = {x, y + h, 0, 0, color};
    return c;
}
