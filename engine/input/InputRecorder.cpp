/*
 * Turns touches and keys into script events, formats them with InputScript::format and appends
 * each as one line to a stdio file. Events that come before a successful open are dropped
 * silently. Once a write fails, good_ stays false through later writes that succeed.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace eng {

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, const std::string& header, std::string& error) {
    // With an error_code the check does not throw, and a path that does not exist yet passes on to
    // fopen.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot record to " + path + ": it is a folder, not a file";
        return false;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot record to " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    path_ = path;
    // Split so that every header line gets its own "# ", which the parser skips: "a\nb" becomes "#
    // a" and "# b".
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) std::fprintf(file_, "# %s\n", line.c_str());
    good_ = std::fflush(file_) == 0;
    return true;
}

void InputRecorder::event(const InputScript::Event& e) {
    if (!file_) return;
    std::string line = InputScript::format(e) + "\n";
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) good_ = false;
}

void InputRecorder::touch(std::uint64_t frame, TouchPhase phase, int id, Vec2 at) {
    InputScript::Event e;
    e.frame = frame;
    e.kind = InputScript::Event::Touch;
    e.phase = phase;
    e.touchId = id;
    e.location = at;
    event(e);
}

void InputRecorder::key(std::uint64_t frame, const std::string& name, bool down) {
    InputScript::Event e;
    e.frame = frame;
    e.kind = InputScript::Event::Key;
    e.key = name;
    e.down = down;
    event(e);
}

} // namespace eng
