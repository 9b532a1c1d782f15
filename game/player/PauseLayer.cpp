/*
 * The pause screen, which holds one pause from constructor to destructor if a battle scene exists
 * when it is made. Continue simply removes the layer, and the destructor then resumes the battle.
 * Leaving puts a loading layer on the running scene, while the settings open as a child of this
 * layer.
 */
#include "game/player/PauseLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/menu/MountLayer.h"

namespace game {

namespace {
constexpr int kPauseAdvertisement = 10;
} // namespace

PauseLayer* PauseLayer::create() { return eng::createAutoreleased<PauseLayer>(); }

PauseLayer::PauseLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    Singleton<Global>::instance()->pauseLayer = this;
    if (pausedBattle_) pauseGame();
}

PauseLayer::~PauseLayer() {
    Global* g = Singleton<Global>::instance();
    if (g->pauseLayer == this) g->pauseLayer = nullptr;
    // Without a battle scene there is nothing left to resume, even if a pause was taken.
    if (pausedBattle_ && g->inScene) resumeGame();
}

bool PauseLayer::init() {
    if (!Layer::init()) return false;
    G_setAdv(kPauseAdvertisement);
    eng::Widget* layout = buildPopup(this, names::kLayoutPause);
    if (!layout) return false;
    // The results of these two are ignored: the screen still works without them, whereas a missing
    // continue button makes init() fail.
    onRelease(layout, names::kWidgetPauseLeave, [this] { leave(); });
    onRelease(layout, names::kWidgetPauseSettings, [this] { openSettings(); });
    // A pause screen nobody can close would hold the battle for good.
    if (!onRelease(layout, names::kWidgetPauseContinue, [this] { removeFromParent(true); })) return false;
    return true;
}

void PauseLayer::leave() {
    if (leaving_) return;  // one way back is enough
    eng::Scene* running = eng::Director::get().runningScene();
    LoadingLayer* loading = running ? LoadingLayer::createLoading(LoadingLayer::kModeHub) : nullptr;
    if (!loading) return;
    // Set only once the loading layer exists, so a failed attempt can be repeated.
    leaving_ = true;
    // An outcome already recorded is kept; leaving counts as a surrender only when there is none.
    if (CGameLayer* world = CGameLayer::current())
        if (world->outcome.empty()) world->outcome = "surrendered";
    // The pause layer is not removed here, so its pause stays in force under the loading layer.
    running->addChild(loading);
}

void PauseLayer::openSettings() {
    // Over the pause screen, and gone with it.
    if (MountLayer* settings = MountLayer::create()) addChild(settings, 1);
}

} // namespace game
