#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Director;

// A replayable list of input events, one a line:
//   <frame> touch-begin|touch-move|touch-end|touch-cancel <id> <x> <y>
//   <frame> key-down|key-up <key>
// in design coordinates. Blank lines and lines starting with '#' are skipped. Events of frame f are
// delivered at the start of the f-th tick (counting from 0).
class InputScript {
public:
    struct Event {
        std::uint64_t frame = 0;
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int touchId = 0;
        Vec2 location;
        std::string key;
        bool down = false;
    };

    // Parses a whole script. On a malformed line returns false with an error naming the line.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Posts to the director every event due at `frame`.
    void post(Director& director, std::uint64_t frame);

    const std::vector<Event>& events() const { return events_; }
    void add(const Event& e) { events_.push_back(e); }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

} // namespace eng
