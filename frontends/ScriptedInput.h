#pragma once

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "frontends/CommandLine.h"

#include <cstdint>
#include <string>

namespace eng { class Director; }

// The input both front ends feed the game apart from the window: the --input script, and the
// --record file that everything posted is written to.
class ScriptedInput {
public:
    // Reads the script and opens the record. False, with the reason, on a bad script or an
    // unwritable record.
    bool open(const CommandLine& commandLine, std::string& error);

    // Posts the script's events due at `frame`. False, with the reason, if a tap misses.
    bool post(eng::Director& director, std::uint64_t frame, std::string& error);
    // What the window posted for tick `frame`, recorded if --record asked for it.
    void recordTouch(std::uint64_t frame, eng::TouchPhase phase, int id, eng::Vec2 at);
    void recordKey(std::uint64_t frame, const std::string& key, bool down);
    // Records what was posted to the director after its queue held `from` events (the bot's
    // touches), for tick `frame`.
    void recordQueuedSince(const eng::Director& director, std::size_t from, std::uint64_t frame);

    // False (with the reason) if the record could not be written in full.
    bool finish(std::string& error) const;

private:
    eng::InputScript script_;
    eng::InputRecorder record_;
};
