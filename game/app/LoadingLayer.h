#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/EffectPreload.h"
#include "game/app/ScreenPreload.h"
#include "game/battle/SceneryPreload.h"

#include <string>

namespace game {

// The loading screen laid over the current scene: it fills its bar in 50 frames and then moves
// on to the screen its mode names. Before a battle (mode 0) it shows the level's tip and waits
// for a tap first.
class LoadingLayer : public eng::Layer {
public:
    static constexpr int kModeBattle = 0;          // the battle scene
    static constexpr int kModeHub = 1;             // the hub
    static constexpr int kModePreloadToHub = 2;    // preload the shared art, then the hub
    static constexpr int kModeTitle = 3;           // the title scene
    static constexpr int kModeHubPage3 = 4;        // the hub, on its page 3

    static LoadingLayer* createLoading(int mode);
    bool init(int mode);
    bool init() override { return init(kModeHub); }

    // What a tap on "Button_5" does: filling starts, the tip goes. Nothing once filling has begun.
    void startLoading();

    int mode() const { return mode_; }
    float progress() const { return progress_; }
    const std::string& tipText() const { return tip_; }

    void update(float dt) override;

    LoadingLayer() = default;

protected:
    ~LoadingLayer() override;

private:
    void finish();

    int mode_ = kModeHub;
    float progress_ = 0;  // percent; 0: filling has not started
    std::string tip_;
    eng::LoadingBar* bar_ = nullptr;   // "ProgressBar_3", held by the layout
    eng::Button* button_ = nullptr;    // "Button_5"
    eng::Text* tipLabel_ = nullptr;    // "Label_ts"
    SceneryPreload scenery_;           // before a battle: its scenery's pictures, decoded meanwhile
    // The next screen's parts: before a battle its HUD, gun pack, talk box, keys' hint and popups;
    // before the hub its pages and top bar.
    ScreenPreload nextParts_;
    EffectPreload effects_;  // every sound effect, decoded a few a frame while the bar waits and fills
};

} // namespace game
