#include "engine/input/InputScript.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        long long frame = -1;
        std::string kind;
        Event e;
        auto fail = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        if (!(fields >> frame) || frame < 0) return fail("expected a frame number");
        if (!(fields >> kind)) return fail("expected an event kind");
        e.frame = std::uint64_t(frame);
        if (kind == "key-down" || kind == "key-up") {
            e.isKey = true;
            e.down = kind == "key-down";
            if (!(fields >> e.key)) return fail("expected a key name");
            std::transform(e.key.begin(), e.key.end(), e.key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        } else {
            if (kind == "touch-begin") e.phase = TouchPhase::Began;
            else if (kind == "touch-move") e.phase = TouchPhase::Moved;
            else if (kind == "touch-end") e.phase = TouchPhase::Ended;
            else if (kind == "touch-cancel") e.phase = TouchPhase::Cancelled;
            else return fail("unknown event kind \"" + kind + "\"");
            if (!(fields >> e.touchId >> e.location.x >> e.location.y)) return fail("expected <id> <x> <y>");
        }
        std::string extra;
        if (fields >> extra) return fail("unexpected \"" + extra + "\"");
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input script " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), error);
}

void InputScript::post(Director& director, std::uint64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        if (e.isKey) director.postKey(e.key, e.down);
        else director.postTouch(e.phase, e.touchId, e.location);
    }
}

} // namespace eng
