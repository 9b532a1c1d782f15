// The game in a browser page: the desktop front end's renderer, text, sound and input on SDL's
// Emscripten port, driven by the browser's frame callback instead of a loop of our own.
#include "frontends/CommandLine.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "frontends/RunReport.h"
#include "frontends/ScriptedInput.h"
#include "frontends/autoplay/AutoPlayer.h"
#include "frontends/desktop/FontLibrary.h"
#include "frontends/desktop/InputMapper.h"
#include "frontends/desktop/SdlAudioEngine.h"
#include "frontends/desktop/SdlRenderer.h"
#include "frontends/desktop/SdlTextRenderer.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameLanguage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

// The page's side (web/shell.html): saves flushed to IndexedDB, the benchmark's numbers shown.
EM_JS(void, zombieSaveChanged, (), {
    if (Module.zombieSaveChanged) Module.zombieSaveChanged();
});
EM_JS(void, zombieBenchDone, (const char* json), {
    if (Module.zombieBenchDone) Module.zombieBenchDone(UTF8ToString(json));
});
EM_JS(void, zombieReport, (const char* json), {
    if (Module.zombieReport) Module.zombieReport(UTF8ToString(json));
});
EM_JS(int, zombieBenchFrames, (), { return Module.zombieBenchFrames || 0; });
EM_JS(int, zombieBenchBurst, (), { return Module.zombieBenchBurst ? 1 : 0; });
EM_JS(void, zombieBattle, (int on), {
    if (Module.zombieBattle) Module.zombieBattle(on);
});
EM_JS(void, zombieLanguage, (const char* code), {
    if (Module.zombieLanguage) Module.zombieLanguage(UTF8ToString(code));
});

