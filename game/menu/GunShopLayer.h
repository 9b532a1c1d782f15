#pragma once

#include "engine/scene/Layer.h"
#include "game/menu/DragGuard.h"

namespace eng {
class ScrollView;
class Sprite;
class Text;
class Widget;
enum class ScrollEventType;
enum class TouchEventType;
}

namespace game {

// Page 3 of the hub, the gun shop: a card for each of the ten guns with its price, the two in the
// pack marked.
// Tapping a card opens its detail popup (TostGunLayer), which buys the gun or equips it into the
// pack slot chosen in the house.
class GunShopLayer : public eng::Layer {
public:
    static constexpr int kGuns = 10;

    static GunShopLayer* create();
    bool init() override;
    GunShopLayer();
    ~GunShopLayer() override;

    // Mark i shows exactly when gun i is in one of the two pack slots; the prices are brought up
    // to date (a gun bought says it is owned).
    virtual void setGunIcon();

    bool isMarked(int gun) const;
    DragGuard guard;  // a press that scrolls opens nothing

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void onScroll(eng::ScrollView* sender, eng::ScrollEventType type);
    void openGun(int gun);
    void showPrice(int gun);

    eng::Widget* buttons_[kGuns] = {};  // "Button_0" .. "Button_9", held by the layout
    eng::Sprite* marks_[kGuns] = {};    // "gun_zb.png" on each button
    eng::ScrollView* scrollView_ = nullptr;
    eng::Text* prices_[kGuns] = {};      // "Label_price0" .. on each card
    eng::Widget* coins_[kGuns] = {};     // "Image_coin0" ..
    eng::Widget* diamonds_[kGuns] = {};  // "Image_god0" ..
};

} // namespace game
