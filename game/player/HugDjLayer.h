#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Text;
class Widget;
}

namespace game {

// The food backpack: eat one of the four foods carried to restore hunger. Opened from the
// battle HUD, the house and the tutorial; in a battle it holds the battle paused, and its owner
// scene keeps calling its update meanwhile so the counts stay true.
class HugDjLayer : public eng::Layer {
public:
    static constexpr int kFoods = 4;
    // Hunger restored by one of each food.
    static constexpr int kFoodValue[kFoods] = {100, 80, 50, 30};

    static HugDjLayer* create();
    bool init() override;
    HugDjLayer();

    // Called by the scene that owns it (battle or hub) every frame, paused or not.
    void update(float dt) override;
    // Eats one of food `food` if there is one left.
    void eat(int food);
    void closeLayer();

protected:
    ~HugDjLayer() override;

private:
    eng::Text* counts_[kFoods] = {};  // "Label_0".."Label_3", held by the layout
    bool pausedBattle_ = false;
};

} // namespace game
