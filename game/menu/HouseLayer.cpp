#include "game/menu/HouseLayer.h"

#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/menu/EverDayLayer.h"
#include "game/menu/FirstVisit.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/MountLayer.h"
#include "game/menu/OutScene.h"
#include "game/player/HugDjLayer.h"
#include "game/player/RoleNode.h"

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

const char* const kHouse = names::kLayoutHouse;
constexpr int kAdvertRequest = 2;        // rewarded: pays through onVioLis
// With the first reward code at 100, request 2 comes back as 102.
constexpr int kAdvertCode = kAdvRewardFirst + kAdvertRequest;  // as the host reports it
constexpr int kPlainAdvertisement = 120; // shown on the way to the map and the shop
constexpr float kHaloSeconds = 3000, kHaloDegrees = 360000;  // 120 degrees a second, for good
constexpr float kPulseSeconds = 0.7f;
constexpr float kSoldierScale = 1.4f;
constexpr float kPackIconScale = 0.4f;
constexpr int kPackIconZ = 1;
constexpr int kSoldierZ = 2;

OutScene* hub() { return Singleton<Global>::instance()->outScene; }

// The texture of the picture "Zom/gun_<n>.png" as a frame, or null (said by the cache).
eng::SpriteFrame* gunPicture(int gun) {
    eng::Texture* texture = eng::Director::get().textureCache().get(text(names::kGunPicture, gun));
    return texture ? eng::SpriteFrame::create(texture) : nullptr;
}

} // namespace

HouseLayer* HouseLayer::create() { return eng::createAutoreleased<HouseLayer>(); }

HouseLayer::HouseLayer() { Singleton<Global>::instance()->houseLayer = this; }

HouseLayer::~HouseLayer() {
    Global* g = Singleton<Global>::instance();
    // A new house may register before the old one is destroyed; the old one then leaves the new
    // entry alone.
    if (g->houseLayer == this) g->houseLayer = nullptr;
}

bool HouseLayer::init() {
    if (!eng::Layer::init()) return false;
    setAdvRewardRoute(kAdvertCode, [] {
        if (HouseLayer* house = Singleton<Global>::instance()->houseLayer) house->onVioLis();
    });

    eng::Widget* layout = widgeGUI(kHouse);
    if (!layout) return false;
    addChild(layout);
    slot1_ = findMenuWidget(layout, kHouse, names::kWidgetHouseSlot1);
    slot2_ = findMenuWidget(layout, kHouse, names::kWidgetHouseSlot2);
    map_ = findMenuWidget(layout, kHouse, names::kWidgetHouseMap);
    daily_ = findMenuWidget(layout, kHouse, names::kWidgetHouseDaily);
    backpack_ = findMenuWidget(layout, kHouse, names::kWidgetHouseBackpack);
    advert_ = findMenuWidget(layout, kHouse, names::kWidgetHouseAdvert);
    settings_ = findMenuWidget(layout, kHouse, names::kWidgetTitleSettings);
    halo_ = findMenuWidget(layout, kHouse, names::kWidgetHouseHalo);
    for (eng::Widget* button : {slot1_, slot2_, map_, daily_, backpack_, advert_, settings_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });
    }

    if (halo_) halo_->runAction(eng::RotateBy::create(kHaloSeconds, kHaloDegrees));
    if (s_HousVio_Num < 1) hideAdvert();
    if (advert_ && advert_->isVisible())
        advert_->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, 1.1f), eng::ScaleTo::create(kPulseSeconds, 0.9f))));

    // The layout marks where the soldier stands with an invisible button; it is only a marker.
    if (eng::Widget* spot = findMenuWidget(layout, kHouse, names::kWidgetHouseSoldierSpot)) {
        spot->setAnchorPoint({0.5f, 0});
        spot->setOpacity(0);
        spot->setTouchEnabled(false);
        soldier_ = RoleNode::createRole(0, spot->position());
        if (soldier_) {
            soldier_->skeleton->setScale(kSoldierScale);
            addChild(soldier_, kSoldierZ);
        }
    }

    packIcon1_ = eng::Sprite::createWithSpriteFrameName(names::kFrameEmpty);
    packIcon2_ = eng::Sprite::createWithSpriteFrameName(names::kFrameEmpty);
    for (auto [icon, slot] : {std::pair{packIcon1_, slot1_}, std::pair{packIcon2_, slot2_}}) {
        if (!icon) continue;
        icon->setScale(kPackIconScale);
        if (slot) icon->setPosition(slot->position());
        addChild(icon, kPackIconZ);
    }
    setPackGun();

    // On the first visit the tutorial shows the player round the house: the day's reward, opened
    // beneath it, would hide everything it points at, so it waits for the next visit.
    if (b_EveryAuto && b_EveryDay_Open && s_FirstHelp != 0) {
        if (OutScene* scene = hub())
            if (EverDayLayer* daily = EverDayLayer::create()) scene->addChild(daily, OutScene::kPopupZOrder);
        b_EveryAuto = false;
    }
    if (s_FirstHelp == 0) startFirstVisit(hub());
    return true;
}

