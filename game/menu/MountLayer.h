#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Widget;
enum class TouchEventType;
}

namespace game {

// The settings popup ("set.csb"): music and sound on or off, and the joystick floating under the
// thumb or fixed in its corner. Opened from the house and from the pause screen; a switch takes
// effect at once (the music stops or starts, the joystick reads its flag at every touch). The
// settings are not saved: both start on at every launch.
class MountLayer : public eng::Layer {
public:
    static MountLayer* create();
    bool init() override;

    // The overlays that show the "off" state: music off, and the floating stick's picture.
    eng::Widget* musicOffOverlay() const { return musicOff_; }
    eng::Widget* floatingOverlay() const { return touchFloating_; }

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void showSwitches();

    eng::Widget* music_ = nullptr;          // "Button_music", held by the layout
    eng::Widget* musicOff_ = nullptr;       // "Button_music_0"
    eng::Widget* touch_ = nullptr;          // "Button_touch"
    eng::Widget* touchFloating_ = nullptr;  // "Button_touch_0"
    eng::Widget* exit_ = nullptr;           // "Button_exit"
};

} // namespace game
