#pragma once

#include "engine/scene/Scene.h"

namespace game {

// Revives used in this battle, and the house advertisement marker; both start at 0 each battle.
extern int m_Charboo_Fuhuo_num;
extern int m_Charboo_Hous_date;

// The scene of one battle: the world layer, the level layer and the HUD, updated in that order
// every frame while the battle is not paused; the back key opens the pause screen.
class InScene : public eng::Scene {
public:
    static InScene* create();
    bool init() override;
    InScene();
    ~InScene() override;

    void update(float dt) override;

private:
    void onBackKey();
};

} // namespace game