void HouseLayer::setPackGun() {
    int a = s_RolePackList[0];
    if (a >= 0 && s_RolePackList[1] == a) s_RolePackList[1] = -1;  // the two slots never hold the same gun
    showPackGun(0);
    showPackGun(1);
    // He holds the first gun he carries: slot 0's, or slot 1's while slot 0 is empty.
    int held = a >= 0 ? a : s_RolePackList[1];
    if (soldier_ && soldier_->skeleton && x_Gun.contains(held)) {
        soldier_->skeleton->setSkin(x_Gun[held].skin);
        soldier_->skeleton->setAnimation(RoleNode::kBodyTrack, text(names::kRoleIdle, x_Gun[held].guntype), true);
    }
    saveGame();
}

void HouseLayer::showPackGun(int slot) {
    eng::Sprite* icon = packIcon(slot);
    if (!icon) return;
    int gun = s_RolePackList[slot];
    eng::SpriteFrame* picture = x_Gun.contains(gun) ? gunPicture(gun) : nullptr;
    // An empty slot (or a gun without its picture) shows as empty, never as the gun it held before.
    if (!picture) {
        picture = eng::Director::get().spriteFrameCache().getSpriteFrame(names::kFrameEmpty);
        gun = -1;
    }
    if (picture) icon->setSpriteFrame(picture);
    shownGun_[slot] = gun;
}

void HouseLayer::onVioLis() {
    // One reward for each advertisement asked for: a host that reports it twice, or reports one
    // never asked for, pays nothing more.
    if (!advertAsked_) return;
    advertAsked_ = false;
    s_HousVio_Num -= 1;
    mountBase(GameGod, kAdvertDiamonds);
    if (s_HousVio_Num < 1) hideAdvert();
    saveGame();
    TostLayer::show(tr("toast.claimed_given", {tr("toast.plus_diamonds", {std::to_string(kAdvertDiamonds)})}));
}

void HouseLayer::hideAdvert() {
    if (halo_) halo_->setVisible(false);
    if (advert_) advert_->setVisible(false);
}

void HouseLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    OutScene* scene = hub();
    if (sender == slot1_ || sender == slot2_) {
        packSlot = sender == slot1_ ? 0 : 1;
        if (scene) scene->setLayerTo(OutScene::kPageGunShop);
        G_setAdv(kPlainAdvertisement);
    } else if (sender == map_) {
        G_setAdv(kPlainAdvertisement);
        if (scene) scene->setLayerTo(OutScene::kPageLevelMap);
    } else if (sender == daily_) {
        if (scene)
            if (EverDayLayer* daily = EverDayLayer::create()) scene->addChild(daily, OutScene::kPopupZOrder);
    } else if (sender == backpack_) {
        if (eng::Scene* running = eng::Director::get().runningScene())
            if (HugDjLayer* backpack = HugDjLayer::create()) running->addChild(backpack);
    } else if (sender == advert_) {
        advertAsked_ = true;
        G_setAdv(kAdvertRequest);
    } else if (sender == settings_) {
        MountLayer::open();
    }
}

} // namespace game
