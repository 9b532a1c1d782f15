#include "DesktopTestSupport.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonJson.h"
#include "frontends/desktop/Screenshot.h"
#include "frontends/desktop/SdlRenderer.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using eng::BlendMode;

namespace {

// Records every geometry call before drawing it.
class CountingRenderer : public desktop::SdlRenderer {
public:
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;  // in index order, three per triangle
    };
    CountingRenderer(SDL_Renderer* sdl) : SdlRenderer(sdl, nullptr), sdl_(sdl) {}
    std::vector<Call> calls;

protected:
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override {
        Call call{texture, SDL_BLENDMODE_INVALID, {}};
        if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
        else SDL_GetRenderDrawBlendMode(sdl_, &call.blend);
        for (int i = 0; i < indexCount; ++i) {
            EXPECT_LT(indices[i], vertexCount);
            call.vertices.push_back(vertices[indices[i]]);
        }
        calls.push_back(call);
        SdlRenderer::drawGeometry(texture, vertices, vertexCount, indices, indexCount);
    }

private:
    SDL_Renderer* sdl_;
};

} // namespace

using SdlRendererTest = SoftwareRendererTest;

TEST_F(SdlRendererTest, ConsecutiveCommandsSharingTextureAndBlendAreOneCall) {
    eng::RefPtr<eng::Texture> a = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> b = eng::Texture::createImage("white.png");
    ASSERT_TRUE(a && b);

    struct Step {
        const eng::Texture* texture;
        BlendMode blend;
    };
    const Step steps[] = {{a.get(), BlendMode::Normal},  {a.get(), BlendMode::Normal}, {b.get(), BlendMode::Normal},
                          {b.get(), BlendMode::Additive}, {a.get(), BlendMode::Additive}, {nullptr, BlendMode::Normal},
                          {nullptr, BlendMode::Normal},   {nullptr, BlendMode::Additive}, {a.get(), BlendMode::Normal}};
    // Each quad overlaps the next, so depth keeps them all in list order.
    constexpr float w = 18, h = 26;
    eng::DrawList list;
    for (int i = 0; i < int(std::size(steps)); ++i)
        list.add(quad(steps[i].texture, steps[i].blend, float(10 * i), float(20 * i), w, h));

    CountingRenderer renderer(sdl);
    renderer.render(list);

    // Runs: a×2, b, b+, a+, solid×2, solid+, a.
    const int expectedQuads[] = {2, 1, 1, 1, 2, 1, 1};
    const SDL_BlendMode expectedBlend[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_ADD,
                                           SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,   SDL_BLENDMODE_BLEND};
    ASSERT_EQ(renderer.calls.size(), std::size(expectedQuads));
    EXPECT_EQ(renderer.drawCalls(), int(std::size(expectedQuads)));
    int command = 0;
    for (std::size_t c = 0; c < renderer.calls.size(); ++c) {
        const CountingRenderer::Call& call = renderer.calls[c];
        EXPECT_EQ(call.blend, expectedBlend[c]) << "call " << c;
        EXPECT_EQ(call.texture == nullptr, steps[command].texture == nullptr) << "call " << c;
        ASSERT_EQ(call.vertices.size(), std::size_t(expectedQuads[c] * 6)) << "call " << c;
        for (int q = 0; q < expectedQuads[c]; ++q, ++command) {
            // Triangles bottom-left, bottom-right, top-right and bottom-left, top-right, top-left,
            // with design y up turned into pixel rows down from the top.
            float x0 = float(10 * command), x1 = x0 + w;
            float top = 480 - float(20 * command) - h, bottom = 480 - float(20 * command);
            const float expected[6][2] = {{x0, bottom}, {x1, bottom}, {x1, top}, {x0, bottom}, {x1, top}, {x0, top}};
            for (int v = 0; v < 6; ++v) {
                EXPECT_FLOAT_EQ(call.vertices[q * 6 + v].position.x, expected[v][0]) << "command " << command;
                EXPECT_FLOAT_EQ(call.vertices[q * 6 + v].position.y, expected[v][1]) << "command " << command;
            }
        }
    }
}

