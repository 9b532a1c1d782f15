#include "game/app/LoginScene.h"

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameHelpers.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/MenuKeys.h"
#include "game/app/QuitLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/menu/MountLayer.h"

namespace game {
namespace {
constexpr float kBlinkSeconds = 1.0f;  // "menuStar" fades down, then up, each this long
constexpr std::uint8_t kBlinkLow = 128;  // never below half: the start button is always there to see
// Reaches the host as request 220, since G_setAdv adds 100.
constexpr int kTitleAdvertisement = 120;
} // namespace

LoginScene* LoginScene::create() { return eng::createAutoreleased<LoginScene>(); }

bool LoginScene::init() {
    if (!eng::Scene::init()) return false;
    G_setAdv(kTitleAdvertisement);
    gMusicCreat(names::kMusicTitle);

    // Without its layout the title still stands (empty), so the error is seen and nothing crashes.
    eng::Widget* layout = widgeGUI(names::kLayoutTitle);
    if (!layout) return true;
    addChild(layout);
    eng::Widget* start = layout->seekWidgetByName(names::kWidgetStart);
    if (!start) {
        eng::logError("Zom/menu.csb has no widget \"menuStar\": the title cannot be left");
        return true;
    }
    // The title's back key asks whether to quit (where there is anything to quit).
    eng::Director::get().eventDispatcher().addKeyListener(this, [this](const std::string& key, bool down) {
        if (!down || !isBackKey(key)) return;
        for (const auto& child : children())
            if (dynamic_cast<LoadingLayer*>(child.get())) return;  // on the way into the hub
        QuitLayer::ask();
    });
    if (eng::Widget* settings = layout->seekWidgetByName(names::kWidgetTitleSettings)) {
        settings->setTouchEnabled(true);
        settings->addTouchEventListener([](eng::Widget*, eng::TouchEventType type) {
            if (type == eng::TouchEventType::Ended) MountLayer::open();
        });
    }
    start->setTouchEnabled(true);
    start->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onStart(sender, type); });
    start->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(kBlinkSeconds, kBlinkLow), eng::FadeTo::create(kBlinkSeconds, 255))));
    return true;
}

void LoginScene::onStart(eng::Widget*, eng::TouchEventType type) {
    // Unlike the popup buttons, a cancelled touch does nothing here.
    if (type != eng::TouchEventType::Ended) return;
    eng::Scene* running = eng::Director::get().runningScene();
    if (!running) return;
    if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModePreloadToHub)) running->addChild(loading);
}

} // namespace game
