#pragma once

#include "engine/scene/Layer.h"

namespace game {

// The pause screen: back to the hub, the settings, or on with the battle. It holds the battle
// paused while it is open; the back key and the HUD's pause button open it on the battle scene.
class PauseLayer : public eng::Layer {
public:
    static PauseLayer* create();
    bool init() override;
    PauseLayer();

protected:
    ~PauseLayer() override;

private:
    void leave();
    void openSettings();

    bool pausedBattle_ = false;  // made during a battle, so it holds one pause
    bool leaving_ = false;       // the way back to the hub is loading
};

} // namespace game
