#include "frontends/CommandLine.h"

#include "engine/scene/Director.h"
#include "frontends/RunReport.h"
#include "frontends/ScriptedInput.h"
#include "frontends/autoplay/AutoPlayer.h"
#include "frontends/desktop/FontLibrary.h"
#include "frontends/desktop/InputMapper.h"
#include "frontends/desktop/LateAudioEngine.h"
#include "frontends/desktop/Screenshot.h"
#include "frontends/desktop/SdlRenderer.h"
#include "frontends/desktop/SdlTextRenderer.h"
#include "game/app/AppDelegate.h"
#include "game/app/FullScreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <memory>

namespace {

constexpr const char* kTitle = "Dead Street";
// After a stall (a breakpoint, a dragged window, a slow load) the game catches up at most this many
// frames and lets the rest of the lost time go, rather than racing through seconds of play.
constexpr int kMaxCatchUpFrames = 5;
// Milliseconds a frame may spend readying pictures ahead of their first use (copying decoded
// ones onto their pages; a picture of its own, off the pages, is decoded whole), and the work a
// frame should stay within, readying included: a frame that has already worked long (a scene
// being built) readies nothing, and the pictures wait for the next, lighter frames.
constexpr double kPreloadMsPerFrame = 3;
constexpr double kFrameWorkMs = 8;
// The band of rows being copied when the time runs out is finished: room is kept for it.
constexpr double kPreloadOverrunMs = 1;

void say(const std::string& message) { std::fprintf(stderr, "zombie: %s\n", message.c_str()); }

// The game thread's processor time in milliseconds: what a frame cost it, however busy the rest of
// the machine kept the processors.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// What SDL was started with, shut down in reverse however the run ends.
struct SdlSession {
    bool video = false, ttf = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttf) TTF_Quit();
        IMG_Quit();
        if (video) SDL_Quit();
    }
};

eng::Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

} // namespace

