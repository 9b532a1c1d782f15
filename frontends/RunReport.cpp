/*
 * Builds the run's JSON summary from the director's running scene, the command line and the app.
 * runReport fills in the basic keys, then hands the same object to the app to add to. The widget
 * and text lists are added last, and only when the ui option is set.
 */
#include "frontends/RunReport.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TouchableWidgets.h"
#include "engine/ui/VisibleTexts.h"
#include "game/app/AppDelegate.h"

#include <nlohmann/json.hpp>

namespace {

// The touchable widgets on screen, front-most first, in design coordinates (y up); the one the
// keys' focus is on says so.
nlohmann::json uiReport(eng::Scene* scene) {
    // An explicit array, so that a screen without widgets gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    const eng::Widget* focused = eng::Director::get().focus().focused();
    for (const eng::TouchableWidget& w : eng::touchableWidgets(scene)) {
        nlohmann::json entry = {{"name", w.name},
                                {"layer", w.layer},
                                {"x", w.rect.origin.x},
                                {"y", w.rect.origin.y},
                                {"w", w.rect.size.width},
                                {"h", w.rect.size.height}};
        // The key is left out for the other widgets, never written as false.
        if (w.widget == focused) entry["focus"] = true;
        list.push_back(entry);
    }
    return list;
}

// The texts on screen, front-most first: what a player reads.
nlohmann::json textsReport(eng::Scene* scene) {
    nlohmann::json list = nlohmann::json::array();
    // Each inner pair starts with a string, so nlohmann builds an object from the braces, not
    // nested arrays.
    for (const eng::VisibleText& t : eng::visibleTexts(scene)) list.push_back({{"text", t.text}, {"layer", t.layer}});
    return list;
}

} // namespace

nlohmann::json runReport(const game::AppDelegate& app, const CommandLine& commandLine, long frames) {
    nlohmann::json report;
    report["frames"] = frames;
    report["seed"] = commandLine.launch.seed;
    eng::Scene* scene = eng::Director::get().runningScene();
    // Between scenes the key stays, with an empty string.
    report["scene"] = scene ? scene->className() : "";
    app.report(report);
    if (commandLine.ui) {
        report["ui"] = uiReport(scene);
        report["texts"] = textsReport(scene);
    }
    return report;
}
