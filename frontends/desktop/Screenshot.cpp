/*
 * Reads a renderer's finished pixels into a 32-bit surface and writes that out as a PNG. The
 * offscreen path first builds a software renderer over its own surface, draws the director's scene
 * into it, then hands that renderer to the same saving code. What it sets up is torn down in
 * reverse order of dependence.
 */
#include "frontends/desktop/Screenshot.h"

#include "engine/scene/Director.h"
#include "frontends/desktop/FontLibrary.h"
#include "frontends/desktop/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace desktop {

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        error = std::string("screenshot: the output has no size (") + SDL_GetError() + ")";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (!ok) error = std::string("screenshot: cannot read the frame (") + SDL_GetError() + ")";
    // The frame is opaque; a stray alpha below 255 must not make the PNG see-through.
    if (ok) {
        for (int y = 0; y < height; ++y) {
            // The pitch is in bytes and may exceed width * 4, so each row is found by byte offset
            // before it is read as pixels.
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            // Alpha is the top byte of ARGB8888: 0x80102030 becomes 0xFF102030, colour unchanged.
            for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
        }
    }
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "screenshot: cannot write " + path + " (" + IMG_GetError() + ")";
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool saveOffscreenScreenshot(const std::string& path, std::string& error) {
    const eng::Size design = eng::Director::kDesignSize;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, int(design.width), int(design.height), 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed surface leaves the renderer null too, so one check below covers both failures.
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        error = std::string("screenshot: no software renderer (") + SDL_GetError() + ")";
        if (target) SDL_FreeSurface(target);
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    bool ttf = TTF_Init() == 0;
    bool ok = false;
    {
        // This inner scope destroys the drawer before the renderer, since its destructor frees
        // textures belonging to that renderer, and drops the local hold on the fonts before
        // TTF_Quit. Missing fonts only cost the text; the picture is still saved.
        std::string fontError;
        std::shared_ptr<FontLibrary> fonts = ttf ? FontLibrary::open(fontError) : nullptr;
        if (!fonts) std::fprintf(stderr, "zombie: %s; the screenshot shows no text\n",
                                 ttf ? fontError.c_str() : TTF_GetError());
        SdlRenderer drawer(renderer, fonts);
        eng::DrawList list;
        eng::Director::get().draw(list);
        drawer.render(list);
        ok = saveRendererPng(renderer, path, error);
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (ttf) TTF_Quit();
    IMG_Quit();
    return ok;
}

} // namespace desktop
