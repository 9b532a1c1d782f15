#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/app/LaunchOptions.h"
#include "game/data/Clock.h"

#include <memory>
#include <string>

namespace harness {

// A fresh game for one test: the director and the game's process-wide state reset, a temporary
// save folder, a settable clock and a seeded generator. Everything is put back when it goes.
//
//   GameHarness game(contentDir);
//   ASSERT_TRUE(game.boot());       // start-up as the front ends do it
//   game.step(50);
//   ASSERT_TRUE(game.tap("menuStar"));
class GameHarness {
public:
    // `contentDir` empty: the repository's content/.
    explicit GameHarness(const std::string& contentDir = std::string(), long seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game (data tables, saved progress, the title scene) with these options filled
    // in: content, save folder, seed. False if it did not start.
    bool boot(game::LaunchOptions options = {});
    // Only the store and the data tables, no scene: for tests of progress and tables. Called
    // again, it is the next launch: what is in memory is forgotten, what was saved is read.
    bool bootData();

    // Runs `frames` frames of 1/60 s.
    void step(int frames = 1);
    // The first widget called `name` in the running scene (or null).
    eng::Widget* findWidget(const std::string& name) const;
    // Presses and releases the widget `name` at its centre (two frames: began, then ended).
    // False if no such widget is in the running scene.
    bool tap(const std::string& name);
    // The same, but the touch is dragged off the widget before it ends (cancelled).
    bool tapAndDragOff(const std::string& name);
    // A press and release at a point of the design screen (two frames).
    void tapAt(eng::Vec2 point);
    // A key pressed and released ("escape" is the back key), one frame.
    void pressKey(const std::string& key);

    eng::Scene* scene() const;
    std::string sceneName() const;
    const std::string& saveDir() const { return saveDir_; }
    const std::string& contentDir() const { return contentDir_; }
    game::FixedClock& clock() { return clock_; }
    void seed(long seed);

    // A second start in the same save folder, as the next launch of the game: state reset,
    // saved progress read again.
    bool restart(game::LaunchOptions options = {});

private:
    void resetProcessState();

    std::string contentDir_;
    std::string saveDir_;
    long seed_;
    game::FixedClock clock_;
    int nextTouchId_ = 1;
};

} // namespace harness
