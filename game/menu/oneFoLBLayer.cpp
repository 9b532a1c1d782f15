/*
 * Holds a battle paused while it offers an advertisement, then hands out magazines and health when
 * the reward is reported. The constructor registers the layer in Global and routes the reward code
 * to paySupplies(), which finds the layer again and calls onVioLis(). The destructor undoes the
 * registration and the pause.
 */
#include "game/menu/oneFoLBLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/player/RoleNode.h"

namespace game {

namespace {
constexpr int kSupplyAdvertisement = 3;  // reported as code 103

// Looks the layer up when the report arrives, since the pack may have been closed by then; with
// none open, nothing is paid.
void paySupplies() {
    if (oneFoLBLayer* layer = Singleton<Global>::instance()->supplyPackLayer) layer->onVioLis();
}
} // namespace

oneFoLBLayer* oneFoLBLayer::create() { return eng::createAutoreleased<oneFoLBLayer>(); }

oneFoLBLayer::oneFoLBLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    Singleton<Global>::instance()->supplyPackLayer = this;
    setAdvRewardRoute(kAdvRewardFirst + kSupplyAdvertisement, paySupplies);
    if (pausedBattle_) pauseGame();
}

oneFoLBLayer::~oneFoLBLayer() {
    Global* g = Singleton<Global>::instance();
    // Clears only its own entry, so a newer pack that has registered itself stays reachable.
    if (g->supplyPackLayer == this) g->supplyPackLayer = nullptr;
    if (pausedBattle_ && g->inScene) resumeGame();
}

bool oneFoLBLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutSupplyPack);
    if (!layout) return false;
    if (!onRelease(layout, names::kWidgetSupplyPackClose, [this] { removeFromParent(true); })) return false;
    onRelease(layout, names::kWidgetSupplyPackWatch, [] { G_setAdv(kSupplyAdvertisement); });
    return true;
}

void oneFoLBLayer::onVioLis() {
    if (paid_) return;  // the pack lives to the end of the frame: a second report pays nothing
    paid_ = true;
    if (RoleNode* soldier = CGameLayer::currentPlayer()) {
        // A slot number that is not above 0, or that s_gunList lacks, gets nothing. A clip of 30
        // brings 2 * 30 = 60.
        for (int gun : soldier->slotGun)
            if (const GunState* state = s_gunList.find(gun); state && gun > 0) addZD(gun, kMagazines * state->clip);
        soldier->setLife();
    }
    // The toast goes on the scene, not on this layer, which is about to be removed.
    if (eng::Scene* running = eng::Director::get().runningScene())
        if (TostLayer* toast = TostLayer::createTost(0, tr("toast.supplied"))) running->addChild(toast, kToastZOrder);
    removeFromParent(true);
}

} // namespace game
