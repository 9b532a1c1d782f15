#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class Widget;
enum class TouchEventType;
}

namespace game {

class RoleNode;

// Page 1 of the hub: the soldier with the guns of his two pack slots, and the ways on to the
// level map, the gun shop (choosing which slot to fill), the daily rewards, the food backpack and
// an advertisement worth ten diamonds (five a day).
class HouseLayer : public eng::Layer {
public:
    static constexpr int kAdvertDiamonds = 10;

    static HouseLayer* create();
    bool init() override;
    HouseLayer();
    ~HouseLayer() override;

    // Shows the pack's guns (the soldier holds the first) after a change, keeping the two slots
    // apart, and saves.
    virtual void setPackGun();
    // Advertisement 2 was watched: ten diamonds, one fewer left today (once for each request).
    virtual void onVioLis();

    int packSlot = 0;  // the pack slot (0 or 1) the gun shop fills next

    RoleNode* soldier() const { return soldier_; }
    eng::Widget* advertButton() const { return advert_; }
    eng::Widget* halo() const { return halo_; }
    // The picture of the gun in pack slot 0 or 1.
    eng::Sprite* packIcon(int slot) const { return slot == 0 ? packIcon1_ : packIcon2_; }
    // The gun the picture of pack slot 0 or 1 shows; -1 when it shows the slot empty.
    int shownGun(int slot) const { return slot == 0 || slot == 1 ? shownGun_[slot] : -1; }

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void hideAdvert();
    void showPackGun(int slot);

    bool advertAsked_ = false;           // an advertisement was asked for and is not paid yet
    RoleNode* soldier_ = nullptr;        // held as a child
    eng::Sprite* packIcon1_ = nullptr;   // pictures of the guns in slots 0 and 1
    eng::Sprite* packIcon2_ = nullptr;
    int shownGun_[2] = {-1, -1};
    eng::Widget* slot1_ = nullptr;       // "Button_1"
    eng::Widget* slot2_ = nullptr;       // "Button_2"
    eng::Widget* map_ = nullptr;         // "Button_ditu"
    eng::Widget* daily_ = nullptr;       // "Button_Ever"
    eng::Widget* backpack_ = nullptr;    // "Button_Equl"
    eng::Widget* advert_ = nullptr;      // "Button_14"
    eng::Widget* settings_ = nullptr;    // "Button_set"
    eng::Widget* halo_ = nullptr;        // "Image_13"
};

} // namespace game
