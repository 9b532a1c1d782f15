/*
 * Turns SDL events into touch and key calls on the sink, passing on changes rather than raw
 * repeats. Key names go through press and release, which record in held_ the sources holding each
 * name, so the keyboard and several controllers can share one name without posting it twice.
 * Controller directions first pass through updatePadDirections, which merges stick and d-pad.
 * Touches keep their state in mouseDown_ and fingers_. That state is updated before the sink is
 * called, and releaseAll clears it while leaving the controllers open.
 */
#include "frontends/desktop/InputMapper.h"

#include "frontends/desktop/ScreenMapping.h"
#include "engine/scene/Director.h"

#include <cctype>
#include <vector>

namespace desktop {
namespace {

// Indexed by Direction, so the order must stay up, down, left, right as in that enum.
const char* const kDirectionKeys[] = {"pad-up", "pad-down", "pad-left", "pad-right"};

// Null means the button posts nothing. The d-pad buttons are absent because padButton merges them
// with the stick before it gets here.
const char* buttonKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "pad-a";          // press; in a battle fire, held
    case SDL_CONTROLLER_BUTTON_B: return "pad-b";          // back; in a battle a grenade
    case SDL_CONTROLLER_BUTTON_X: return "pad-x";          // the battle's gun pack
    case SDL_CONTROLLER_BUTTON_START: return "pad-start";  // pause, and go on
    case SDL_CONTROLLER_BUTTON_BACK: return "pad-back";    // back
    default: return nullptr;
    }
}

} // namespace

std::string gameKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast matters: SDL's names are UTF-8, and std::tolower is undefined for the negative
    // values a plain char can give.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Closes the controllers without posting key releases; a caller that wants those calls releaseAll