namespace {

constexpr const char* kTitle = "Dead Street";
// The benchmark skips the battle's first frames (loading, the first pictures going up to the GPU).
constexpr int kBenchWarmUpFrames = 120;
// After a stall (a slow load, a breakpoint) the game catches up at most this many frames.
constexpr int kMaxCatchUpFrames = 5;
// Pictures made but not yet drawn are decoded a few a frame, as on the desktop.
constexpr double kPreloadMsPerFrame = 6;

void say(const std::string& message) { std::fprintf(stderr, "zombie: %s\n", message.c_str()); }

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Everything the frame callback works on. It lives as long as the page: the browser keeps calling.
struct WebGame {
    CommandLine commandLine;
    ScriptedInput scripted;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::shared_ptr<desktop::FontLibrary> fonts;
    std::unique_ptr<desktop::SdlRenderer> renderer;
    std::unique_ptr<desktop::InputMapper> input;
    std::unique_ptr<game::AppDelegate> app;
    std::unique_ptr<AutoPlayer> bot;
    eng::DrawList list;
    long frames = 0;
    bool running = true;
    std::uint64_t sceneChanges = ~std::uint64_t(0);  // the scene change the page was last told of
    bool inBattle = false;                           // the page keeps the screen awake while this holds
    std::string language;                            // the game's language as the page last heard it
    bool background = false;
    double lastMs = 0, pendingMs = 0;  // when the last call came; game time owed, in milliseconds
    // ?bench: how long each frame's work took (update, draw, submit), in milliseconds.
    int benchFrames = 0;
    bool benchBurst = false;
    std::vector<double> update, draw;
};

WebGame* g = nullptr;

eng::Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void finishBench() {
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    std::vector<double> total(g->update.size());
    for (std::size_t i = 0; i < total.size(); ++i) total[i] = g->update[i] + g->draw[i];
    nlohmann::json j = {{"frames", total.size()},
                        {"updateMeanMs", mean(g->update)},
                        {"drawMeanMs", mean(g->draw)},
                        {"frameMeanMs", mean(total)},
                        {"frameP50Ms", percentile(total, 0.5)},
                        {"frameP99Ms", percentile(total, 0.99)}};
    std::printf("bench %s\n", j.dump().c_str());
    zombieBenchDone(j.dump().c_str());
}

void stop() {
    g->running = false;
    std::string report = runReport(*g->app, g->commandLine, g->frames).dump();
    std::printf("%s\n", report.c_str());
    zombieReport(report.c_str());
    emscripten_cancel_main_loop();
}

// One game frame: the bot's and the input script's input, then the tick. False when the input
// script fails (the run is stopped then).
bool playFrame(eng::Director& director) {
    std::string error;
    if (g->bot) g->bot->step(director, std::uint64_t(g->frames));
    if (!g->scripted.post(director, std::uint64_t(g->frames), error)) {
        say("input script " + g->commandLine.inputScript + ": " + error);
        stop();
        return false;
    }
    director.tick(eng::Director::kFrameInterval);
    ++g->frames;
    if (g->app->quitRequested() || (g->commandLine.frames >= 0 && g->frames >= g->commandLine.frames) ||
        (g->bot && g->bot->finished()))
        g->running = false;
    return true;
}

// ?bench&burst: the measured frames played back to back in one call with nothing drawn between
// them, as the headless simulator plays them: the code's own speed, without what 16 ms of waiting
// before each frame costs it (caches gone cold, a core slowed down).
void playBurst(eng::Director& director) {
    const double start = nowMs();
    int played = 0;
    for (; played < g->benchFrames && g->running; ++played)
        if (!playFrame(director)) return;
    const double spent = nowMs() - start;
    nlohmann::json j = {{"frames", played}, {"burst", true}, {"updateMeanMs", played > 0 ? spent / played : 0.0}};
    std::printf("bench %s\n", j.dump().c_str());
    zombieBenchDone(j.dump().c_str());
    g->benchFrames = 0;
    g->lastMs = nowMs();
    g->pendingMs = 0;
    if (!g->running) stop();
}

// One browser frame: the game frames of 1/60 s that are due (the loop is paced at 60 a second).
void frame() {
    if (!g->running) return;
    eng::Director& director = eng::Director::get();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A tab put away, or the page left: let go of every finger and key, save, pause.
            if (!g->background) {
                g->input->releaseAll();
                g->app->applicationDidEnterBackground();
                g->background = true;
            }
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (g->background) {
                g->app->applicationWillEnterForeground();
                g->background = false;
            }
        } else {
            g->input->handle(event, windowSize(g->window));
        }
    }
    const double start = nowMs();
    const double frameMs = 1000.0 * double(eng::Director::kFrameInterval);
    g->pendingMs = std::min(g->pendingMs + (g->lastMs > 0 ? start - g->lastMs : frameMs), kMaxCatchUpFrames * frameMs);
    g->lastMs = start;
    // In the background the game stands still.
    if (g->background) {
        g->pendingMs = 0;
        return;
    }
    if (g->benchBurst && g->benchFrames > 0 && g->frames >= kBenchWarmUpFrames) {
        playBurst(director);
        return;
    }
    // Mostly one game frame a call. The browser's timer runs a little slow or fast, so the time it
    // owes is kept and played as an extra frame (or one fewer) now and then: the game keeps real
    // time. A frame is played once three quarters of it are due, so the timer's jitter does not
    // make a call play none and the next two.
    int ticks = 0;
    while (g->pendingMs >= 0.75 * frameMs && ticks < kMaxCatchUpFrames && g->running) {
        g->pendingMs -= frameMs;
        ++ticks;
        if (!playFrame(director)) return;
    }
    if (ticks == 0) return;
    if (director.sceneChanges() != g->sceneChanges) {
        g->sceneChanges = director.sceneChanges();
        const eng::Scene* scene = director.runningScene();
        const bool battle = scene && scene->className() == "InScene";
        if (battle != g->inBattle) zombieBattle(battle ? 1 : 0);
        g->inBattle = battle;
    }
    // The page's own words (its loading screen next time) follow the game's language.
    if (game::currentLanguage() != g->language) {
        g->language = game::currentLanguage();
        zombieLanguage(g->language.c_str());
    }
    const double ticked = nowMs();
    g->list.clear();
    director.draw(g->list);
    g->renderer->render(g->list);
    SDL_RenderPresent(g->sdlRenderer);
    g->renderer->preload(kPreloadMsPerFrame);
    const double drawn = nowMs();

    if (g->benchFrames > 0 && g->frames > kBenchWarmUpFrames && ticks == 1) {
        g->update.push_back(ticked - start);
        g->draw.push_back(drawn - ticked);
        if (int(g->update.size()) == g->benchFrames) {
            finishBench();
            g->benchFrames = 0;
        }
    }
    if (!g->running) stop();
}

} // namespace

