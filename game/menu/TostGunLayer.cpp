/*
 * Shows one gun's card and carries out its purchase or its equipping. init() takes the price, the
 * one active button and the stat targets from x_Gun, and update() counts the stats up frame by
 * frame. onButton() leads to a plain close, to an equip, or to a question whose consent runs
 * buyOrEquip(). Ownership is read from s_gunList whenever it matters, and buyOrEquip() writes the
 * pack list before it calls on the house and the gun shop.
 */
#include "game/menu/TostGunLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/ConfirmLayer.h"
#include "game/app/GameLanguage.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/MenuWidgets.h"

#include <algorithm>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

const char* const kDetail = names::kLayoutGunDetail;
constexpr float kPictureScale = 0.6f;
constexpr int kShownPerFrame = 2;  // percent
} // namespace

TostGunLayer* TostGunLayer::createTostGun(int gun) { return eng::createAutoreleased<TostGunLayer>(gun); }

bool TostGunLayer::init(int shownGun) {
    if (!eng::Layer::init()) return false;
    // Checked before the number is stored, because init() and the button handlers index x_Gun and
    // s_gunList with it.
    if (!x_Gun.contains(shownGun)) {
        eng::logError("the gun shop has no gun " + std::to_string(shownGun));
        return false;
    }
    gun = shownGun;
    const GunData& data = x_Gun[gun];

    eng::Widget* layout = buildPopup(this, kDetail);
    if (!layout) return false;
    closeButton_ = findMenuWidget(layout, kDetail, names::kWidgetGunClose);
    if (!closeButton_) return false;  // a popup nobody can close would cover the shop for good

    auto handler = [this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); };
    eng::Widget* buy = findMenuWidget(layout, kDetail, names::kWidgetGunBuy);
    eng::Widget* equip = findMenuWidget(layout, kDetail, names::kWidgetGunEquip);

    if (eng::Widget* spot = findMenuWidget(layout, kDetail, names::kWidgetGunPictureSpot)) {
        // The spot only marks a place: it turns transparent, and the gun's picture is added to the
        // layout at its position.
        spot->setOpacity(0);
        if (eng::Sprite* picture = eng::Sprite::create(text(names::kGunPicture, gun))) {
            picture->setScale(kPictureScale);
            picture->setPosition(spot->position());
            layout->addChild(picture);
        }
    }
    if (auto* name = findMenuWidget<eng::Text>(layout, kDetail, names::kWidgetGunName)) name->setString(contentText(data.nameKey, data.name));

    // A coin price of 1 or more wins. Otherwise the diamond price is shown and the coin icon
    // hidden: money 0 with money1 30 shows 30. When both are 0 the gun is free.
    int price = data.money;
    if (price < 1) {
        if (eng::Widget* coin = findMenuWidget(layout, kDetail, names::kWidgetGunCoinIcon)) coin->setVisible(false);
        price = data.money1;
    }
    if (auto* label = findMenuWidget<eng::Text>(layout, kDetail, names::kWidgetGunPrice)) label->setString(text("%d", price));

    bool owned = s_gunList[gun].state > 0;
    // buyButton_ is whichever button stays visible, so for an owned or free gun it is the equip
    // button. The hidden one gets no listener.
    if (owned || price < 1) {
        if (buy) buy->setVisible(false);
        buyButton_ = equip;
    } else {
        if (equip) equip->setVisible(false);
        buyButton_ = buy;
    }
    for (eng::Widget* button : {buyButton_, closeButton_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener(handler);
    }

    // Each row pairs the number to print at the end with the percentage the count-up aims for. A
    // dps of 250 aims at 50 while the label ends on attack. A clip1 of 12 aims at 120: update()
    // stops the bar at 100 but lets the number run on to 12.
    const int rows[kStats][2] = {{data.attack, data.dps / 5},
                                 {data.clip, data.clip},
                                 {data.clip1, data.clip1 * 10},
                                 {data.crit, data.crit},
                                 {data.weig, data.weig}};
    for (int r = 0; r < kStats; ++r) {
        values_[r] = rows[r][0];
        targets_[r] = rows[r][1];
        bars_[r] = findMenuWidget<eng::LoadingBar>(layout, kDetail, text(names::kWidgetGunStatBar, r));
        labels_[r] = findMenuWidget<eng::Text>(layout, kDetail, text(names::kWidgetGunStat, r));
        if (bars_[r]) bars_[r]->setPercent(0);
    }
    scheduleUpdate();
    return true;
}

