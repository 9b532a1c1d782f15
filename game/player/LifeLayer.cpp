/*
 * Sells four offers for the GameGod currency from a popup. A tap travels from ask, which puts up a
 * confirm dialog, to buy, which wraps deliver in a single save; what was bought lands in the
 * global progress values, not in the layer. A button's visibility doubles as the record of what is
 * still for sale: hideFinishedOffers hides a limit that has reached the cap, and isOffered reads
 * that flag back before anything is asked or bought.
 */
#include "game/player/LifeLayer.h"

#include "game/app/ConfirmLayer.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"

#include <algorithm>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

// These values index offers_, kPrice and the two key tables below, so all of them must keep the
// same order.
enum Offer { kHungerLimit = 0, kMeat = 1, kHealthLimit = 2, kWater = 3 };
constexpr int kMeatFood = 0, kWaterFood = 2;
// The string-table keys of what each offer is called and of what the toast says it gave.
constexpr const char* kOfferName[LifeLayer::kOffers] = {"moriheishi.offer0", "moriheishi.offer1", "moriheishi.offer2",
                                                         "moriheishi.offer3"};
constexpr const char* kOfferGiven[LifeLayer::kOffers] = {"moriheishi.given0", "moriheishi.given1", "moriheishi.given2",
                                                          "moriheishi.given3"};
} // namespace

LifeLayer* LifeLayer::create() { return eng::createAutoreleased<LifeLayer>(); }

LifeLayer::LifeLayer() { Singleton<Global>::instance()->lifeLayer = this; }

LifeLayer::~LifeLayer() {
    Global* g = Singleton<Global>::instance();
    // A newer shop may have registered itself before this one is destroyed; its pointer must
    // survive.
    if (g->lifeLayer == this) g->lifeLayer = nullptr;
}

bool LifeLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutSupplyShop);
    if (!layout) return false;
    if (!onRelease(layout, names::kWidgetSuppliesClose, [this] { closeLayer(); })) return false;
    // A null button does not fail init: isOffered reports that offer as not for sale.
    for (int i = 0; i < kOffers; ++i) offers_[i] = onRelease(layout, text(names::kWidgetSupplyButton, i), [this, i] { ask(i); });
    // Limits already at the cap (or past it, from an old save) stop there.
    if (s_RoleHpMax >= kLimitCap) s_RoleHpMax = kLimitCap;
    if (s_RoleHugMax >= kLimitCap) s_RoleHugMax = kLimitCap;
    hideFinishedOffers();
    return true;
}

void LifeLayer::hideFinishedOffers() {
    if (offers_[kHealthLimit] && s_RoleHpMax >= kLimitCap) offers_[kHealthLimit]->setVisible(false);
    if (offers_[kHungerLimit] && s_RoleHugMax >= kLimitCap) offers_[kHungerLimit]->setVisible(false);
}

bool LifeLayer::isOffered(int offer) const { return offer >= 0 && offer < kOffers && offers_[offer] && offers_[offer]->isVisible(); }

void LifeLayer::ask(int offer) {
    if (!isOffered(offer)) return;
    // The callback holds its own reference, so the shop outlives the dialog even if closeLayer has
    // removed it by the time of the answer.
    eng::RefPtr<LifeLayer> shop(this);
    ConfirmLayer::askToBuy(tr(kOfferName[offer]), kPrice[offer], true, [shop, offer] { shop->buy(offer); });
}

void LifeLayer::buy(int offer) {
    // Asked again because the offer may have been hidden between the question and the answer.
    if (!isOffered(offer)) return;
    saveTogether([&] { deliver(offer); });  // the price and the supplies in one save
}

void LifeLayer::deliver(int offer) {
    if (costMoney(GameGod, kPrice[offer])) {  // its toast says when the diamonds fall short
        switch (offer) {
        case kHungerLimit:
            // At 1950 the step would give 2050, so the limit stops at 2000.
            s_RoleHugMax = std::min(s_RoleHugMax + kLimitStep, kLimitCap);
            // The current value rises by the same step. If it was within the old limit it stays
            // within the new one, as both are cut at the same cap.
            s_HargHp = std::min(saturatingAdd(s_HargHp, kLimitStep), kLimitCap);
            break;
        case kMeat:
            s_HargData[kMeatFood] = countUp(s_HargData[kMeatFood], kMostFood);
            break;
        case kHealthLimit:
            // Raises the limit alone; a soldier's hp takes it up when he is constructed or revived
            // by setLife.
            s_RoleHpMax = std::min(s_RoleHpMax + kLimitStep, kLimitCap);
            break;
        case kWater:
            s_HargData[kWaterFood] = countUp(s_HargData[kWaterFood], kMostFood);
            break;
        }
        hideFinishedOffers();
        TostLayer::show(tr("toast.bought", {tr(kOfferGiven[offer])}));
    }
    saveGame();
}

void LifeLayer::closeLayer() { removeFromParent(true); }

} // namespace game
