#pragma once

#include "game/app/LaunchOptions.h"
#include "game/app/StartProblem.h"
#include "game/data/Clock.h"

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The game as a front end sees it: start it, send it to the background and back, and ask it how
// things stand for the simulator's report.
class AppDelegate {
public:
    explicit AppDelegate(LaunchOptions options);
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Sets up the director and shows the first scene. False if the game cannot start: its
    // content is missing or broken, which is said and shown on the screen in place of the title.
    bool applicationDidFinishLaunching();
    // After a failed start: the command line named something the content does not have (a level,
    // a layout), which front ends report as a bad argument.
    bool argumentRefused() const { return argumentRefused_; }
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Adds the game's state to the headless report.
    void report(nlohmann::json& out) const;
    // The game asked to end (the player quit from the hub).
    bool quitRequested() const;

    const LaunchOptions& options() const { return options_; }

private:
    bool cannotStart(const StartProblem& problem);

    LaunchOptions options_;
    // The day --date asked for, in use while this game runs; the clock before it goes back after.
    std::unique_ptr<FixedClock> date_;
    Clock* clockBefore_ = nullptr;
    bool argumentRefused_ = false;
    std::string cannotStartLanguage_;  // the language the cannot-start screen speaks, once shown
};

} // namespace game