void TostGunLayer::update(float) {
    for (int r = 0; r < kStats; ++r) {
        // Steps by 2 without passing the target: with a target of 35, 34 is followed by 35. The
        // inner max keeps shown_ from ever falling, even for a target below the starting -20.
        shown_[r] = std::min(shown_[r] + kShownPerFrame, std::max(targets_[r], shown_[r]));
        // The wait before the count-up shows as empty bars and zeros, not as negative numbers.
        int shown = std::max(shown_[r], 0);
        if (bars_[r]) bars_[r]->setPercent(float(std::min(shown, 100)));
        if (labels_[r]) {
            // The number grows in step with the count: value 80, target 50 and shown 20 give 80 *
            // 20 / 50 = 32. The product is taken in long long so that it cannot overflow an int,
            // and the test for a positive target prevents a division by zero.
            long long value = targets_[r] > 0 ? (long long)values_[r] * shown / targets_[r] : 0;
            labels_[r]->setString(text("%lld", value));
        }
    }
}

void TostGunLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    const GunData& data = x_Gun[gun];
    // Only a gun that is both unowned and priced goes through the question; an owned or free one
    // is handled at once further down.
    if (sender == buyButton_ && s_gunList[gun].state <= 0 && (data.money > 0 || data.money1 > 0)) {
        // A purchase asks first; the card stays open beneath the question, and after a cancel.
        bool inDiamonds = data.money <= 0;
        // The answer comes after this call has returned, so the callback holds a counted reference
        // that keeps the card alive until then.
        eng::RefPtr<TostGunLayer> card(this);
        ConfirmLayer::askToBuy(contentText(data.nameKey, data.name), inDiamonds ? data.money1 : data.money, inDiamonds, [card] {
            saveTogether([card] { card->buyOrEquip(); });  // the price and the gun in one save
            card->removeFromParent(true);
        });
        return;
    }
    if (sender == buyButton_) saveTogether([this] { buyOrEquip(); });
    removeFromParent(true);  // after an equip or a close alike
}

// Takes ownership first if needed, then equips. The payment comes before any change, so a refused
// one leaves both the gun's state and the pack as they were.
void TostGunLayer::buyOrEquip() {
    const GunData& data = x_Gun[gun];
    GunState& state = s_gunList[gun];
    if (state.state <= 0) {
        bool paid = data.money > 0 ? costMoney(GameMoney, data.money) : costMoney(GameGod, data.money1);
        if (!paid) return;  // too little money: costMoney said so, nothing changes
        state.state = 1;
        if (data.money > 0 || data.money1 > 0) TostLayer::show(tr("toast.bought_gun", {contentText(data.nameKey, data.name)}));  // a free gun is only taken
    }
    if (state.state <= 0) return;

    Global* g = Singleton<Global>::instance();
    // The house decides which slot is filled. Its value is clamped to a valid index, and without a
    // house slot 0 is used.
    int slot = g->houseLayer ? std::clamp(g->houseLayer->packSlot, 0, kPackSlots - 1) : 0;
    // Equipping the gun that sits in the other slot: that slot takes this slot's gun (or its
    // emptiness), so the two trade places and the gun is never carried twice.
    int other = 1 - slot;
    // The other slot must be written first, while this slot still holds its old gun. With a pack
    // of {3, 7}, slot 0 and gun 7, slot 1 takes the 3 and slot 0 then takes the 7, giving {7, 3}.
    if (s_RolePackList[other] == gun) s_RolePackList[other] = s_RolePackList[slot];
    s_RolePackList[slot] = gun;
    if (g->houseLayer) g->houseLayer->setPackGun();  // which saves
    else saveGame();
    if (g->gunShopLayer) g->gunShopLayer->setGunIcon();
}

} // namespace game