TEST_F(SdlRendererTest, QuadsJoinAnEarlierCallOverWhatTheyDoNotTouch) {
    eng::RefPtr<eng::Texture> a = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> b = eng::Texture::createImage("white.png");
    ASSERT_TRUE(a && b);
    // a, b over it, a apart from both, a over b: the third joins the first call, the fourth stays last.
    eng::DrawList list;
    list.add(quad(a.get(), BlendMode::Normal, 0, 0, 100, 100));
    list.add(quad(b.get(), BlendMode::Normal, 50, 50, 100, 100));
    list.add(quad(a.get(), BlendMode::Normal, 500, 300, 50, 50));
    list.add(quad(a.get(), BlendMode::Normal, 120, 120, 50, 50));
    CountingRenderer renderer(sdl);
    renderer.render(list);
    ASSERT_EQ(renderer.calls.size(), 3u);
    ASSERT_EQ(renderer.calls[0].vertices.size(), 12u);
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[6].position.x, 500);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 6u);
    ASSERT_EQ(renderer.calls[2].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(renderer.calls[2].vertices[0].position.x, 120);
    EXPECT_EQ(renderer.calls[0].texture, renderer.calls[2].texture);
}

TEST_F(SdlRendererTest, PicturesOnASharedPageLookAsOnTheirOwnAndDrawInOneCall) {
    // The same two pictures on a page of their own each, and sharing a small page.
    const int savedW = eng::Texture::pageWidth(), savedH = eng::Texture::pageHeight();
    eng::Texture::setPageSize(0, 0);
    eng::RefPtr<eng::Texture> aloneA = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> aloneB = eng::Texture::createImage("white.png");
    eng::Texture::setPageSize(64, 64);
    eng::RefPtr<eng::Texture> sharedA = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> sharedB = eng::Texture::createImage("white.png");
    eng::Texture::setPageSize(savedW, savedH);
    ASSERT_TRUE(aloneA && aloneB && sharedA && sharedB);
    ASSERT_EQ(aloneA->page(), nullptr);
    ASSERT_TRUE(sharedA->page() && sharedA->page() == sharedB->page());

    // Blown up, tinted, overlapping one another in turn.
    auto scene = [](const eng::Texture* a, const eng::Texture* b) {
        eng::DrawList list;
        for (int i = 0; i < 6; ++i)
            list.add(quad(i % 2 ? b : a, BlendMode::Normal, float(60 * i), float(20 * i), 160, 160,
                          {255, std::uint8_t(255 - 30 * i), 255, std::uint8_t(255 - 20 * i)}));
        return list;
    };
    std::vector<Uint32> alone, shared;
    auto grab = [&](std::vector<Uint32>& out) {
        out.assign(static_cast<const Uint32*>(surface->pixels),
                   static_cast<const Uint32*>(surface->pixels) + surface->h * (surface->pitch / 4));
    };
    {
        CountingRenderer renderer(sdl);
        renderer.render(scene(aloneA.get(), aloneB.get()));
        EXPECT_EQ(renderer.drawCalls(), 6);
        grab(alone);
    }
    {
        CountingRenderer renderer(sdl);
        renderer.useSharedPages(true);
        renderer.render(scene(sharedA.get(), sharedB.get()));
        EXPECT_EQ(renderer.drawCalls(), 1);
        grab(shared);
    }
    ASSERT_EQ(alone.size(), shared.size());
    int differ = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) differ += alone[i] != shared[i];
    EXPECT_EQ(differ, 0) << "pixels drawn differently from the page";
    EXPECT_NE(pixelAt(100, 100), 0x000000u) << "something was drawn";
}

TEST_F(SdlRendererTest, TwoThousandSpritesFromOneSheetAreOneCall) {
    eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage("corners.png");
    eng::DrawList list;
    for (int i = 0; i < 2000; ++i) list.add(quad(sheet.get(), BlendMode::Normal, float(i % 800), float(i % 400), 16, 16));
    CountingRenderer renderer(sdl);
    renderer.render(list);
    EXPECT_EQ(renderer.drawCalls(), 1);
}

