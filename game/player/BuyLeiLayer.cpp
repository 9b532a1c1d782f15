/*
 * Sells one pack of grenades from a popup. Setup reads the unit price and words the offer; a tap
 * on the buy button charges the player, adds the grenades and closes. The unit price picks the
 * currency, but the charge is for the whole pack. A running battle is paused on construction and
 * resumed on destruction.
 */
#include "game/player/BuyLeiLayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/data/XmlLookup.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace game {

namespace {
// Multiplied in 64 bits, then clamped: a unit price of 500000000 would make 2500000000, past
// INT_MAX. The offer and the charge both use this, so they agree.
int packPrice(int price) { return int(std::clamp<long long>(1LL * BuyLeiLayer::kPackSize * price, 0, INT_MAX)); }
} // namespace

BuyLeiLayer* BuyLeiLayer::create() { return eng::createAutoreleased<BuyLeiLayer>(); }

BuyLeiLayer::BuyLeiLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    if (pausedBattle_) pauseGame();
}

BuyLeiLayer::~BuyLeiLayer() {
    if (pausedBattle_ && Singleton<Global>::instance()->inScene) resumeGame();
}

// The offer is longer than the 31 bytes of the short-text buffer, so it is filled in whole.
std::string BuyLeiLayer::offerText(int price) {
    // Must split at the same threshold as paidInCoins: 99 reads as 495 diamonds, 100 as 500 coins.
    return tr(price < kCoinPriceFrom ? "buylei.offer_diamonds" : "buylei.offer_coins", {std::to_string(packPrice(price))});
}

bool BuyLeiLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutBuyGrenades);
    if (!layout) return false;
    // Without a close button the popup is refused, since it could hold the battle paused; the buy
    // button may be missing.
    if (!onRelease(layout, names::kWidgetBuyGrenadesClose, [this] { removeFromParent(true); })) return false;
    onRelease(layout, names::kWidgetBuyGrenades, [this] { buy(); });
    price_ = int(getXml_float(names::kXmlPub, 0, "LeiMoney"));
    if (price_ < 0) {
        // A negative price would pay the player for taking grenades.
        eng::logErrorOnce("LeiMoney<0", "xml/pubManager.xml: \"LeiMoney\" is negative; grenades are offered for nothing");
        price_ = 0;
    }
    if (auto* offer = findAs<eng::Text>(layout, names::kWidgetBuyGrenadesOffer)) offer->setString(offerText(price_));
    return true;
}

void BuyLeiLayer::buy() {
    if (bought_) return;
    saveTogether([this] {  // the price and the grenades in one save
        // This return leaves only the lambda; bought_ stays false, so the popup remains open for
        // another try.
        if (!costMoney(paidInCoins() ? GameMoney : GameGod, packPrice(price_))) return;  // its toast says why
        bought_ = true;
        s_LeiNum = saturatingAdd(s_LeiNum, kPackSize);
        saveGame();
    });
    if (!bought_) return;
    TostLayer::show(tr("toast.bought", {tr("toast.plus_grenades", {std::to_string(kPackSize)})}));
    removeFromParent(true);
}

} // namespace game
