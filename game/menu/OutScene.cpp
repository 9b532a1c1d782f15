#include "game/menu/OutScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/MenuKeys.h"
#include "game/app/QuitLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/IntBase.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/GunShopLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/MenuWidgets.h"
#include "game/player/HugDjLayer.h"
#include "game/player/LifeLayer.h"

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

constexpr int kHouseAdvertisement = 11;  // shown each time the house comes up, pays nothing
const char* const kTopBar = names::kLayoutTopBar;
} // namespace

OutScene* OutScene::create() { return eng::createAutoreleased<OutScene>(); }

OutScene::OutScene() { Singleton<Global>::instance()->outScene = this; }

OutScene::~OutScene() {
    purgeLayoutReader();
    // This empties the whole texture cache, not just the hub's pictures, so what is needed next is
    // loaded again.
    eng::Director::get().textureCache().removeAll();
    Global* g = Singleton<Global>::instance();
    // Leaves the entry alone if another hub has registered since.
    if (g->outScene == this) g->outScene = nullptr;
}

bool OutScene::init() {
    if (!eng::Scene::init()) return false;

    // A page that cannot be built is said by the page and left out; the rest of the hub works.
    house_ = HouseLayer::create();
    if (house_) addChild(house_);
    levelMap_ = CLevelLayer::create();
    if (levelMap_) addChild(levelMap_);
    gunShop_ = GunShopLayer::create();
    if (gunShop_) addChild(gunShop_);

    topBar_ = eng::Node::create();
    addChild(topBar_);
    if (eng::Widget* layout = widgeGUI(kTopBar)) {
        topBar_->addChild(layout);
        back_ = findMenuWidget(layout, kTopBar, names::kWidgetHubBack);
        supplyShop_ = findMenuWidget(layout, kTopBar, names::kWidgetHubSupplyShop);
        supplyShopPlus_ = findMenuWidget(layout, kTopBar, names::kWidgetHubSupplyShopPlus);
        coins_ = findMenuWidget<eng::Text>(layout, kTopBar, names::kWidgetHubCoins);
        diamonds_ = findMenuWidget<eng::Text>(layout, kTopBar, names::kWidgetHubDiamonds);
        health_ = findMenuWidget<eng::Text>(layout, kTopBar, names::kWidgetHubHealth);
        hunger_ = findMenuWidget<eng::Text>(layout, kTopBar, names::kWidgetHubHunger);
        healthBar_ = findMenuWidget<eng::LoadingBar>(layout, kTopBar, names::kWidgetHubHealthBar);
        hungerBar_ = findMenuWidget<eng::LoadingBar>(layout, kTopBar, names::kWidgetHubHungerBar);
        for (eng::Widget* button : {back_, supplyShop_, supplyShopPlus_}) {
            if (!button) continue;
            button->setTouchEnabled(true);
            button->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onTopBarButton(sender, type); });
        }
    }

    setLayerTo(kPageHouse);

    // Back never leaves the game at once: a page goes back to the house, and the house asks
    // first. Popups in front take the key themselves (the menu focus closes them).
    eng::Director::get().eventDispatcher().addKeyListener(this, [this](const std::string& key, bool down) {
        if (down && isBackKey(key)) onBackKey();
    });
    scheduleUpdate();
    update(0);  // the balances are right from the first frame drawn
    return true;
}

// The page number is stored before the switch, even an unknown one: after setLayerTo(7) the same
// page stays visible, page() gives 7, and the back button leads to the house because 7 is not
// kPageHouse.
void OutScene::setLayerTo(int page) {
    page_ = page;
    auto show = [](eng::Node* layer, bool visible) {
        // A page that failed to build is null and has nothing to show; choosing it still hides the
        // others.
        if (layer) layer->setVisible(visible);
    };
    switch (page) {
    case kPageHouse:
        show(house_, true);
        show(levelMap_, false);
        show(gunShop_, false);
        G_setAdv(kHouseAdvertisement);
        break;
    case kPageLevelMap:
        show(house_, false);
        show(levelMap_, true);
        show(gunShop_, false);
        break;
    case kPageGunShop:
        show(house_, false);
        show(levelMap_, false);
        show(gunShop_, true);
        break;
    default:
        break;
    }
}

// Runs every frame and rewrites each label from the global state, so code that changes a balance
// need not tell the hub.
void OutScene::update(float dt) {
    if (coins_) coins_->setString(text("%d", getBase(GameMoney)));
    if (diamonds_) diamonds_->setString(text("%d", getBase(GameGod)));
    // Between battles the soldier is always at full health.
    if (health_) health_->setString(text("%d/%d", s_RoleHpMax, s_RoleHpMax));
    if (healthBar_) healthBar_->setPercent(100);
    if (hunger_) hunger_->setString(text("%d/%d", s_HargHp, s_RoleHugMax));
    // The maximum is checked to avoid dividing by zero. The percentage is cut to a whole number:
    // 50 of 80 gives 62.5 and shows as 62, so a bar just short of full does not round up to 100.
    if (hungerBar_ && s_RoleHugMax > 0)
        hungerBar_->setPercent(float(int(float(s_HargHp) / float(s_RoleHugMax) * 100)));
    // The backpack eats while it is open, in the hub as in a battle.
    if (HugDjLayer* backpack = Singleton<Global>::instance()->hugDjLayer) backpack->update(dt);
}

void OutScene::onBackKey() {
    // On the way out (a loading bar over the hub) there is nothing left to go back from; a popup
    // that reached here has no way back of its own (the tutorial, the story intro) and stays.
    for (const auto& child : children())
        if (dynamic_cast<LoadingLayer*>(child.get())) return;
    if (!openPopups().empty()) return;
    if (page_ == kPageHouse) QuitLayer::ask();
    else setLayerTo(kPageHouse);
}

void OutScene::onTopBarButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    if (sender == back_) {
        // From the house, back leads to the title through a loading layer; from any other page it
        // leads to the house.
        if (page_ == kPageHouse) {
            if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeTitle)) {
                if (eng::Scene* running = eng::Director::get().runningScene()) running->addChild(loading);
            }
        } else {
            setLayerTo(kPageHouse);
        }
    } else if (sender == supplyShop_ || sender == supplyShopPlus_) {
        // The shop is laid on the running scene, so the hub's page does not change beneath it.
        if (eng::Scene* running = eng::Director::get().runningScene())
            if (LifeLayer* shop = LifeLayer::create()) running->addChild(shop);
    }
}

} // namespace game
