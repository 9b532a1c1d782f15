/*
 * Turns script text into events ordered by frame and posts them to the director as their frames
 * come. load reads the file and hands its text to parse, which replaces the event list and rewinds
 * the cursor; post then moves that cursor forward, so it expects rising frame numbers. A tap stays
 * a widget name until it is posted, when it becomes a touch begin and end. format writes events in
 * the syntax parse reads.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TouchableWidgets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
// These words must match the ones parse accepts, because format writes them into lines meant to be
// parsed again.
const char* phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "touch-begin";
    case TouchPhase::Moved: return "touch-move";
    case TouchPhase::Ended: return "touch-end";
    case TouchPhase::Cancelled: return "touch-cancel";
    }
    return "touch-cancel";
}

// Names come out in the set's sorted order, as "a, b"; an empty set gives an empty text.
std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Script text as it may be shown on a terminal: control bytes written as \xNN, so a damaged or
// hostile script cannot clear the screen or recolour what follows the message. A long line is cut
// to its first 80 bytes: the message names the line, it need not repeat it.
std::string printable(const std::string& text) {
    constexpr std::size_t kShown = 80;
    std::string out;
    // The unsigned type matters: as negative chars, bytes from 0x80 up would pass the test below
    // as control bytes, and UTF-8 text would be escaped.
    for (unsigned char c : text.substr(0, kShown)) {
        if (c < 0x20 || c == 0x7F) {
            // Four characters and the closing null: byte 0x1B becomes \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

// Far more than a four-hour session records (about 22 bytes a frame): anything larger is not a
// script, and is refused as soon as the reading passes it.
constexpr std::size_t kMostScriptBytes = std::size_t(64) << 20;
} // namespace

// Known keys must be set before this runs, since names are checked here and not when posted. On
// failure the events of the lines before the bad one remain in the list, unsorted.
bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The \r counts as blank so that an empty line with a Windows ending is skipped too.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        // Read as a signed number so that "-1" is seen as negative and refused; read as unsigned
        // it would wrap to a huge frame.
        long long frame = -1;
        std::string kind;
        Event e;
        auto fail = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why + ": \"" + printable(line) + "\"";
            return false;
        };
        if (!(fields >> frame) || frame < 0) return fail("expected a frame number");
        if (!(fields >> kind)) return fail("expected an event kind");
        e.frame = std::uint64_t(frame);
        if (kind == "key-down" || kind == "key-up") {
            e.kind = Event::Key;
            e.down = kind == "key-down";
            if (!(fields >> e.key)) return fail("expected a key name");
            // "Escape" thus matches the lower-case names that listeners receive. The unsigned char
            // keeps tolower defined for bytes above 0x7F.
            std::transform(e.key.begin(), e.key.end(), e.key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (!knownKeys_.empty() && !knownKeys_.count(e.key))
                return fail("unknown key \"" + printable(e.key) + "\" (the game knows: " + joined(knownKeys_) + ")");
        } else if (kind == "tap") {
            e.kind = Event::Tap;
            // Widget names keep their case and end at the first blank, so "5 tap Play Now" is
            // refused below for its extra "Now".
            if (!(fields >> e.key)) return fail("expected a widget name");
        } else {
            if (kind == "touch-begin") e.phase = TouchPhase::Began;
            else if (kind == "touch-move") e.phase = TouchPhase::Moved;
            else if (kind == "touch-end") e.phase = TouchPhase::Ended;
            else if (kind == "touch-cancel") e.phase = TouchPhase::Cancelled;
            else return fail("unknown event kind \"" + printable(kind) + "\"");
            if (!(fields >> e.touchId >> e.location.x >> e.location.y)) return fail("expected <id> <x> <y>");
        }
        std::string extra;
        if (fields >> extra) return fail("unexpected \"" + printable(extra) + "\"");
        events_.push_back(e);
    }
    // The sort must be stable: a touch's begin and end may share a frame and have to stay in the
    // order written.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // With an error code the query does not throw. A missing path passes both checks and is
    // reported when opening fails.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "input script " + path + " is a folder, not a file";
        return false;
    }
    // A device or a pipe (/dev/zero, /dev/stdin) may never end: only a file on disk is a script.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "input script " + path + " is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read input script " + path;
        return false;
    }
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and fails, yet gcount still tells what arrived: 70000
    // bytes come as 65536 and then 4464.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, std::size_t(in.gcount()));
        // Checked after each piece, so the text never grows more than one piece past the limit.
        if (text.size() > kMostScriptBytes) {
            error = "input script " + path + " holds more than the " + std::to_string(kMostScriptBytes) +
                    " bytes a script may have";
            return false;
        }
    }
    // The loop ends with a failed read in any case; bad() tells a real read error from the normal
    // end of the file.
    if (in.bad()) {
        error = "cannot read input script " + path;
        return false;
    }
    return parse(text, error);
}

// Events of frames that were passed over are posted late, and recorded under the frame they were
// posted in: one due at 3 goes out at 5 if 5 is the next call. Events appended with add are not
// sorted, so they must be added in frame order.
bool InputScript::post(Director& director, std::uint64_t frame, std::string& error, InputRecorder* record) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The cursor moves on before the event is handled, so after a failed tap another call
        // would continue with the event behind it.
        const Event& e = events_[next_++];
        switch (e.kind) {
        case Event::Key:
            director.postKey(e.key, e.down);
            if (record) record->key(frame, e.key, e.down);
            break;
        case Event::Touch:
            director.postTouch(e.phase, e.touchId, e.location);
            if (record) record->touch(frame, e.phase, e.touchId, e.location);
            break;
        case Event::Tap: {
            TouchableWidget target;
            if (!findTouchableWidget(director.runningScene(), e.key, &target)) {
                // The set sorts the names and shows one shared by several widgets once.
                std::set<std::string> shown;
                for (const TouchableWidget& w : touchableWidgets(director.runningScene())) shown.insert(w.name);
                error = "frame " + std::to_string(frame) + ": cannot tap \"" + printable(e.key) +
                        "\": no visible, enabled, touchable widget of that name is on the screen (on screen: " +
                        (shown.empty() ? "none" : joined(shown)) + ")";
                return false;
            }
            director.postTouch(TouchPhase::Began, kTapTouch, target.centre());
            director.postTouch(TouchPhase::Ended, kTapTouch, target.centre());
            if (record) {
                // Recorded as plain touches, so a replay repeats these coordinates without looking
                // the widget up.
                record->touch(frame, TouchPhase::Began, kTapTouch, target.centre());
                record->touch(frame, TouchPhase::Ended, kTapTouch, target.centre());
            }
            break;
        }
        }
    }
    return true;
}

std::string InputScript::format(const Event& e) {
    // Used for touches alone, whose fields have bounded length; key and widget names can be of any
    // length and go through strings.
    char buffer[160];
    switch (e.kind) {
    case Event::Key:
        return std::to_string(e.frame) + (e.down ? " key-down " : " key-up ") + e.key;
    case Event::Tap:
        return std::to_string(e.frame) + " tap " + e.key;
    case Event::Touch:
        // Nine significant digits bring every float back exactly.
        std::snprintf(buffer, sizeof buffer, "%llu %s %d %.9g %.9g", static_cast<unsigned long long>(e.frame),
                      phaseName(e.phase), e.touchId, double(e.location.x), double(e.location.y));
        return buffer;
    }
    return std::string();
}

} // namespace eng
