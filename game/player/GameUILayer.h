#pragma once

#include "engine/scene/Layer.h"

namespace game {

// The battle HUD: joystick, buttons and read-outs. Updated by the battle scene while it runs.
class GameUILayer : public eng::Layer {
public:
    static GameUILayer* create();
    bool init() override;
    GameUILayer();
    ~GameUILayer() override;

    void update(float dt) override;
    // Lets go of the joystick as if the thumb had lifted (a popup took the screen).
    void releaseJoystick();
    // Shows the gun icon "dj_gun_<n>.png" on the fire button.
    void showGunIcon(int n);
};

} // namespace game
