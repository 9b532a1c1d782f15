#include "frontends/headless/HeadlessRunner.h"

#include "engine/scene/Director.h"
#include "frontends/AllocationCount.h"
#include "frontends/RunReport.h"
#include "frontends/autoplay/AutoPlayer.h"
#include "frontends/ScriptedInput.h"
#if ZOMBIE_WITH_SDL
#include "frontends/desktop/Screenshot.h"
#endif
#include "game/app/AppDelegate.h"
#include "game/app/EssentialContent.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

int runHeadless(const CommandLine& commandLine) {
    ScriptedInput input;
    std::string error;
    if (!input.open(commandLine, error)) {
        std::fprintf(stderr, "zombie: %s\n", error.c_str());
        return 2;
    }

    game::AppDelegate app(commandLine.launch);
    if (!app.applicationDidFinishLaunching()) {
        // Nothing is played; the screen that says why the game cannot start is reported (and
        // drawn, with --screenshot) as the player would see it.
        if (eng::Director::get().runningScene()) {
            std::printf("%s\n", runReport(app, commandLine, 0).dump().c_str());
#if ZOMBIE_WITH_SDL
            if (!commandLine.screenshot.empty() && !desktop::saveOffscreenScreenshot(commandLine.screenshot, error))
                std::fprintf(stderr, "zombie: %s\n", error.c_str());
#endif
        }
        return app.argumentRefused() ? 2 : 1;
    }

    eng::Director& director = eng::Director::get();
    std::unique_ptr<AutoPlayer> bot;
    if (commandLine.autoplay || commandLine.campaign > 0) bot = std::make_unique<AutoPlayer>(commandLine.campaign);
    // A bot plays until its battles end; --frames still bounds it.
    long frames = commandLine.frames >= 0 ? commandLine.frames : bot ? 60L * 60 * 60 * 4 : 600;
    long ran = 0;
    // ZOMBIE_FRAME_LOG=FILE writes a line a frame: its number, its update in microseconds and the
    // heap allocations it made, so any scripted play can be measured from outside.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog(nullptr, std::fclose);
    if (const char* path = std::getenv("ZOMBIE_FRAME_LOG")) {
        frameLog.reset(std::fopen(path, "w"));
        if (!frameLog) std::fprintf(stderr, "zombie: cannot write the frame log %s\n", path);
    }
    for (; ran < frames && !app.quitRequested() && !(bot && bot->finished()); ++ran) {
        if (bot) {
            // What the bot does is the run's input too: recorded, it replays without the bot.
            std::size_t queued = director.queuedInput().size();
            bot->step(director, std::uint64_t(ran));
            input.recordQueuedSince(director, queued, std::uint64_t(ran));
        }
        if (!input.post(director, std::uint64_t(ran), error)) {
            std::fprintf(stderr, "zombie: input script %s: %s\n", commandLine.inputScript.c_str(), error.c_str());
            return 2;
        }
        if (!frameLog) {
            director.tick(eng::Director::kFrameInterval);
            continue;
        }
        std::uint64_t allocations = threadAllocations();
        auto start = std::chrono::steady_clock::now();
        director.tick(eng::Director::kFrameInterval);
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        std::fprintf(frameLog.get(), "%ld %lld %llu\n", ran, static_cast<long long>(micros.count()),
                     static_cast<unsigned long long>(threadAllocations() - allocations));
    }

    nlohmann::json report = runReport(app, commandLine, ran);
    if (bot && commandLine.campaign > 0) report["campaign"] = bot->battles();
    std::printf("%s\n", report.dump().c_str());

    int status = 0;
    // A screen the run needed could not be built: the report stands, but the run did not do
    // what it was asked.
    if (!game::contentFailure().empty()) {
        std::fprintf(stderr, "zombie: %s\n", game::contentFailure().c_str());
        status = 1;
    }
    if (bot && !bot->stopReason().empty()) {
        std::fprintf(stderr, "zombie: %s\n", bot->stopReason().c_str());
        status = 1;
    }
    if (!input.finish(error)) {
        std::fprintf(stderr, "zombie: %s\n", error.c_str());
        status = 1;
    }
    // The last frame, drawn offscreen: no window or display needed. (The simulator without SDL
    // hands runs with a screenshot to the desktop binary before they start.)
#if ZOMBIE_WITH_SDL
    if (!commandLine.screenshot.empty()) {
        if (!desktop::saveOffscreenScreenshot(commandLine.screenshot, error)) {
            std::fprintf(stderr, "zombie: %s\n", error.c_str());
            return 1;
        }
    }
#endif
    return status;
}
