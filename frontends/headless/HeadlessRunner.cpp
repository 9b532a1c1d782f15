#include "frontends/headless/HeadlessRunner.h"

#include "engine/input/InputScript.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontends/desktop/Screenshot.h"
#include "game/app/AppDelegate.h"

#include <cstdio>
#include <nlohmann/json.hpp>

int runHeadless(const CommandLine& commandLine) {
    eng::InputScript script;
    if (!commandLine.inputScript.empty()) {
        std::string error;
        if (!script.load(commandLine.inputScript, error)) {
            std::fprintf(stderr, "zombie: %s\n", error.c_str());
            return 2;
        }
    }

    game::AppDelegate app(commandLine.launch);
    if (!app.applicationDidFinishLaunching()) return 1;

    eng::Director& director = eng::Director::get();
    long frames = commandLine.frames < 0 ? 600 : commandLine.frames;
    long ran = 0;
    for (; ran < frames && !app.quitRequested(); ++ran) {
        script.post(director, std::uint64_t(ran));
        director.tick(eng::Director::kFrameInterval);
    }

    nlohmann::json report;
    report["frames"] = ran;
    report["seed"] = commandLine.launch.seed;
    eng::Scene* scene = director.runningScene();
    report["scene"] = scene ? scene->className() : "";
    app.report(report);
    std::printf("%s\n", report.dump().c_str());

    // The last frame, drawn offscreen: no window or display needed.
    if (!commandLine.screenshot.empty()) {
        std::string error;
        if (!desktop::saveOffscreenScreenshot(commandLine.screenshot, error)) {
            std::fprintf(stderr, "zombie: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
