/*
 * Checks how text is measured, wrapped, drawn and cached on the desktop, then how effects and
 * music behave with and without an open audio device. The text tests measure a string, compose it
 * to a surface or draw it as a texture, and judge the outcome by its pixels or by the renderer's
 * counters. The sound tests compare the engine's own answers with what SDL_mixer reports.
 * Renderers and engines have to be gone before the SDL objects or subsystems beneath them are
 * closed, hence the inner scopes and the resets.
 */
#include "DesktopTestSupport.h"

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include "frontends/desktop/FontLibrary.h"
#include "frontends/desktop/LateAudioEngine.h"
#include "frontends/desktop/SdlAudioEngine.h"
#include "frontends/desktop/SdlRenderer.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Gives each test a freshly opened font library between TTF_Init and TTF_Quit.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        fonts = desktop::FontLibrary::open(error);
        // A skip here also keeps the test body from running, so the tests can use `fonts` without
        // checking it. TearDown still runs and copes with the empty pointer.
        if (!fonts) GTEST_SKIP() << error;
    }
    void TearDown() override {
        // SDL_ttf fonts must be closed before TTF_Quit. This drops the last reference only if the
        // renderers sharing the library died inside the test body.
        fonts.reset();
        TTF_Quit();
    }

    // The inked part of a surface, as x = left, y = top, w = right, h = bottom column and row.
    static SDL_Rect inked(SDL_Surface* s) {
        // Starts inside out: a surface without ink comes back with left = its width and right =
        // -1, which fails the callers' checks on where the ink starts and ends.
        int left = s->w, top = s->h, right = -1, bottom = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // The pitch is in bytes and may include padding, so a quarter of it is the row
                // length in pixels. This holds only for 32-bit surfaces with alpha in the top
                // byte.
                Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                // Pixels with an alpha of 64 or less, such as the faint rim of a smoothed glyph,
                // don't count as ink.
                if ((p >> 24) > 64) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        // The last two values are the final inked column and row, not sizes: ink filling a surface
        // 10 wide gives x = 0 and w = 9.
        return {left, top, right, bottom};
    }

    // Shared, because the renderers in the tests below are handed the same library.
    std::shared_ptr<desktop::FontLibrary> fonts;
};

} // namespace

TEST_F(FontTest, WhatIsMeasuredIsWhatIsDrawn) {
    struct Case {
        const char* text;
        // In design units; 0 sets no box width and leaves out the wrapping checks at the end of
        // the loop.
        float boxWidth;
        eng::TextAlign align;
        float scale;  // set for a window this many times the design size
    };
    const Case cases[] = {
        {"Dead Street 123", 0, eng::TextAlign::Left, 1},
        {"\xE5\x83\xB5\xE5\xB0\xB8\xE6\x9D\xA5\xE4\xBA\x86", 0, eng::TextAlign::Left, 1},  // 僵尸来了
        {"two\nlines", 0, eng::TextAlign::Center, 1},
        {"a long tip that cannot fit on one line of this box", 120, eng::TextAlign::Right, 1},
        {"Dead Street 123", 0, eng::TextAlign::Left, 2.5f},
        {"a long tip that cannot fit on one line of this box", 120, eng::TextAlign::Center, 2},
    };
    for (const Case& c : cases) {
        eng::TextStyle style;
        style.size = 24;
        style.box.width = c.boxWidth;
        style.align = c.align;
        eng::Size size = fonts->measure(c.text, style);
        // Rounds a fractional size up, so no part of a pixel is lost: 100.2 becomes 101, while an
        // exact 100 stays 100.
        SDL_Surface* drawn =
            fonts->compose(c.text, style, int(size.width + 0.999f), int(size.height + 0.999f), c.scale);
        ASSERT_NE(drawn, nullptr) << c.text;
        int w = drawn->w, h = drawn->h;
        // Rounding up adds less than one design unit, which is up to `scale` pixels in the
        // enlarged picture, and one more pixel is left for rounding there. At 2.5 the slack is 3.5
        // pixels.
        EXPECT_NEAR(w, size.width * c.scale, c.scale + 1) << c.text;
        EXPECT_NEAR(h, size.height * c.scale, c.scale + 1) << c.text;
        SDL_Rect ink = inked(drawn);
        // Ink reaches across the measured width and fills it without being cut at an edge.
        EXPECT_GE(ink.x, 0) << c.text;
        EXPECT_LT(ink.w, w) << c.text;
        // For a picture 200 wide the ink must begin by column 50 and reach at least column 150, so
        // text drawn at the wrong scale or pushed to one side fails.
        EXPECT_LE(ink.x, w / 4) << c.text;
        EXPECT_GE(ink.w, w - w / 4) << c.text;
        EXPECT_LE(ink.y, h / 4) << c.text;
        EXPECT_GE(ink.h, h / 2) << c.text;
        SDL_FreeSurface(drawn);
        if (c.boxWidth > 0) {
            // With a box set, the measured width is the box's own, however short the longest line
            // is.
            EXPECT_EQ(size.width, c.boxWidth);
            EXPECT_GT(size.height, 2 * fonts->measure("a", style).height) << "wrapped onto several lines";
        }
    }
}

