/*
 * Shows how many of each food the player carries and turns a tap into a meal. Eating changes the
 * shared counts and hunger, repaints the HUD and saves; the labels here follow at the next update,
 * which rereads the counts. The open backpack registers itself in Global, and pauses a battle for
 * as long as it exists.
 */
#include "game/player/HugDjLayer.h"

#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/player/GameUILayer.h"

namespace game {

namespace {
ShortText text;  // this module's short-text buffer
} // namespace

HugDjLayer* HugDjLayer::create() { return eng::createAutoreleased<HugDjLayer>(); }

HugDjLayer::HugDjLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    Singleton<Global>::instance()->hugDjLayer = this;
    if (pausedBattle_) pauseGame();
}

HugDjLayer::~HugDjLayer() {
    Global* g = Singleton<Global>::instance();
    // Clears the pointer only if it is still ours, so a backpack opened since then keeps its
    // registration.
    if (g->hugDjLayer == this) g->hugDjLayer = nullptr;
    if (pausedBattle_ && g->inScene) resumeGame();
}

bool HugDjLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutBackpack);
    if (!layout) return false;
    // A backpack nobody can close would hold a battle paused for good.
    if (!onRelease(layout, names::kWidgetSuppliesClose, [this] { closeLayer(); })) return false;
    for (int i = 0; i < kFoods; ++i) {
        // The index is captured by value because the handler runs long after the loop has ended.
        onRelease(layout, text(names::kWidgetSupplyButton, i), [this, i] { eat(i); });
        counts_[i] = findAs<eng::Text>(layout, text(names::kWidgetFoodCount, i));
    }
    // Fills the labels at once, before the owner's first update.
    update(0);
    return true;
}

void HugDjLayer::update(float) {
    for (int i = 0; i < kFoods; ++i)
        if (counts_[i]) counts_[i]->setString(tr("beibao.owned", {std::to_string(s_HargData[i])}));
}

void HugDjLayer::eat(int food) {
    if (food < 0 || food >= kFoods || s_HargData[food] <= 0) return;  // none left: nothing happens
    s_HargData[food] -= 1;
    // Hunger stops at the maximum and the surplus is lost: at 30 below it, a food worth 100 adds
    // only 30.
    s_HargHp = std::min(saturatingAdd(s_HargHp, kFoodValue[food]), s_RoleHugMax);
    if (GameUILayer* hud = Singleton<Global>::instance()->gameUILayer) hud->paintUI();
    saveGame();
}

void HugDjLayer::closeLayer() { removeFromParent(true); }

} // namespace game
