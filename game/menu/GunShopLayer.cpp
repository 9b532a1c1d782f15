/*
 * Shows the guns as cards and opens the popup for the one tapped. The widget arrays share one
 * index, which is also the gun's key in x_Gun and s_gunList, and a widget missing from the layout
 * leaves a null that the later code skips. init() collects the widgets before its first
 * setGunIcon(), which refreshes marks and prices from the saved pack and gun list and has to be
 * called again when either changes.
 */
#include "game/menu/GunShopLayer.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/menu/OutScene.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/TostGunLayer.h"

#include <algorithm>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

const char* const kShop = names::kLayoutGunShop;
constexpr float kStartScrollPercent = 0.6f;  // just off the left end: the first card shows whole
} // namespace

GunShopLayer* GunShopLayer::create() { return eng::createAutoreleased<GunShopLayer>(); }

GunShopLayer::GunShopLayer() { Singleton<Global>::instance()->gunShopLayer = this; }

// A newer shop may have registered itself before this one is destroyed; its pointer must then
// stay.
GunShopLayer::~GunShopLayer() {
    Global* g = Singleton<Global>::instance();
    if (g->gunShopLayer == this) g->gunShopLayer = nullptr;
}

bool GunShopLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Widget* layout = widgeGUI(kShop);
    if (!layout) return false;
    addChild(layout);
    scrollView_ = findMenuWidget<eng::ScrollView>(layout, kShop, names::kWidgetGunShopScroll);

    for (int i = 0; i < kGuns; ++i) {
        prices_[i] = findMenuWidget<eng::Text>(layout, kShop, text(names::kWidgetGunShopPrice, i));
        coins_[i] = findMenuWidget(layout, kShop, text(names::kWidgetGunShopCoin, i));
        diamonds_[i] = findMenuWidget(layout, kShop, text(names::kWidgetGunShopDiamond, i));
        buttons_[i] = findMenuWidget(layout, kShop, text(names::kWidgetGunShopButton, i));
        if (!buttons_[i]) continue;
        buttons_[i]->setTouchEnabled(true);
        buttons_[i]->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });
        // The mark is a child of the button, so half the button's size centres it and it moves
        // with the card. A card without a button gets no mark.
        marks_[i] = eng::Sprite::createWithSpriteFrameName(names::kFrameEquipped);
        if (marks_[i]) {
            eng::Size size = buttons_[i]->contentSize();
            marks_[i]->setPosition(size.width / 2, size.height / 2);
            buttons_[i]->addChild(marks_[i]);
        }
    }
    setGunIcon();

    if (scrollView_) {
        scrollView_->addEventListener([this](eng::ScrollView* sender, eng::ScrollEventType type) { onScroll(sender, type); });
        // Scroll events raised by this jump do not count as a drag, since no button is pressed yet
        // and dragCount is 0.
        scrollView_->jumpToPercentHorizontal(kStartScrollPercent);
    }
    return true;
}

bool GunShopLayer::isMarked(int gun) const {
    return gun >= 0 && gun < kGuns && marks_[gun] && marks_[gun]->isVisible();
}

void GunShopLayer::setGunIcon() {
    for (int i = 0; i < kGuns; ++i) {
        // An empty pack slot holds -1, which matches no card.
        if (marks_[i]) marks_[i]->setVisible(s_RolePackList[0] == i || s_RolePackList[1] == i);
        showPrice(i);
    }
}

// A card's price as the card would sell it: coins, else diamonds; a gun owned or free says so.
void GunShopLayer::showPrice(int gun) {
    if (!prices_[gun] || !x_Gun.contains(gun)) return;
    const GunData& data = x_Gun[gun];
    // Coins win when both prices are set: money 500 with money1 20 shows the coin icon and 500. An
    // owned gun hides both icons whatever its price.
    bool owned = s_gunList[gun].state > 0, inCoins = data.money > 0, inDiamonds = !inCoins && data.money1 > 0;
    if (coins_[gun]) coins_[gun]->setVisible(!owned && inCoins);
    if (diamonds_[gun]) diamonds_[gun]->setVisible(!owned && inDiamonds);
    if (owned || !(inCoins || inDiamonds)) {
        prices_[gun]->setTextKey(owned ? "gunshop.owned" : "gunshop.free");
        // With both icons hidden the words are centred across the button; without a button the
        // label keeps its x.
        prices_[gun]->setAnchorPoint({0.5f, 0.5f});
        prices_[gun]->setPositionX(buttons_[gun] ? buttons_[gun]->contentSize().width / 2 : prices_[gun]->position().x);
    } else {
        prices_[gun]->setString(text("%d", inCoins ? data.money : data.money1));
    }
}

void GunShopLayer::onScroll(eng::ScrollView*, eng::ScrollEventType) { guard.scrolled(); }

void GunShopLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (!guard.tapped(type)) return;
    auto at = std::find(std::begin(buttons_), std::end(buttons_), sender);
    // The widget's position in buttons_ is the gun's number, so the order in which init() fills
    // the array must stay.
    if (at != std::end(buttons_)) openGun(int(at - std::begin(buttons_)));
}

void GunShopLayer::openGun(int gun) {
    // The pack is left alone until the gun is equipped: a card closed unused changes nothing.
    // Over the hub rather than inside this page: a page lies under the top bar, which would cover
    // the popup's close button.
    TostGunLayer* popup = TostGunLayer::createTostGun(gun);
    if (!popup) return;
    // A page that has no parent takes the popup as its own child, so the card still opens.
    if (eng::Node* hub = parent()) hub->addChild(popup, OutScene::kPopupZOrder);
    else addChild(popup);
}

} // namespace game