TEST_F(SdlRendererTest, AMissingPictureIsLeftOutAndTheRestIsDrawn) {
    eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage("corners.png");
    ASSERT_TRUE(sheet);
    // The file goes away after the engine read its size (content replaced under a running game).
    std::string copy = ::testing::TempDir() + "desktop_gone.png";
    {
        SDL_Surface* s = IMG_Load((std::string(ZOMBIE_TEST_DATA) + "/corners.png").c_str());
        ASSERT_NE(s, nullptr);
        IMG_SavePNG(s, copy.c_str());
        SDL_FreeSurface(s);
    }
    eng::RefPtr<eng::Texture> gone = eng::Texture::createImage(copy);
    ASSERT_TRUE(gone);
    std::remove(copy.c_str());

    eng::DrawList list;
    list.add(quad(gone.get(), BlendMode::Normal, 0, 0, 100, 100));
    list.add(quad(nullptr, BlendMode::Normal, 200, 0, 100, 100, {0, 0, 255, 255}));
    CountingRenderer renderer(sdl);
    renderer.render(list);
    renderer.render(list);  // said once, tried once
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_EQ(pixelAt(50, 50), 0x000000u);
    EXPECT_EQ(pixelAt(250, 50), 0x0000FFu);
}

TEST_F(SdlRendererTest, AKnownDrawListGivesTheExpectedPixels) {
    eng::RefPtr<eng::Texture> corners = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> white = eng::Texture::createImage("white.png");
    ASSERT_TRUE(corners && white);
    eng::DrawList list;
    list.add(quad(nullptr, BlendMode::Normal, 0, 0, 200, 200, {255, 0, 0, 255}));            // solid red
    list.add(quad(nullptr, BlendMode::Additive, 100, 100, 200, 200, {0, 255, 0, 255}));      // green added
    list.add(quad(nullptr, BlendMode::Normal, 400, 0, 100, 100, {0, 0, 255, 128}));          // half blue over black
    list.add(quad(white.get(), BlendMode::Normal, 600, 0, 100, 100, {0, 255, 255, 255}));    // tinted cyan
    list.add(quad(corners.get(), BlendMode::Normal, 600, 200, 200, 200));                     // four coloured quarters
    list.add(quad(white.get(), BlendMode::Additive, 700, 300, 100, 100, {0, 0, 255, 255}));  // added on white

    desktop::SdlRenderer renderer(sdl, nullptr);
    renderer.render(list);
    std::string path = ::testing::TempDir() + "desktop_shot.png";
    std::string error;
    ASSERT_TRUE(desktop::saveRendererPng(sdl, path, error)) << error;

    EXPECT_EQ(pixelAt(50, 50), 0xFF0000u);
    EXPECT_EQ(pixelAt(150, 150), 0xFFFF00u);  // red + green
    EXPECT_EQ(pixelAt(250, 250), 0x00FF00u);  // green alone on black
    EXPECT_NEAR(double(pixelAt(450, 50) & 0xFF), 128.0, 2.0);
    EXPECT_EQ(pixelAt(450, 50) & 0xFFFF00u, 0u);
    EXPECT_EQ(pixelAt(650, 50), 0x00FFFFu);
    // The picture's top row (red, green) is drawn at the top: design y up, image rows down.
    EXPECT_EQ(pixelAt(650, 350), 0xFF0000u);
    EXPECT_EQ(pixelAt(650, 250), 0x0000FFu);
    EXPECT_EQ(pixelAt(750, 250), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(750, 350), 0x00FFFFu);  // green + added blue
    EXPECT_EQ(pixelAt(850, 470), 0x000000u);

    // The file holds the same frame.
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    EXPECT_EQ(saved->w, 854);
    EXPECT_EQ(saved->h, 480);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 p = static_cast<const Uint32*>(argb->pixels)[(480 - 150) * (argb->pitch / 4) + 150];
    EXPECT_EQ(p, 0xFFFFFF00u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(saved);
    std::remove(path.c_str());
}

TEST_F(SdlRendererTest, QuadsReachingFarPastTheScreenAreCutToItAndThoseOffItAreLeftOut) {
    // A blast flash blown up fifteen times reaches thousands of pixels past the edges; SDL's
    // software rasteriser crashed on such triangles. Only the part on the screen is drawn.
    eng::RefPtr<eng::Texture> corners = eng::Texture::createImage("corners.png");
    ASSERT_TRUE(corners);
    eng::DrawList list;
    list.add(quad(corners.get(), BlendMode::Normal, -4000, -6000, 8000, 8000));  // its middle on screen
    list.add(quad(nullptr, BlendMode::Normal, 900, 0, 100, 100, {255, 0, 0, 255}));  // off the right edge
    CountingRenderer renderer(sdl);
    renderer.render(list);
    ASSERT_EQ(renderer.calls.size(), 1u) << "the quad off the screen makes no call";
    for (const SDL_Vertex& v : renderer.calls[0].vertices) {
        EXPECT_GE(v.position.x, -0.01f);
        EXPECT_LE(v.position.x, 854.01f);
        EXPECT_GE(v.position.y, -0.01f);
        EXPECT_LE(v.position.y, 480.01f);
    }
    // The picture's quarters meet at design (0, -2000), left of and far below the screen, which
    // therefore shows its top-right quarter, green, with the texture still mapped as before.
    EXPECT_EQ(pixelAt(427, 240), 0x00FF00u);
    EXPECT_EQ(pixelAt(5, 5), 0x00FF00u);
    EXPECT_EQ(pixelAt(850, 475), 0x00FF00u);
}

TEST_F(SdlRendererTest, PicturesTheGameHasMadeAreDecodedBeforeTheirFirstDraw) {
    CountingRenderer renderer(sdl);
    eng::RefPtr<eng::Texture> sheet = eng::Texture::createImage("corners.png");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(renderer.preload(0)) << "no time given: nothing decoded, something left";
    EXPECT_EQ(renderer.cachedTextures(), 0u);
    EXPECT_TRUE(renderer.preload(1000));
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "decoded before any frame drew it";

    // A picture made later is picked up by the next preload; the first is not decoded again.
    eng::RefPtr<eng::Texture> white = eng::Texture::createImage("white.png");
    ASSERT_TRUE(white);
    EXPECT_TRUE(renderer.preload(1000));
    EXPECT_EQ(renderer.cachedTextures(), 2u);

    // The engine's texture may go and come back (a scene clearing its cache): the decoded
    // picture is found by name, and draws.
    white.reset();
    eng::AutoreleasePool::get().drain();
    eng::RefPtr<eng::Texture> again = eng::Texture::createImage("white.png");
    EXPECT_TRUE(renderer.preload(1000));
    eng::DrawList list;
    list.add(quad(again.get(), BlendMode::Normal, 0, 0, 100, 100));
    renderer.render(list);
    EXPECT_EQ(renderer.cachedTextures(), 2u);
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_EQ(pixelAt(50, 50), 0xFFFFFFu);
}

TEST_F(SdlRendererTest, PicturesOnAPageAreDecodedIntoItBeforeTheirFirstDraw) {
    // A picture whose file goes after the preload: what draws was decoded then.
    std::string copy = ::testing::TempDir() + "desktop_paged_white.png";
    {
        SDL_Surface* s = IMG_Load((std::string(ZOMBIE_TEST_DATA) + "/white.png").c_str());
        ASSERT_NE(s, nullptr);
        IMG_SavePNG(s, copy.c_str());
        SDL_FreeSurface(s);
    }
    const int savedW = eng::Texture::pageWidth(), savedH = eng::Texture::pageHeight();
    eng::Texture::setPageSize(64, 64);
    eng::RefPtr<eng::Texture> white = eng::Texture::createImage(copy);
    eng::Texture::setPageSize(savedW, savedH);
    ASSERT_TRUE(white && white->page());
    CountingRenderer renderer(sdl);
    renderer.useSharedPages(true);
    EXPECT_FALSE(renderer.preload(0)) << "no time given: handed to the decoders, nothing on the page yet";
    renderer.preloadAll();
    EXPECT_TRUE(renderer.preload(0)) << "nothing left";
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "the page";
    std::remove(copy.c_str());
    eng::DrawList list;
    list.add(quad(white.get(), BlendMode::Normal, 0, 0, 100, 100));
    renderer.render(list);
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_EQ(pixelAt(50, 50), 0xFFFFFFu);
    EXPECT_EQ(renderer.lateDecodes(), 0) << "the frame waited for nothing";
}

TEST_F(SdlRendererTest, APictureDrawnBeforeItsDecodingEndsIsPutOnItsPageFirst) {
    // Handed to the decoders by a preload with no time to put anything on the page, or made in
    // the very frame that draws it: either way the frame draws the picture, not the page's
    // undefined pixels, and only those it draws are waited for.
    const int savedW = eng::Texture::pageWidth(), savedH = eng::Texture::pageHeight();
    eng::Texture::setPageSize(64, 64);
    eng::RefPtr<eng::Texture> corners = eng::Texture::createImage("corners.png");
    eng::RefPtr<eng::Texture> spare = eng::Texture::createImage("white.png");
    eng::Texture::setPageSize(savedW, savedH);
    ASSERT_TRUE(corners && corners->page() == spare->page());
    for (bool handedOver : {true, false}) {
        SCOPED_TRACE(handedOver ? "handed to the decoders first" : "made in the frame that draws it");
        CountingRenderer renderer(sdl);
        renderer.useSharedPages(true);
        if (handedOver) {
            EXPECT_FALSE(renderer.preload(0));
        }
        eng::DrawList list;
        list.add(quad(corners.get(), BlendMode::Normal, 600, 200, 200, 200));
        renderer.render(list);
        EXPECT_EQ(renderer.lateDecodes(), 1);
        EXPECT_EQ(pixelAt(650, 350), 0xFF0000u);
        EXPECT_EQ(pixelAt(650, 250), 0x0000FFu);
        EXPECT_EQ(pixelAt(750, 250), 0xFFFFFFu);
        renderer.preloadAll();  // the one not drawn comes in its own time
        renderer.render(list);
        EXPECT_EQ(renderer.lateDecodes(), 1) << "a picture on its page is not decoded again";
    }
}

TEST_F(SdlRendererTest, APictureMadeAgainIsPutOnItsPageFromThePixelsKeptNotDecodedAgain) {
    // A screen that opens again makes new textures of its files: their pixels are copied from
    // those kept, so a file changed on disk since (which the game never does) still shows as it was.
    const std::string copy = ::testing::TempDir() + "desktop_kept_white.png";
    auto writeFilled = [&](Uint32 argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, copy.c_str());
        SDL_FreeSurface(s);
    };
    writeFilled(0xFFFFFFFFu);
    const int savedW = eng::Texture::pageWidth(), savedH = eng::Texture::pageHeight();
    eng::Texture::setPageSize(64, 64);
    CountingRenderer renderer(sdl);
    renderer.useSharedPages(true);
    auto drawAgain = [&] {
        eng::RefPtr<eng::Texture> picture = eng::Texture::createImage(copy);
        ASSERT_TRUE(picture && picture->page());
        eng::DrawList list;
        list.add(quad(picture.get(), BlendMode::Normal, 0, 0, 100, 100));
        renderer.render(list);
        picture.reset();
        eng::AutoreleasePool::get().drain();
    };
    drawAgain();
    EXPECT_EQ(pixelAt(50, 50), 0xFFFFFFu);
    writeFilled(0xFF00FF00u);
    drawAgain();
    EXPECT_EQ(pixelAt(50, 50), 0xFFFFFFu) << "decoded again";
    eng::Texture::setPageSize(savedW, savedH);
    std::remove(copy.c_str());
}