int runDesktop(const CommandLine& commandLine) {
    ScriptedInput scripted;
    {
        std::string error;
        if (!scripted.open(commandLine, error)) {
            say(error);
            return 2;
        }
    }

    SdlSession sdl;
    // Game controllers and sound start after the first frame is shown (see startLate below): the
    // window comes up without waiting for the device scan and the sound server.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        say(std::string("cannot open a window (") + SDL_GetError() + "); --headless runs without one");
        return 1;
    }
    sdl.video = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy")
        say("no display found (SDL video driver \"" + driver + "\"): the game runs without a visible window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // the design screen is stretched smoothly
    sdl.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  int(eng::Director::kDesignSize.width), int(eng::Director::kDesignSize.height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        say(std::string("cannot open a window (") + SDL_GetError() + ")");
        return 1;
    }
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        say(std::string("cannot draw in the window (") + SDL_GetError() + ")");
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    eng::Director& director = eng::Director::get();
    std::shared_ptr<desktop::FontLibrary> fonts;
    if (TTF_Init() == 0) {
        sdl.ttf = true;
        std::string error;
        fonts = desktop::FontLibrary::open(error);
        if (!fonts) say(error + "; labels are left undrawn");
    } else {
        say(std::string("no text rendering (") + TTF_GetError() + "); labels are left undrawn");
    }
    if (fonts) director.setTextRenderer(std::make_unique<desktop::SdlTextRenderer>(fonts));

    auto lateAudio = std::make_unique<desktop::LateAudioEngine>();
    desktop::LateAudioEngine* audio = lateAudio.get();
    director.setAudio(std::move(lateAudio));
    bool startedLate = false;
    auto startLate = [&] {
        startedLate = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            say(std::string("no game controllers (") + SDL_GetError() + ")");
        std::string error;
        if (!audio->openDevice(error)) say(error + "; playing silent");
    };

    int status = 0;
    {
        desktop::SdlRenderer renderer(sdl.renderer, fonts);
        // The first frame draws each picture from a texture of its own: making a page (tens of
        // megabytes) takes longer than decoding a title's few pictures. The pages are made after
        // it is shown, and the pictures go onto them from the decoding threads behind it.
        const bool sharedPages = renderer.sharedPages();
        renderer.useSharedPages(false);
        // What the window posts between two ticks reaches the game at the start of the next one,
        // tick number `frames`: that is the frame it is recorded under, so a replay posts it there.
        long frames = 0;
        desktop::InputMapper input({[&](const std::string& key, bool down) {
                                        director.postKey(key, down);
                                        scripted.recordKey(std::uint64_t(frames), key, down);
                                    },
                                    [&](eng::TouchPhase phase, int id, eng::Vec2 at) {
                                        director.postTouch(phase, id, at);
                                        scripted.recordTouch(std::uint64_t(frames), phase, id, at);
                                    }});
        // The settings keep full screen in the save: the window follows them from the start.
        game::setFullScreenSwitch([&sdl](bool full) {
            SDL_SetWindowFullscreen(sdl.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        });
        game::AppDelegate app(commandLine.launch);
        const bool launched = app.applicationDidFinishLaunching();
        if (launched) game::applyFullScreen();
        if (!launched) status = app.argumentRefused() ? 2 : 1;
        // A game that cannot start shows why on the screen it would have played on, until closed.
        if (launched || director.runningScene()) {
            const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
            const double frameSeconds = double(eng::Director::kFrameInterval);
            double pending = 0;  // seconds of real time not yet played
            Uint64 last = SDL_GetPerformanceCounter();
            bool background = false;
            bool running = commandLine.frames != 0;  // --frames 0 draws the first frame and stops
            eng::DrawList list;
            // ZOMBIE_FRAME_LOG=FILE writes, for every frame drawn, the frame number and the
            // milliseconds its ticks, drawing and presenting took (and the time since launch), so
            // start-up and hitches can be measured from outside, the draw calls it made, the
            // milliseconds of those the present took (with vsync it waits there for the screen,
            // and the rest is the game thread's own work), and the game thread's processor
            // milliseconds in the frame (on a busy machine the wall clock counts the others too).
            std::FILE* frameLog = nullptr;
            if (const char* path = std::getenv("ZOMBIE_FRAME_LOG")) frameLog = std::fopen(path, "w");
            std::unique_ptr<AutoPlayer> bot;
            if (commandLine.autoplay || commandLine.campaign > 0) bot = std::make_unique<AutoPlayer>(commandLine.campaign);
            for (;;) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                    if (event.type == SDL_QUIT) {
                        running = false;
                    } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                               (event.key.keysym.sym == SDLK_F11 ||
                                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                        game::toggleFullScreen();
                    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        if (!background) {
                            input.releaseAll();
                            app.applicationDidEnterBackground();
                            background = true;
                        }
                    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        if (background) {
                            app.applicationWillEnterForeground();
                            background = false;
                        }
                    } else {
                        input.handle(event, windowSize(sdl.window));
                    }
                }

                Uint64 now = SDL_GetPerformanceCounter();
                const Uint64 workStart = now;
                const double cpuStart = frameLog ? threadCpuMs() : 0;
                Uint64 drawStart = now;
                pending += double(now - last) / double(ticksPerSecond);
                last = now;
                if (pending > kMaxCatchUpFrames * frameSeconds) pending = kMaxCatchUpFrames * frameSeconds;
                // In the background the game stands still, and so does the frame count a record keeps.
                if (background) pending = 0;
                bool ticked = false;
                while (pending >= frameSeconds && running) {
                    pending -= frameSeconds;
                    std::string error;
                    if (bot) bot->step(director, std::uint64_t(frames));
                    if (!scripted.post(director, std::uint64_t(frames), error)) {
                        say("input script " + commandLine.inputScript + ": " + error);
                        status = 2;
                        running = false;
                        break;
                    }
                    director.tick(eng::Director::kFrameInterval);
                    ++frames;
                    ticked = true;
                    if (app.quitRequested() || (commandLine.frames >= 0 && frames >= commandLine.frames) ||
                        (bot && bot->finished()))
                        running = false;
                    if (bot && !bot->stopReason().empty()) {
                        say(bot->stopReason());
                        status = 1;
                    }
                }

                if (ticked || !running) {
                    drawStart = SDL_GetPerformanceCounter();
                    list.clear();
                    director.draw(list);
                    renderer.render(list);
                    if (!running && !commandLine.screenshot.empty()) {
                        std::string error;
                        if (!desktop::saveRendererPng(sdl.renderer, commandLine.screenshot, error)) {
                            say(error);
                            status = 1;
                        }
                    }
                    const Uint64 presentStart = SDL_GetPerformanceCounter();
                    SDL_RenderPresent(sdl.renderer);
                    const Uint64 presentEnd = SDL_GetPerformanceCounter();
                    if (running && !startedLate) {
                        startLate();
                        // After the first frame is shown, as the sound: the pages, with what that
                        // frame drew already on them for the next, and a second page ready for the
                        // first battle whose pictures join the hub's.
                        renderer.useSharedPages(sharedPages);
                        renderer.placeDrawnPictures(list);
                        renderer.makeSparePage();
                    }
                    // Pictures the game has made but not yet drawn are readied now, a few a
                    // frame, instead of stalling the frame that first shows them (after the
                    // last frame there is none to spare them for). A present that waited for the
                    // screen has just begun the next frame's time: the wait is not work spent.
                    if (running) {
                        const double spent =
                            double((presentStart - workStart) + (SDL_GetPerformanceCounter() - presentEnd)) * 1000.0 /
                            double(ticksPerSecond);
                        const double budget = std::min(kPreloadMsPerFrame, kFrameWorkMs - kPreloadOverrunMs - spent);
                        if (budget > 0) renderer.preload(budget);
                    }
                    if (frameLog) {
                        auto ms = [&](Uint64 from, Uint64 to) { return double(to - from) * 1000.0 / double(ticksPerSecond); };
                        const Uint64 end = SDL_GetPerformanceCounter();
                        std::fprintf(frameLog, "%ld %.3f %.3f %.3f %d %.3f %.3f\n", frames, ms(workStart, end), ms(drawStart, end),
                                     double(SDL_GetTicks64()), renderer.drawCalls(), ms(presentStart, presentEnd),
                                     threadCpuMs() - cpuStart);
                    }
                    if (!running) {
                        // The same report the simulator prints, so a recorded run can be compared
                        // with its headless replay.
                        std::printf("%s\n", runReport(app, commandLine, frames).dump().c_str());
                        std::string error;
                        if (!scripted.finish(error)) {
                            say(error);
                            status = 1;
                        }
                        break;
                    }
                } else {
                    // Nothing due yet: wait for the next frame rather than spin (vsync may be off).
                    double wait = frameSeconds - pending;
                    if (wait > 0.002) SDL_Delay(Uint32(wait * 1000.0) - 1);
                }
            }
            if (frameLog) std::fclose(frameLog);
        }
        game::setFullScreenSwitch(nullptr);  // the window goes with this block
        // Sound and fonts go before the mixer and SDL_ttf shut down.
        director.setAudio(nullptr);
        director.setTextRenderer(nullptr);
    }
    return status;
}
