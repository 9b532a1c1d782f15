#pragma once

#include "engine/scene/Layer.h"

namespace game {

// The battle's supply pack: after a rewarded advertisement, two magazines for every gun carried
// and the soldier back at full health. It holds the battle paused while it is open.
class oneFoLBLayer : public eng::Layer {
public:
    static constexpr int kZOrder = 9999;  // on the HUD, over its buttons
    static constexpr int kMagazines = 2;

    static oneFoLBLayer* create();
    bool init() override;
    oneFoLBLayer();

    // Advertisement 3 was watched: the supplies are handed out and the pack closes.
    virtual void onVioLis();

protected:
    ~oneFoLBLayer() override;

private:
    bool pausedBattle_ = false;
    bool paid_ = false;
};

} // namespace game