TEST_F(SdlRendererTest, APageNoPictureIsOnAnyMoreIsUsedAgainForTheNext) {
    const int savedW = eng::Texture::pageWidth(), savedH = eng::Texture::pageHeight();
    eng::Texture::setPageSize(64, 64);
    CountingRenderer renderer(sdl);
    renderer.useSharedPages(true);
    renderer.makeSparePage();
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "a page made ahead";
    eng::RefPtr<eng::Texture> corners = eng::Texture::createImage("corners.png");
    ASSERT_TRUE(corners && corners->page());
    eng::DrawList list;
    list.add(quad(corners.get(), BlendMode::Normal, 600, 200, 200, 200));
    renderer.render(list);
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "the page took the spare";
    EXPECT_EQ(pixelAt(650, 350), 0xFF0000u);

    // The picture goes, and its page with it; the next page's picture lands where it lay, on the
    // same texture, and draws as itself.
    corners.reset();
    eng::AutoreleasePool::get().drain();
    eng::RefPtr<eng::Texture> white = eng::Texture::createImage("white.png");
    eng::Texture::setPageSize(savedW, savedH);
    ASSERT_TRUE(white && white->page());
    EXPECT_EQ(white->pageX(), 1) << "placed where the corners were";
    eng::DrawList next;
    next.add(quad(white.get(), BlendMode::Normal, 600, 200, 200, 200));
    renderer.render(next);
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "no new page texture";
    EXPECT_EQ(pixelAt(650, 350), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(650, 250), 0xFFFFFFu);
}