// The width of `text` in one face alone, at `size` pixels.
int widthIn(const std::string& family, const std::string& text, int size) {
    std::string file;
    int index = 0;
    // -1 marks a face that can't be found or opened; the callers' checks for a width above 0 then
    // stop the test.
    if (!desktop::findFontFile(family, file, index)) return -1;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
    int w = -1, h = 0;
    if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    if (font) TTF_CloseFont(font);
    return w;
}

TEST_F(FontTest, LatinComesFromPlayAndChineseFromTheChineseFaceInOneLabel) {
    std::vector<std::string> families = fonts->families();
    // The widths expected below hold only for these two faces in this order, so any other set
    // skips the test.
    if (families.size() < 2 || families[0] != "Play" || families[1] != "WenQuanYi Micro Hei")
        GTEST_SKIP() << "Play (fonts-play) and WenQuanYi Micro Hei (fonts-wqy-microhei) are not both installed";
    eng::TextStyle style;
    style.size = 20;
    int latin = widthIn("Play", "M1911", 20), chinese = widthIn("WenQuanYi Micro Hei", "手枪", 20);
    ASSERT_GT(latin, 0);
    ASSERT_GT(chinese, 0);
    // If both faces gave the same width, the next check couldn't tell which of them had set the
    // Latin text.
    ASSERT_NE(latin, widthIn("WenQuanYi Micro Hei", "M1911", 20)) << "the two faces set Latin differently";
    EXPECT_EQ(fonts->extent("M1911", style).width, latin);
    EXPECT_EQ(fonts->extent("手枪", style).width, chinese);
    // The sum is exact: changing face in the middle of a line adds no gap and loses no pixel.
    EXPECT_EQ(fonts->extent("M1911手枪", style).width, latin + chinese) << "each glyph from the face that has it";
    // Both on one baseline: the mixed line is no taller than the taller face's line.
    EXPECT_EQ(fonts->extent("M1911手枪", style).height, fonts->extent("手枪", style).height);
}

TEST_F(FontTest, LinesBreakAtSpacesInEnglishAndBetweenCharactersInChinese) {
    struct Case {
        const char* text;
        float box;
        int lines;
    };
    eng::TextStyle one;
    one.size = 20;
    // One unwrapped line's height is the unit in which the laid out texts are counted below.
    const float line = fonts->extent("Ag", one).height;
    for (const Case& c : {Case{"Tap a food to eat it and fill up", 120, 3}, Case{"Buy", 120, 1},
                          Case{"点击食物食用，恢复饥饿值", 100, 3}, Case{"一二三四五", 100, 1},
                          Case{"Line one\nLine two", 400, 2}}) {
        eng::TextStyle style = one;
        style.box = {c.box, 0};
        eng::Size laid = fonts->extent(c.text, style);
        EXPECT_LE(laid.width, c.box) << c.text;
        // Half a line of tolerance: 3 expected lines accept a ratio from 2.5 to 3.5, so one line
        // more or fewer fails.
        EXPECT_NEAR(laid.height / line, c.lines, 0.5) << c.text;
    }
    // A word is never cut: "survive" is wider than the box and stands alone on its line.
    eng::TextStyle narrow = one;
    narrow.box = {40, 0};
    EXPECT_GT(fonts->extent("survive it", narrow).width, 40);
    // A closing mark never starts a line: it takes the character before it along to the next.
    eng::TextStyle tight = one;
    // Room for two characters and 2 pixels to spare, so a third character has to go to the next
    // line.
    tight.box = {float(fonts->extent("一二", one).width) + 2, 0};
    EXPECT_NEAR(fonts->extent("一二三四", tight).height / line, 2, 0.5);
    EXPECT_NEAR(fonts->extent("一二。三", tight).height / line, 3, 0.5) << "一 / 二。 / 三, not 一二 / 。三";
}

