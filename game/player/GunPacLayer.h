#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class Sprite;
class Widget;
enum class TouchEventType;
}

namespace game {

// The battle gun pack: a strip of the soldier's six weapon slots that slides in from the HUD's
// gun-pack button and takes the chosen gun in hand. The HUD makes it once a battle, hidden; it
// closes by itself 5 s after opening.
class GunPacLayer : public eng::Layer {
public:
    static constexpr int kSlots = 6;
    static constexpr float kAutoCloseSeconds = 5.0f;
    static constexpr float kCloseSeconds = 0.2f;  // the closing slide, then it hides

    static GunPacLayer* create();
    bool init() override;
    GunPacLayer();
    ~GunPacLayer() override;

    void open();
    void close();

    // What the strip shows: the sprite frame of slot i's icon, and whether its highlight is on.
    const eng::Sprite* icon(int slot) const { return slot >= 0 && slot < kSlots ? icons_[slot] : nullptr; }
    bool isHighlighted(int slot) const;
    // The slot whose button lies under `point` (screen space) while the pack is open, else -1.
    int slotAt(eng::Vec2 point) const;

private:
    void onSlot(eng::Widget* sender, eng::TouchEventType type);
    void highlightOnly(int slot);
    void showIcon(int slot);

    eng::Widget* layout_ = nullptr;
    eng::Widget* buttons_[kSlots] = {};
    eng::Sprite* icons_[kSlots] = {};       // children of the buttons
    eng::Sprite* highlights_[kSlots] = {};
    eng::Action* autoClose_ = nullptr;      // run by this layer; stopped when it closes
    eng::Action* hiding_ = nullptr;         // the hide at the end of the closing slide
};

} // namespace game