TEST_F(SdlRendererTest, APictureHeldInMemoryDrawsLikeItsFile) {
    // As a particle file's embedded picture is held: under a name no file on disk has.
    std::string bytes;
    ASSERT_TRUE(eng::Director::get().resources().readFile("corners.png", bytes));
    eng::Director::get().resources().addMemoryFile("fx/sheet.plist#textureImageData.png", bytes);
    eng::RefPtr<eng::Texture> held = eng::Texture::createImage("fx/sheet.plist#textureImageData.png");
    ASSERT_TRUE(held);
    eng::DrawList list;
    list.add(quad(held.get(), BlendMode::Normal, 600, 200, 200, 200));
    desktop::SdlRenderer renderer(sdl, nullptr);
    renderer.render(list);
    EXPECT_EQ(pixelAt(650, 350), 0xFF0000u);
    EXPECT_EQ(pixelAt(650, 250), 0x0000FFu);
    EXPECT_EQ(pixelAt(750, 250), 0xFFFFFFu);
}

TEST_F(SdlRendererTest, MultiplyDarkensWhatIsBehindAndScreenLightensIt) {
    eng::RefPtr<eng::Texture> white = eng::Texture::createImage("white.png");
    ASSERT_TRUE(white);
    eng::DrawList list;
    list.add(quad(nullptr, BlendMode::Normal, 0, 0, 400, 100, {200, 100, 40, 255}));           // what is behind
    list.add(quad(white.get(), BlendMode::Multiply, 0, 0, 100, 100, {128, 128, 128, 255}));    // halves it
    list.add(quad(white.get(), BlendMode::Screen, 200, 0, 100, 100, {128, 128, 128, 255}));    // lightens it
    desktop::SdlRenderer renderer(sdl, nullptr);
    testing::internal::CaptureStderr();
    renderer.render(list);
    std::string said = testing::internal::GetCapturedStderr();
    Uint32 multiplied = pixelAt(50, 50), screened = pixelAt(250, 50), behind = pixelAt(350, 50);
    EXPECT_EQ(behind, 0xC86428u);
    EXPECT_NEAR(double(multiplied >> 16), 200 * 128 / 255.0, 2);
    EXPECT_NEAR(double((multiplied >> 8) & 0xFF), 100 * 128 / 255.0, 2);
    EXPECT_NEAR(double(multiplied & 0xFF), 40 * 128 / 255.0, 2);
    // Screen is lighter than what was behind in every channel; a renderer without it adds instead
    // (and says so once).
    EXPECT_GT(screened >> 16, behind >> 16);
    EXPECT_GT((screened >> 8) & 0xFF, (behind >> 8) & 0xFF);
    EXPECT_GT(screened & 0xFF, behind & 0xFF);
    if (!said.empty()) {
        EXPECT_NE(said.find("no screen blending"), std::string::npos) << said;
    }
}