TEST_F(FontTest, TextMeasuredTooSmallIsShrunkIntoItsBoxNotCut) {
    // As in a headless run's screenshot, where labels were measured without this face.
    eng::TextStyle style;
    style.size = 24;
    eng::Size size = fonts->measure("Dead Street", style);
    SDL_Surface* whole = fonts->compose("Dead Street", style, int(size.width), int(size.height));
    // Only the width is halved. The height stays whole, so a lower text can come only from
    // shrinking both ways together.
    int w = int(size.width) / 2, h = int(size.height);
    SDL_Surface* drawn = fonts->compose("Dead Street", style, w, h);
    ASSERT_TRUE(whole && drawn);
    SDL_Rect full = inked(whole), ink = inked(drawn);
    EXPECT_LE(ink.x, w / 8) << "the text starts at the box's left";
    EXPECT_GE(ink.w, w - w / 8) << "and reaches its right";
    // Cut text would keep its full height. With 20 rows of ink in the whole text, the limit is 15,
    // and halving gives about 10.
    EXPECT_LT(ink.h - ink.y, (full.h - full.y) * 3 / 4) << "at about half its height: shrunk, not cut";
    SDL_FreeSurface(whole);
    SDL_FreeSurface(drawn);
}

TEST_F(FontTest, EveryFontNameGetsTheOneFace) {
    // `arial` keeps the font name that a style starts with; only `other` asks for a different one.
    eng::TextStyle arial, other;
    other.font = "Some Font Nobody Has";
    EXPECT_EQ(fonts->measure("Label 42", arial), fonts->measure("Label 42", other));
    // Two empty measurements would be equal as well, so the width must also be above 0.
    EXPECT_GT(fonts->measure("Label 42", arial).width, 0);
}

