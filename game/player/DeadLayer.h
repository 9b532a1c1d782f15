#pragma once

#include "engine/scene/Layer.h"

namespace eng { class Widget; }

namespace game {

// The defeat screen, opened when the soldier's death animation ends: revive for 20 diamonds,
// revive once a battle after an advertisement, or give up. It holds the battle paused while open.
class DeadLayer : public eng::Layer {
public:
    static DeadLayer* create();
    bool init() override;
    DeadLayer();

    // Advertisement 0 was watched: the battle's one advertisement revival.
    virtual void onVioLis();

    static constexpr int kRevivePrice = 20;  // diamonds

protected:
    ~DeadLayer() override;

private:
    void giveUp();
    void reviveForDiamonds();
    void revive();

    bool pausedBattle_ = false;
    bool gaveUp_ = false;   // the result screen is open over this one
    bool revived_ = false;
};

} // namespace game