TEST_F(SdlRendererTest, AMeshSkeletonDrawsItsPicturesBentOverItsTriangles) {
    // The skeleton tests' mesh fixture, drawn four times its size.
    const std::string spine = std::string(ZOMBIE_TEST_DATA) + "/../../spine/data/";
    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile(spine + "man.atlas");
    ASSERT_TRUE(atlas);
    eng::SkeletonJson json(atlas.get());
    testing::internal::CaptureStderr();
    eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile(spine + "meshes.json");
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(data) << json.error();
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data.get());
    node->setPosition(300, 200);
    node->setScale(4);
    node->setAnimation(0, "wave", false);
    node->update(0);
    scene->addChild(node);
    eng::DrawList list;
    eng::Director::get().draw(list);
    desktop::SdlRenderer renderer(sdl, nullptr);
    renderer.render(list);
    std::string path = ::testing::TempDir() + "mesh_skeleton.png";
    std::string error;
    ASSERT_TRUE(desktop::saveRendererPng(sdl, path, error)) << error;

    SDL_Surface* loaded = IMG_Load((spine + "man.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    auto sheetAt = [&](int x, int y) { return static_cast<const Uint32*>(sheet->pixels)[y * (sheet->pitch / 4) + x] & 0xFFFFFFu; };
    auto near = [](Uint32 a, Uint32 b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48) return false;
        return true;
    };
    // The linked mesh (the flag's shape, hat_red's picture at 16, 0 in the sheet) covers the flag:
    // its point (-4, 8) shows the picture's pixel a quarter in from its top-left.
    EXPECT_TRUE(near(pixelAt(300 - 16, 200 + 32), sheetAt(18, 2))) << std::hex << pixelAt(284, 232) << " " << sheetAt(18, 2);
    EXPECT_EQ(pixelAt(300 - 40, 200 + 80), 0u) << "outside every mesh";
    SDL_FreeSurface(sheet);
}

