#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

#include <set>
#include <string>

namespace eng {
class ImageView;
}

namespace game {

class GameUILayer;

// Plays the battle from a keyboard or gamepad by doing what a thumb would on the touch screen:
// direction keys hold a virtual finger on the joystick, pushed to its rim in the held direction;
// the action keys press the HUD's buttons through their own touch handling.
//
//   arrows / WASD  move            J or Space  fire (held)     K  grenade
//   Q  gun pack     E  supply pack  B  backpack                 P  pause and go on    Escape  back
//   the gamepad: stick or d-pad move, A fire (held), B grenade, X gun pack, Start pause
//
// The same key names come from the desktop window and from headless input scripts. In the
// battle's popups the menu keys (MenuKeys.h) move a focus among their buttons instead.
class KeyControls : public eng::Node {
public:
    static KeyControls* create(GameUILayer* hud);
    // The keys' hint on its plate, as the battle shows it for its first playable seconds; built ahead too,
    // behind the loading bar, so its long line is laid out by the time the battle opens.
    static eng::ImageView* createHint();
    bool init(GameUILayer* hud);
    using Node::init;

    // Touch ids of the virtual fingers, far from any real touch's id.
    static constexpr int kStickTouch = 1000;
    static constexpr int kButtonTouch = 1001;

    // Every key name the game listens to, here or in the menus (MenuKeys.h): input scripts are
    // checked against it, and the desktop records only these. A key given a meaning anywhere in
    // the game is added to this list.
    static const std::set<std::string>& knownKeys();

    // The direction a set of held keys asks for: x and y each -1, 0 or +1.
    static eng::Vec2 heldDirection(const std::set<std::string>& held);

    // A pause (a popup, a camera pan) lets go of the stick; a direction key still held puts its
    // thumb back once the battle runs again, as a finger that never left the screen would.
    void update(float dt) override;

private:
    void onKey(const std::string& key, bool down);
    void steer();
    void togglePause();
    void showHintOncePlayable();
    void press(const char* button, bool hold, bool down);

    GameUILayer* hud_ = nullptr;  // our parent
    std::set<std::string> held_;
    bool stickDown_ = false;
    std::set<std::string> buttonsDown_;
    eng::ImageView* hint_ = nullptr;  // our child until it has faded
    int hintFrames_ = 0;              // frames the battle has run unpaused, up to playable
    bool pausedSince_ = false;  // the battle was paused since the last running frame
};

} // namespace game
