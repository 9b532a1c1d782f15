#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Director;
class InputRecorder;

// A replayable list of input events, one a line:
//   <frame> touch-begin|touch-move|touch-end|touch-cancel <id> <x> <y>
//   <frame> key-down|key-up <key>
//   <frame> tap <widget name>
// in design coordinates. Blank lines and lines starting with '#' are skipped. Events of frame f are
// delivered at the start of the f-th tick (counting from 0), in the order written.
//
// A tap is a touch begin and end, in that frame, at the centre of the front-most visible, enabled,
// touchable widget of that name in the running scene, looked up when the frame comes; a script
// never needs to know where a button is.
class InputScript {
public:
    struct Event {
        enum Kind { Touch, Key, Tap };
        std::uint64_t frame = 0;
        Kind kind = Touch;
        TouchPhase phase = TouchPhase::Began;
        int touchId = 0;
        Vec2 location;
        std::string key;   // Key: the key's name; Tap: the widget's name
        bool down = false;
    };

    // The touch id taps use: far from the mouse's 0 and the game's own virtual fingers.
    static constexpr int kTapTouch = 900;

    // Key names a script may use; any other is refused when parsed. Empty: every name passes.
    void setKnownKeys(std::set<std::string> keys) { knownKeys_ = std::move(keys); }

    // Parses a whole script. On a malformed line returns false with an error naming the line.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses the file at `path`: a regular file (not a folder or a device) of at most 64 MiB.
    bool load(const std::string& path, std::string& error);

    // Posts to the director every event due at `frame` (and to `record`, taps as the touches they
    // became). False, with the reason, if a tap names a widget that is not on the screen (the rest
    // of the frame's events are not posted).
    bool post(Director& director, std::uint64_t frame, std::string& error, InputRecorder* record = nullptr);

    const std::vector<Event>& events() const { return events_; }
    void add(const Event& e) { events_.push_back(e); }

    // One event as a script line (no newline); coordinates are written so they read back exactly.
    static std::string format(const Event& e);

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    std::set<std::string> knownKeys_;
};

} // namespace eng
