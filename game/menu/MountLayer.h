#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Widget;
enum class TouchEventType;
}

namespace game {

// The settings popup ("set.csb"): music on or off, sound effects on or off, the joystick floating
// under the thumb or fixed in its corner, and, where the front end can switch it, full screen.
// Opened from the title, the house and the pause screen. A switch takes effect at once (the music
// stops or starts, the joystick reads its flag at every touch, the window changes) and is kept
// in the save for the next launch.
class MountLayer : public eng::Layer {
public:
    static MountLayer* create();
    bool init() override;

    // The overlays that show the "off" state: music off, and the floating stick's picture.
    eng::Widget* musicOffOverlay() const { return musicOff_; }
    eng::Widget* floatingOverlay() const { return touchFloating_; }

    // Opens the settings over the running scene, once.
    static void open();

private:
    void onButton(eng::Widget* sender, eng::TouchEventType type);
    void showSwitches();

    eng::Widget* music_ = nullptr;          // "Button_music", held by the layout
    eng::Widget* musicOff_ = nullptr;       // "Button_music_0"
    eng::Widget* sound_ = nullptr;          // "Button_sound"
    eng::Widget* soundOff_ = nullptr;       // "Button_sound_0"
    eng::Widget* touch_ = nullptr;          // "Button_touch"
    eng::Widget* touchFloating_ = nullptr;  // "Button_touch_0"
    eng::Widget* touchCaption_ = nullptr;   // "Label_touch"
    eng::Widget* full_ = nullptr;           // "Button_full"
    eng::Widget* fullOff_ = nullptr;        // "Button_full_0"
    eng::Widget* exit_ = nullptr;           // "Button_exit"
    eng::Widget* language_ = nullptr;       // "Button_lang": the next language
};

} // namespace game