// The game's report, as the simulator prints it, with the touchable widgets on screen: what a page
// test reads to see where the game is. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zombie_state() {
    static std::string text;
    if (!g || !g->app) return "{}";
    CommandLine withUi = g->commandLine;
    withUi.ui = true;
    text = runReport(*g->app, withUi, g->frames).dump();
    return text.c_str();
}

int runDesktop(const CommandLine& commandLine) {
    g = new WebGame();
    g->commandLine = commandLine;
    {
        std::string error;
        if (!g->scripted.open(commandLine, error)) {
            say(error);
            return 2;
        }
    }
    // The page's touches come as SDL's finger events; its own copies of them as mouse events are
    // dropped by the input mapper.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        say(std::string("cannot start the page's canvas (") + SDL_GetError() + ")");
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page sizes the canvas (the window with the 854 x 480 aspect kept); SDL follows it, and
    // draws at the screen's own pixel density so text stays sharp on a phone.
    g->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 int(eng::Director::kDesignSize.width), int(eng::Director::kDesignSize.height),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g->window) {
        say(std::string("cannot open the canvas (") + SDL_GetError() + ")");
        return 1;
    }
    g->sdlRenderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_ACCELERATED);
    if (!g->sdlRenderer) g->sdlRenderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_SOFTWARE);
    if (!g->sdlRenderer) {
        say(std::string("cannot draw on the canvas (") + SDL_GetError() + ")");
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    eng::Director& director = eng::Director::get();
    if (TTF_Init() == 0) {
        std::string error;
        g->fonts = desktop::FontLibrary::open(error);
        if (!g->fonts) say(error + "; labels are left undrawn");
    } else {
        say(std::string("no text rendering (") + TTF_GetError() + "); labels are left undrawn");
    }
    if (g->fonts) director.setTextRenderer(std::make_unique<desktop::SdlTextRenderer>(g->fonts));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        std::string error;
        if (auto audio = desktop::SdlAudioEngine::open(error)) director.setAudio(std::move(audio));
        else say(error + "; playing silent");
    } else {
        say(std::string("no audio (") + SDL_GetError() + "); playing silent");
    }

    g->renderer = std::make_unique<desktop::SdlRenderer>(g->sdlRenderer, g->fonts);
    g->input = std::make_unique<desktop::InputMapper>(desktop::InputMapper::Sink{
        [](const std::string& key, bool down) {
            eng::Director::get().postKey(key, down);
            g->scripted.recordKey(std::uint64_t(g->frames), key, down);
        },
        [](eng::TouchPhase phase, int id, eng::Vec2 at) {
            eng::Director::get().postTouch(phase, id, at);
            g->scripted.recordTouch(std::uint64_t(g->frames), phase, id, at);
        }});
    // Every save is copied to the browser's storage as soon as it is made.
    eng::KeyValueStore::setChangeListener([] { zombieSaveChanged(); });
    g->app = std::make_unique<game::AppDelegate>(commandLine.launch);
    if (!g->app->applicationDidFinishLaunching() && !director.runningScene()) {
        say("the game could not start");
        return 1;
    }
    if (commandLine.autoplay || commandLine.campaign > 0) g->bot = std::make_unique<AutoPlayer>(commandLine.campaign);
    g->benchFrames = zombieBenchFrames();
    g->benchBurst = zombieBenchBurst() != 0;
    // 60 calls a second, one game frame each, so the game's fixed step is real time; the call does
    // not return (the page keeps running the loop): it unwinds the stack, destroying the locals of
    // this function and main, so what the frames use lives in `g`.
    emscripten_set_main_loop(frame, 60, 1);
    return 0;
}
