#include "game/app/AppDelegate.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace game {

AppDelegate::AppDelegate(LaunchOptions options) : options_(std::move(options)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::get();
    if (!options_.contentDir.empty()) director.resources().setRoot(options_.contentDir);
    eng::gameRandom().seed48(options_.seed);
    director.runWithScene(eng::Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::get().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::get().startAnimation(); }

void AppDelegate::report(nlohmann::json&) const {}

bool AppDelegate::quitRequested() const { return false; }

} // namespace game
