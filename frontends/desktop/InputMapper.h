#pragma once

#include "engine/input/Touch.h"
#include "engine/math/Geometry.h"
#include "frontends/desktop/ScreenMapping.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace desktop {

// Turns SDL's touch, mouse, keyboard and game-controller events into the game's input: the left
// mouse button is touch 0 on the design screen and each finger on a touch screen a touch of its own
// (1, 2, … while it is down); keys are posted under their lower-case SDL names ("right", "space",
// "j", "return"); a controller's left stick and d-pad post "pad-up", "pad-down", "pad-left" and
// "pad-right", and its buttons "pad-a", "pad-b", "pad-x", "pad-start" and "pad-back".
// A key name is down while any key or controller holds it, and each change is posted once.
class InputMapper {
public:
    struct Sink {
        std::function<void(const std::string& key, bool down)> key;
        std::function<void(eng::TouchPhase phase, int id, eng::Vec2 design)> touch;
    };

    explicit InputMapper(Sink sink) : sink_(std::move(sink)) {}
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Feeds one event; `window` is the window's size in points (the space mouse positions are in).
    void handle(const SDL_Event& event, eng::Size window);
    // Lets go of everything held (the window lost focus): every held key goes up, the mouse touch
    // and every finger's touch are cancelled.
    void releaseAll();

    // How far a stick must lean, of 32767, before it counts as a direction.
    static constexpr int kStickDeadZone = 12000;

private:
    enum Direction { Up, Down, Left, Right, kDirections };
    struct Pad {
        SDL_GameController* controller = nullptr;
        bool stick[kDirections] = {};
        bool dpad[kDirections] = {};
        bool held[kDirections] = {};  // stick or d-pad, as last posted
    };

    void finger(const SDL_TouchFingerEvent& e, const ScreenMapping& mapping, eng::Size window);
    void press(const std::string& key, int source);
    void release(const std::string& key, int source);
    void releaseSource(int source);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);
    void padAxis(const SDL_ControllerAxisEvent& e);
    void padButton(const SDL_ControllerButtonEvent& e, bool down);
    void updatePadDirections(SDL_JoystickID id, Pad& pad);

    static constexpr int kKeyboard = -1;  // key sources: the keyboard, or a controller's instance id

    Sink sink_;
    std::map<std::string, std::set<int>> held_;  // key name -> who holds it
    std::map<SDL_JoystickID, Pad> pads_;
    bool mouseDown_ = false;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;  // fingers down -> their touch ids
};

// The key's name as the game knows it: SDL's name in lower case ("Left Shift" -> "left shift").
std::string gameKeyName(SDL_Keycode key);

} // namespace desktop
