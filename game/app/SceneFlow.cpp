/*
 * Makes the top-level screens and puts them on display. The battle, the hub and the page change
 * each go through a replaceable function; while it is empty, the built-in screen, or the hub that
 * Global points to, is used. Making and switching are separate steps, so a caller can replace a
 * null scene before it calls switchScene.
 */
#include "game/app/SceneFlow.h"

#include "engine/scene/Director.h"
#include "game/app/Global.h"
#include "game/app/LoginScene.h"
#include "game/battle/InScene.h"
#include "game/menu/OutScene.h"

namespace game {
namespace {

// The screens themselves.
eng::Scene* builtInBattle() { return InScene::create(); }
eng::Scene* builtInHub() { return OutScene::create(); }

// Replacements set by tests; empty means the built-in screen.
SceneFactory& battleFactory() {
    static SceneFactory factory;
    return factory;
}
SceneFactory& hubFactory() {
    static SceneFactory factory;
    return factory;
}
std::function<void(int)>& hubPageHandler() {
    static std::function<void(int)> handler;
    return handler;
}

} // namespace

void switchScene(eng::Scene* scene) {
    if (!scene) return;
    eng::Director& director = eng::Director::get();
    // With no scene running yet, there is nothing to hold and only the replacement is done.
    if (eng::Scene* running = director.runningScene()) {
        running->stopAllActions();
        running->pause();
    }
    director.replaceScene(scene);
}

eng::Scene* createTitleScene() { return LoginScene::create(); }
// The factory is looked up on each call, so a new one affects the next battle made, not the one
// showing.
eng::Scene* createBattleScene() { return battleFactory() ? battleFactory()() : builtInBattle(); }
eng::Scene* createHubScene() { return hubFactory() ? hubFactory()() : builtInHub(); }

void showHubPage(int page) {
    // With neither a handler nor a hub, the request is dropped.
    if (hubPageHandler()) hubPageHandler()(page);
    else if (OutScene* hub = Singleton<Global>::instance()->outScene) hub->setLayerTo(page);
}

void setBattleSceneFactory(SceneFactory factory) { battleFactory() = std::move(factory); }
void setHubSceneFactory(SceneFactory factory) { hubFactory() = std::move(factory); }
void setHubPageHandler(std::function<void(int)> handler) { hubPageHandler() = std::move(handler); }

} // namespace game
