#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace game {

// The survival-over screen, opened when hunger runs out: the run's records, then the campaign
// starts again from level 1 on day 0. It holds the battle paused while open.
class HugOverLayer : public eng::Layer {
public:
    static constexpr int kZOrder = 1000;  // over the battle's other screens

    static HugOverLayer* create();
    bool init() override;
    HugOverLayer();

    // The story progress it shows: the level map's name of the level reached, or, when no level
    // map has named one, the title of the level being played.
    static std::string storyProgress();

protected:
    ~HugOverLayer() override;

private:
    bool pausedBattle_ = false;
    bool leaving_ = false;
};

} // namespace game