TEST_F(SdlRendererTest, TintBlackGivesThePicturesDarkPartsTheDarkColour) {
    // Two slots showing the four-coloured picture: plain on the left; on the right, light grey
    // with a blue dark colour, so rgb = picture x grey + (1 - picture) x blue.
    eng::RefPtr<eng::SpineAtlas> atlas = eng::SpineAtlas::createFromFile("dark.atlas");
    ASSERT_TRUE(atlas);
    eng::SkeletonJson json(atlas.get());
    eng::RefPtr<eng::SkeletonData> data = json.readSkeletonDataFile("dark.json");
    ASSERT_TRUE(data) << json.error();
    eng::Scene* scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data.get());
    node->setPosition(400, 240);
    node->setScale(4);
    scene->addChild(node);
    eng::DrawList list;
    eng::Director::get().draw(list);
    CountingRenderer renderer(sdl);
    renderer.render(list);
    std::string error;
    ASSERT_TRUE(desktop::saveRendererPng(sdl, ::testing::TempDir() + "tint_black.png", error)) << error;

    // Both pictures in one call, then the dark half added over the inverted picture.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(renderer.calls[1].blend, SDL_BLENDMODE_ADD);
    EXPECT_NE(renderer.calls[1].texture, renderer.calls[0].texture);
    auto near = [](Uint32 have, Uint32 want) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((have >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    // Each quarter's middle, from a picture's middle (the pictures are 64 px wide, 96 px apart).
    const struct {
        float x, y;
        Uint32 plain, tinted;
    } quarters[] = {
        {-32, 16, 0xFF0000u, 0x8000FFu},   // red: its missing green and blue take the dark blue
        {32, 16, 0x00FF00u, 0x0080FFu},    // green
        {-32, -16, 0x0000FFu, 0x000080u},  // blue: its dark red and green take blue, which adds none
        {32, -16, 0xFFFFFFu, 0x808080u},   // white has no dark part: grey alone
    };
    for (const auto& q : quarters) {
        Uint32 left = pixelAt(400 - 48 + q.x / 2, 240 + q.y);
        Uint32 right = pixelAt(400 + 48 + q.x / 2, 240 + q.y);
        EXPECT_TRUE(near(left, q.plain)) << std::hex << left << " for " << q.plain;
        EXPECT_TRUE(near(right, q.tinted)) << std::hex << right << " for " << q.tinted;
    }

    // Keyed to white light at half alpha with a red dark colour: over black, half of
    // picture + (1 - picture) x red.
    node->setAnimation(0, "burn", false);
    node->update(1);
    list.clear();
    eng::Director::get().draw(list);
    renderer.render(list);
    EXPECT_TRUE(near(pixelAt(400 + 48 - 16, 240 - 16), 0x800080u)) << std::hex << pixelAt(400 + 48 - 16, 240 - 16);  // blue
    EXPECT_TRUE(near(pixelAt(400 + 48 + 16, 240 + 16), 0x808000u)) << std::hex << pixelAt(400 + 48 + 16, 240 + 16);  // green
    EXPECT_TRUE(near(pixelAt(400 + 48 + 16, 240 - 16), 0x808080u)) << std::hex << pixelAt(400 + 48 + 16, 240 - 16);  // white
}
