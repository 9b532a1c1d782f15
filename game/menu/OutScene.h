#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class LoadingBar;
class Node;
class Text;
class Widget;
enum class TouchEventType;
}

namespace game {

class CLevelLayer;
class GunShopLayer;
class HouseLayer;

// The hub between battles: three pages stacked on each other, one shown at a time (1 the house,
// 2 the level map, 3 the gun shop), under a top bar with the balances and a back button. The
// pages keep their state while hidden. The back key goes from a page back to the house, and in the
// house asks whether to quit.
class OutScene : public eng::Scene {
public:
    static constexpr int kPageHouse = 1;
    static constexpr int kPageLevelMap = 2;
    static constexpr int kPageGunShop = 3;
    // The hub's popups (the daily reward, a gun's card) lie over the pages and the top bar.
    static constexpr int kPopupZOrder = 999;

    // Null when its initialisation fails.
    static OutScene* create();
    bool init() override;
    OutScene();
    ~OutScene() override;

    // Stores `page` and shows it (other values are only stored). Showing the house asks the host
    // for its advertisement 11.
    virtual void setLayerTo(int page);
    void update(float dt) override;
    // Escape or the gamepad's B with no popup in front.
    void onBackKey();

    int page() const { return page_; }
    HouseLayer* house() const { return house_; }
    CLevelLayer* levelMap() const { return levelMap_; }
    GunShopLayer* gunShop() const { return gunShop_; }

private:
    void onTopBarButton(eng::Widget* sender, eng::TouchEventType type);

    HouseLayer* house_ = nullptr;       // the pages, held as children
    CLevelLayer* levelMap_ = nullptr;
    GunShopLayer* gunShop_ = nullptr;
    int page_ = 0;
    eng::Node* topBar_ = nullptr;       // holds "outtopui.csb"
    eng::Widget* back_ = nullptr;       // "Button_18"
    eng::Widget* supplyShop_ = nullptr;      // "Button_23_0_0"
    eng::Widget* supplyShopPlus_ = nullptr;  // "Button_23_0_0_1"
    eng::Text* coins_ = nullptr;        // "Label_coins_n"
    eng::Text* diamonds_ = nullptr;     // "Label_diamond_n"
    eng::Text* health_ = nullptr;       // "Label_hp5_n"
    eng::Text* hunger_ = nullptr;       // "Label_hp3_n"
    eng::LoadingBar* healthBar_ = nullptr;  // "ProgressBar_11_0_1"
    eng::LoadingBar* hungerBar_ = nullptr;  // "ProgressBar_11_0"
};

} // namespace game
