#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace eng {
class LoadingBar;
class Sprite;
class Text;
class Widget;
enum class TouchEventType;
}

namespace game {

class GunPacLayer;
class JoystickLayer;
class KeyControls;

extern int temp;     // hunger clock, frames; kept from one battle to the next
extern int temp_hp;  // health clock, frames

// The battle HUD: the joystick, the fire, grenade, gun-pack, pause, supply and backpack buttons,
// the read-outs, and the hunger and health clocks. Updated by the battle scene while it runs.
class GameUILayer : public eng::Layer {
public:
    static GameUILayer* create();
    bool init() override;
    GameUILayer();
    ~GameUILayer() override;

    void update(float dt) override;
    void paintUI();
    // Lets go of the joystick as if the thumb had lifted (a popup took the screen).
    void releaseJoystick();
    // Shows the gun icon "dj_gun_<n>.png" on the fire button.
    void showGunIcon(int n);

    JoystickLayer* joystick() const { return joystick_; }
    GunPacLayer* gunPack() const { return gunPack_; }
    eng::Widget* button(const std::string& name) const;
    // What the read-outs show now.
    std::string ammoText() const;
    std::string grenadeText() const;

    // A new pause screen on the battle scene (the pause button, the back key).
    static void openPauseScreen();

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);

    JoystickLayer* joystick_ = nullptr;
    eng::Widget* layout_ = nullptr;
    eng::Sprite* gunIcon_ = nullptr;
    eng::Text* labelLei_ = nullptr;
    eng::Text* labelAmmo_ = nullptr;
    eng::Text* labelHp_ = nullptr;
    eng::Text* labelHug_ = nullptr;
    eng::LoadingBar* barHp_ = nullptr;
    eng::LoadingBar* barHug_ = nullptr;
    KeyControls* keys_ = nullptr;
    GunPacLayer* gunPack_ = nullptr;  // a child, hidden while closed
};

} // namespace game
