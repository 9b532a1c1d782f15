/*
 * Puts a yes/no question between a purchase and its spending. askToBuy compares the balance with
 * the price, then either shows the popup over the running scene or runs the purchase directly. The
 * popup's two buttons both end in answer, which runs the stored callback on yes and removes the
 * layer either way.
 */
#include "game/app/ConfirmLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GameLanguage.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"

namespace game {

void ConfirmLayer::askToBuy(const std::string& item, int price, bool inDiamonds, std::function<void()> buy) {
    eng::Scene* running = eng::Director::get().runningScene();
    ConfirmLayer* ask = nullptr;
    // A balance equal to the price still asks: with 800 coins, a price of 800 asks and 801 does
    // not. `buy` is copied here, not moved, because the fallback below still needs it when create
    // returns null.
    if (running && getBase(inDiamonds ? GameGod : GameMoney) >= price) ask = create(question(item, price, inDiamonds), buy);
    if (ask) running->addChild(ask, kToastZOrder);
    else buy();  // nothing to ask (too little money) or no question to show: the purchase says
}

std::string ConfirmLayer::question(const std::string& item, int price, bool inDiamonds) {
    return tr(inDiamonds ? "confirm.ask_diamonds" : "confirm.ask_coins", {std::to_string(price), item});
}

ConfirmLayer* ConfirmLayer::create(const std::string& question, std::function<void()> buy) {
    return eng::createAutoreleased<ConfirmLayer>(question, std::move(buy));
}

bool ConfirmLayer::init(const std::string& question, std::function<void()> buy) {
    if (!eng::Layer::init()) return false;
    buy_ = std::move(buy);
    eng::Widget* layout = buildPopup(this, names::kLayoutConfirm);
    if (!layout) return false;
    // Without both answers the question could not be left or could not buy: the caller buys at once.
    if (!onRelease(layout, names::kWidgetConfirmNo, [this] { answer(false); }) ||
        !onRelease(layout, names::kWidgetConfirmYes, [this] { answer(true); }))
        return false;
    // The label is optional, unlike the buttons: without it the popup still opens and works.
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetConfirmQuestion)) label->setString(question);
    return true;
}

void ConfirmLayer::answer(bool yes) {
    if (answered_) return;
    // Set before the purchase runs, so a press arriving during the callback is ignored too.
    answered_ = true;
    if (yes && buy_) buy_();
    removeFromParent(true);
}

} // namespace game