TEST_F(FontTest, ALabelChangedEveryFrameDoesNotPileUpPictures) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope ends the renderer, and the textures it caches, before the SDL renderer
        // they were made with is destroyed.
        desktop::SdlRenderer renderer(sdl, fonts);
        eng::TextStyle style;
        for (int frame = 0; frame < 400; ++frame) {
            // A read-out such as the ammunition counter gets a new text texture whenever it changes.
            std::string text = std::to_string(frame) + "/120";
            // Each frame makes a new texture with a new text, so no cached picture can serve twice
            // and 400 frames ask for 400 pictures.
            eng::RefPtr<eng::Texture> label = eng::Texture::createText(text, style, fonts->measure(text, style));
            eng::DrawList list;
            list.add(quad(label.get(), eng::BlendMode::Normal, 10, 10, float(label->width()), float(label->height())));
            renderer.render(list);
            ASSERT_EQ(renderer.drawCalls(), 1);
        }
        // Far fewer than the 400 drawn may remain: pictures not drawn lately have to be dropped
        // while drawing goes on.
        EXPECT_LE(renderer.cachedTextures(), 130u);
        eng::DrawList nothing;
        // No time is waited for here; render calls alone, with nothing to draw, must be enough to
        // empty the cache.
        for (int frame = 0; frame < 130; ++frame) renderer.render(nothing);
        EXPECT_EQ(renderer.cachedTextures(), 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(FontTest, TextsOnTheTextPageLookAsOnTheirOwnAndDrawInOneCall) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    eng::TextStyle style;
    style.size = 30;
    // Holds the textures for the whole test, since the same draw list is rendered twice.
    std::vector<eng::RefPtr<eng::Texture>> labels;
    eng::DrawList list;
    for (int i = 0; i < 6; ++i) {  // each over the last, stretched a little
        std::string text = "补给 " + std::to_string(i * 37) + "/120";
        labels.push_back(eng::Texture::createText(text, style, fonts->measure(text, style)));
        const eng::Texture* t = labels.back().get();
        // The overlap makes a wrong drawing order visible, and the stretching would show a
        // neighbour on the page bleeding in at an edge. The green tint differs for each label,
        // from 200 to 250, so the colours must survive the single call too.
        list.add(quad(t, eng::BlendMode::Normal, 20.0f + 30 * i, 20.0f + 25 * i, float(t->width()) * 1.5f,
                      float(t->height()) * 1.25f, {255, std::uint8_t(200 + 10 * i), 255, 255}));
    }
    std::vector<Uint32> alone, shared;
    auto grab = [&](std::vector<Uint32>& out) {
        // Copies whole rows, padding included, straight from the surface the software renderer
        // draws on. Both pictures come from the same surface, so they line up value for value.
        out.assign(static_cast<const Uint32*>(target->pixels),
                   static_cast<const Uint32*>(target->pixels) + target->h * (target->pitch / 4));
    };
    {
        desktop::SdlRenderer renderer(sdl, fonts);
        renderer.render(list);
        EXPECT_EQ(renderer.drawCalls(), 6);
        grab(alone);
    }
    {
        // A new renderer starts with empty caches, so its counters owe nothing to the first
        // drawing.
        desktop::SdlRenderer renderer(sdl, fonts);
        renderer.useSharedPages(true);
        renderer.render(list);
        EXPECT_EQ(renderer.drawCalls(), 1);
        EXPECT_EQ(renderer.cachedTextures(), 0u) << "a text drawn from a texture of its own";
        grab(shared);
    }
    ASSERT_EQ(alone.size(), shared.size());
    int differ = 0, inked = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        differ += alone[i] != shared[i];
        // Ignores alpha and counts what isn't black: two blank pictures would match as well, and
        // the check for more than 1000 such pixels rules that out.
        inked += (alone[i] & 0xFFFFFFu) != 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(inked, 1000);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(FontTest, ALabelChangedEveryFrameKeepsFindingRoomOnTheTextPage) {
    // Big enough to fill the page within a hundred frames: the texts of earlier frames give up
    // their room to the new one.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 854, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        desktop::SdlRenderer renderer(sdl, fonts);
        renderer.useSharedPages(true);
        eng::TextStyle style;
        style.size = 60;
        for (int frame = 0; frame < 600; ++frame) {
            std::string text = std::to_string(frame) + "/120";
            eng::RefPtr<eng::Texture> label = eng::Texture::createText(text, style, fonts->measure(text, style));
            eng::DrawList list;
            list.add(quad(label.get(), eng::BlendMode::Normal, 10, 10, float(label->width()), float(label->height())));
            renderer.render(list);
            ASSERT_EQ(renderer.drawCalls(), 1);
            // A text that finds no room on the page gets a texture of its own, so a count above 0
            // shows the page was full.
            ASSERT_EQ(renderer.cachedTextures(), 0u) << "frame " << frame << ": the text page ran out of room";
        }
        EXPECT_LE(renderer.textsOnPage(), 130u);
        eng::DrawList nothing;
        // As with single textures, empty frames alone must give back all the room on the page.
        for (int frame = 0; frame < 130; ++frame) renderer.render(nothing);
        EXPECT_EQ(renderer.textsOnPage(), 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST(SdlAudioEngineTest, EffectsStopByTheirOwnIdAndMusicPausesAndResumes) {
    // Has to come before the audio subsystem starts, since that is when SDL picks its driver. The
    // final 0 leaves a driver already set in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // mixes in memory: no sound device needed
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    eng::Director::get().resources().setRoot(ZOMBIE_TEST_DATA);
    std::string error;
    std::unique_ptr<desktop::SdlAudioEngine> audio = desktop::SdlAudioEngine::open(error);
    ASSERT_TRUE(audio) << error;

    int first = audio->playEffect("beep.wav", true);
    EXPECT_GT(first, 0);
    audio->stopEffect(first);
    int second = audio->playEffect("beep.wav", true);
    // Ids keep rising even when the earlier effect has ended, so an old id can't be mistaken for a
    // newer effect on the same channel.
    EXPECT_GT(second, first);
    // -1 asks SDL_mixer for the number of playing channels over all of them.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(first);  // long gone: the newer effect on its channel keeps playing
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);

    EXPECT_GT(audio->playEffect("beep.mp3"), second);  // MP3 as well as WAV
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio->playMusic("beep.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();

    // 0 is the answer for an effect that didn't start; real ids are above it.
    EXPECT_EQ(audio->playEffect("no-such-sound.wav"), 0);  // said, and nothing plays
    audio->playMusic("no-such-music.mp3");
    EXPECT_FALSE(audio->isMusicPlaying());
    audio.reset();
    // Matches the SDL_InitSubSystem above. SDL counts these calls, and a missing one would leave
    // audio running for the late engine's test, which expects it to be off at its end.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlAudioEngineTest, APreloadedEffectIsDecodedOnceAndPlaysFromThere) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    eng::Director::get().resources().setRoot(ZOMBIE_TEST_DATA);
    std::string error;
    std::unique_ptr<desktop::SdlAudioEngine> audio = desktop::SdlAudioEngine::open(error);
    ASSERT_TRUE(audio) << error;
    EXPECT_TRUE(audio->preloadEffect("beep.mp3"));
    EXPECT_EQ(audio->effectsDecoded(), 1u);
    // Asking again for a decoded effect succeeds without decoding: the count is still 1 after this
    // and the play that follows.
    EXPECT_TRUE(audio->preloadEffect("beep.mp3"));
    EXPECT_GT(audio->playEffect("beep.mp3"), 0);
    EXPECT_EQ(audio->effectsDecoded(), 1u) << "decoded once, by the preload";
    // True means the request is settled, not that the sound was loaded: the count of decoded
    // effects stays at 1.
    EXPECT_TRUE(audio->preloadEffect("no-such-sound.wav")) << "said; nothing to ask again for";
    EXPECT_EQ(audio->effectsDecoded(), 1u);
    EXPECT_EQ(audio->playEffect("no-such-sound.wav"), 0);
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs each sequence of music calls on an engine without a device, then opens the device and
// checks that SDL_mixer ends up in the state those calls asked for.
TEST(LateAudioEngineTest, MusicAskedForBeforeTheDeviceOpensIsWhatPlaysOnceItDoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Director::get().resources().setRoot(ZOMBIE_TEST_DATA);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*before)(desktop::LateAudioEngine&);
        // Also what the engine must answer before the device is open, from the requests alone.
        bool playing;  // once the device is open
        bool paused;
    };
    const Case cases[] = {
        {"asked for", [](desktop::LateAudioEngine& a) { a.playMusic("beep.mp3", true); }, true, false},
        {"asked for, then paused",
         [](desktop::LateAudioEngine& a) {
             a.playMusic("beep.mp3", true);
             a.pauseMusic();
         },
         false, true},
        {"paused and resumed",
         [](desktop::LateAudioEngine& a) {
             a.playMusic("beep.mp3", true);
             a.pauseMusic();
             a.resumeMusic();
         },
         true, false},
        {"asked for, then stopped",
         [](desktop::LateAudioEngine& a) {
             a.playMusic("beep.mp3", true);
             a.stopMusic();
         },
         false, false},
        {"never asked for", [](desktop::LateAudioEngine&) {}, false, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no music or device carries over from the one before.
        desktop::LateAudioEngine audio;
        c.before(audio);
        EXPECT_EQ(audio.isMusicPlaying(), c.playing) << c.what << ", before the device";
        EXPECT_EQ(audio.playEffect("beep.wav"), 0) << c.what << ": no effect plays without a device";
        // False asks the caller to try again later, unlike a missing file on an open engine, which
        // answers true.
        EXPECT_FALSE(audio.preloadEffect("beep.wav")) << c.what << ": asked again once the device opens";
        EXPECT_FALSE(audio.deviceTried());

        std::string error;
        // The test never starts SDL's audio itself, so opening the device has to do that as well.
        ASSERT_TRUE(audio.openDevice(error)) << error;
        EXPECT_TRUE(audio.deviceTried());
        EXPECT_EQ(audio.isMusicPlaying(), c.playing) << c.what;
        // SDL_mixer counts paused music as playing, so this is true for both states and the next
        // check tells them apart.
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing || c.paused) << c.what;
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused) << c.what;
        EXPECT_TRUE(audio.preloadEffect("beep.wav")) << c.what;
        EXPECT_GT(audio.playEffect("beep.wav"), 0) << c.what;
        EXPECT_TRUE(audio.openDevice(error)) << "opening again keeps the device";
        audio.stopAllEffects();
        audio.stopMusic();
    }
    // Each engine was destroyed at the end of its turn in the loop, so a count left over here
    // would mean one had started audio without stopping it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "each engine stops the audio it started";
}
