#pragma once

#include "engine/input/InputScript.h"

#include <cstdio>
#include <string>

namespace eng {

// Writes input as it is posted, as an input script that replays it: each line is written (and
// flushed) at once, so a run that is killed keeps what it played up to then.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates (or empties) the file at `path` and writes `header` as comment lines. False, with
    // the reason, if it cannot be written.
    bool open(const std::string& path, const std::string& header, std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    // Events due at the start of tick `frame`.
    void touch(std::uint64_t frame, TouchPhase phase, int id, Vec2 at);
    void key(std::uint64_t frame, const std::string& name, bool down);
    void event(const InputScript::Event& e);

    // False if a write failed since opening (the disk filled, the file went away).
    bool good() const { return good_; }
    const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool good_ = true;
};

} // namespace eng
