#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class LoadingBar;
class Text;
class Widget;
enum class TouchEventType;
}

namespace game {

// The gun shop's detail popup for one gun: its picture, name and price, five stat bars that fill
// while their numbers count up, and one button that buys the gun (coins or diamonds) or, when it
// is owned or free, equips it into the pack slot chosen in the house.
class TostGunLayer : public eng::Layer {
public:
    static constexpr int kStats = 5;
    static constexpr int kStartShown = -20;  // bars wait ten frames, then fill 2 % a frame

    static TostGunLayer* createTostGun(int gun);
    bool init(int gun);
    bool init() override { return init(0); }
    void update(float dt) override;

    int gun = 0;
    eng::Widget* buyButton() const { return buyButton_; }
    int shownOf(int row) const { return shown_[row]; }
    int targetOf(int row) const { return targets_[row]; }
    int valueOf(int row) const { return values_[row]; }

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void buyOrEquip();

    eng::Widget* buyButton_ = nullptr;    // "Button_38", or "Button_38_0" to equip at once
    eng::Widget* closeButton_ = nullptr;  // "Button_13"
    eng::LoadingBar* bars_[kStats] = {};  // "ProgressBar_0" .. "ProgressBar_4"
    eng::Text* labels_[kStats] = {};      // "Label_SX_0" .. "Label_SX_4"
    int values_[kStats] = {};
    int shown_[kStats] = {kStartShown, kStartShown, kStartShown, kStartShown, kStartShown};
    int targets_[kStats] = {};
};

} // namespace game