// first.
InputMapper::~InputMapper() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void InputMapper::handle(const SDL_Event& event, eng::Size window) {
    // Built anew for each event, so a resized window counts from the next event on.
    ScreenMapping mapping(eng::Director::kDesignSize, window);
    // SDL also reports each touch as a mouse; the touch itself is taken below, so that copy is dropped.
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) && event.button.which == SDL_TOUCH_MOUSEID)
        return;
    if (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) return;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger, mapping, window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The flag pairs each Began with one end: a second press while down is ignored, and so is
        // a button-up whose press was never seen or was already cancelled.
        if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            mouseDown_ = true;
            sink_.touch(eng::TouchPhase::Began, 0, mapping.toDesign({float(event.button.x), float(event.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_)
            sink_.touch(eng::TouchPhase::Moved, 0, mapping.toDesign({float(event.motion.x), float(event.motion.y)}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            sink_.touch(eng::TouchPhase::Ended, 0, mapping.toDesign({float(event.button.x), float(event.button.y)}));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break;  // a held key is one press, however long
        std::string name = gameKeyName(event.key.keysym.sym);
        // SDL gives an empty name for a key it has no name for, and such a key is not posted.
        if (name.empty()) break;
        if (event.type == SDL_KEYDOWN) press(name, kKeyboard);
        else release(name, kKeyboard);
        break;
    }
    // For an added device `which` is a device index; for a removed one it is the instance id, the
    // number pads_ is keyed by.
    case SDL_CONTROLLERDEVICEADDED: padAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: padAxis(event.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN: padButton(event.cbutton, true); break;
    case SDL_CONTROLLERBUTTONUP: padButton(event.cbutton, false); break;
    default: break;
    }
}

void InputMapper::releaseAll() {
    // Takes the first entry afresh each round and erases it before posting, so no iterator is held
    // across the sink call. The key is copied because erasing destroys the map's own string.
    while (!held_.empty()) {
        std::string key = held_.begin()->first;
        held_.erase(held_.begin());
        sink_.key(key, false);
    }
    // Must go along with held_: a direction still marked held here would not be posted again when
    // next pressed.
    for (auto& [id, pad] : pads_) {
        for (int d = 0; d < kDirections; ++d) pad.stick[d] = pad.dpad[d] = pad.held[d] = false;
    }
    if (mouseDown_) {
        mouseDown_ = false;
        sink_.touch(eng::TouchPhase::Cancelled, 0, {});
    }
    while (!fingers_.empty()) {
        int id = fingers_.begin()->second;
        fingers_.erase(fingers_.begin());
        sink_.touch(eng::TouchPhase::Cancelled, id, {});
    }
}

// A finger's motion or lift without a known start is dropped, which also covers fingers that
// releaseAll cancelled while still on the screen.
void InputMapper::finger(const SDL_TouchFingerEvent& e, const ScreenMapping& mapping, eng::Size window) {
    // SDL gives finger positions as fractions of the window.
    eng::Vec2 at = mapping.toDesign({e.x * window.width, e.y * window.height});
    const std::pair<SDL_TouchID, SDL_FingerID> key{e.touchId, e.fingerId};
    auto it = fingers_.find(key);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // already down
        // The smallest touch id no finger holds; 0 stays the mouse's.
        int id = 1;
        // The break skips the increment, so id stays at the free number: with 1 and 3 in use, 1 is
        // taken, 2 is not, and the new finger gets 2.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [k, held] : fingers_) taken = taken || held == id;
            if (!taken) break;
        }
        fingers_[key] = id;
        sink_.touch(eng::TouchPhase::Began, id, at);
    } else if (it != fingers_.end()) {
        int id = it->second;
        // The id was copied out first, as erasing the entry ends `it`.
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
        sink_.touch(e.type == SDL_FINGERUP ? eng::TouchPhase::Ended : eng::TouchPhase::Moved, id, at);
    }
}

// Only the first holder posts: if two controllers press "pad-a", the second is just added to the
// set, and the key goes up when the last of them lets go.
void InputMapper::press(const std::string& key, int source) {
    std::set<int>& holders = held_[key];
    bool first = holders.empty();
    holders.insert(source);
    if (first) sink_.key(key, true);
}

void InputMapper::release(const std::string& key, int source) {
    auto it = held_.find(key);
    if (it == held_.end() || it->second.erase(source) == 0) return;  // not held by this source
    if (it->second.empty()) {
        held_.erase(it);
        sink_.key(key, false);
    }
}

// Collects the names first, since release erases from held_ and would break a loop over it. The
// copies also keep each name alive after its map entry is gone.
void InputMapper::releaseSource(int source) {
    std::vector<std::string> keys;
    for (const auto& [key, holders] : held_)
        if (holders.count(source)) keys.push_back(key);
    for (const std::string& key : keys) release(key, source);
}

void InputMapper::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {  // already open (SDL reports pads present at start-up as added)
        // Opening a controller again only adds a reference to the same one, so this close gives
        // back the extra reference and leaves the first in use.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
}

void InputMapper::padRemoved(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Keys this controller held would otherwise stay down for good, as no button-up follows once
    // it is gone.
    releaseSource(id);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void InputMapper::padAxis(const SDL_ControllerAxisEvent& e) {
    auto it = pads_.find(e.which);
    if (it == pads_.end()) return;
    Pad& pad = it->second;
    // Each axis sets only its own two directions. A value of -15000 on x sets left and clears
    // right; exactly 12000 is still within the dead zone. Other axes, such as the triggers, post
    // nothing.
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        pad.stick[Left] = e.value < -kStickDeadZone;
        pad.stick[Right] = e.value > kStickDeadZone;
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {  // SDL's stick y grows downward
        pad.stick[Up] = e.value < -kStickDeadZone;
        pad.stick[Down] = e.value > kStickDeadZone;
    } else {
        return;
    }
    updatePadDirections(e.which, pad);
}

void InputMapper::padButton(const SDL_ControllerButtonEvent& e, bool down) {
    auto it = pads_.find(e.which);
    if (it == pads_.end()) return;
    Pad& pad = it->second;
    int direction = e.button == SDL_CONTROLLER_BUTTON_DPAD_UP      ? Up
                    : e.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? Down
                    : e.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT  ? Left
                    : e.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? Right
                                                                   : -1;
    // Only the d-pad's own flag changes here, so letting go of d-pad left while the stick still
    // leans left keeps "pad-left" down.
    if (direction >= 0) {
        pad.dpad[direction] = down;
        updatePadDirections(e.which, pad);
        return;
    }
    if (const char* key = buttonKey(e.button)) {
        if (down) press(key, e.which);
        else release(key, e.which);
    }
}

void InputMapper::updatePadDirections(SDL_JoystickID id, Pad& pad) {
    // Releases first, so a stick swung from right to left never holds both for a frame.
    for (bool pressing : {false, true}) {
        for (int d = 0; d < kDirections; ++d) {
            bool now = pad.stick[d] || pad.dpad[d];
            // Skips directions that did not change and those belonging to the other pass. Swinging
            // right to left posts "pad-right" up in the first pass and "pad-left" down in the
            // second.
            if (now == pad.held[d] || now != pressing) continue;
            pad.held[d] = now;
            if (now) press(kDirectionKeys[d], id);
            else release(kDirectionKeys[d], id);
        }
    }
}

} // namespace desktop
