/*
 * Plays an input script into the director and can record a run's input as a new script. open()
 * comes first, loading the script and starting the record as the command line asks. After that
 * post() delivers a frame's scripted events, the recording methods add input from elsewhere, and
 * finish() tells whether the record was written.
 */
#include "frontends/ScriptedInput.h"

#include "engine/scene/Director.h"
#include "game/player/KeyControls.h"

bool ScriptedInput::open(const CommandLine& commandLine, std::string& error) {
    // The key names are set before loading, so the script is read with them in place.
    script_.setKnownKeys(game::KeyControls::knownKeys());
    if (!commandLine.inputScript.empty() && !script_.load(commandLine.inputScript, error)) return false;
    if (!commandLine.record.empty()) {
        std::string header = "input recorded by zombie; it replays with: zombie --headless --input " + commandLine.record +
                             " --seed " + std::to_string(commandLine.launch.seed);
        if (commandLine.launch.level > 0) header += " --level " + std::to_string(commandLine.launch.level);
        if (!commandLine.launch.date.empty()) header += " --date " + commandLine.launch.date;
        std::string spawn;
        // Writes the parsed orders back in the form --spawn reads: "0x3,8" comes out as "0x3,8x1".
        for (const game::SpawnOrder& order : commandLine.launch.spawn)
            spawn += (spawn.empty() ? "" : ",") + std::to_string(order.kind) + "x" + std::to_string(order.count);
        if (!spawn.empty()) header += " --spawn " + spawn;
        header += "\nstarting from the saved progress this run started from";
        if (!record_.open(commandLine.record, header, error)) return false;
    }
    return true;
}

bool ScriptedInput::post(eng::Director& director, std::uint64_t frame, std::string& error) {
    // The record is passed along only while open, so a replayed script can itself be recorded.
    return script_.post(director, frame, error, record_.isOpen() ? &record_ : nullptr);
}

void ScriptedInput::recordTouch(std::uint64_t frame, eng::TouchPhase phase, int id, eng::Vec2 at) {
    record_.touch(frame, phase, id, at);
}

void ScriptedInput::recordKey(std::uint64_t frame, const std::string& key, bool down) {
    // Keys the game gives no meaning to change nothing, and a script would refuse them.
    if (game::KeyControls::knownKeys().count(key)) record_.key(frame, key, down);
}

void ScriptedInput::recordQueuedSince(const eng::Director& director, std::size_t from, std::uint64_t frame) {
    if (!record_.isOpen()) return;
    const auto& queued = director.queuedInput();
    // Entries before `from` are left out: with from = 2 and five queued, the last three are
    // recorded.
    for (std::size_t i = from; i < queued.size(); ++i) {
        const auto& e = queued[i];
        if (e.isKey) recordKey(frame, e.key, e.down);
        else recordTouch(frame, e.phase, e.id, e.location);
    }
}

bool ScriptedInput::finish(std::string& error) const {
    // The recording methods return nothing, so a failed write during the run is reported here.
    if (record_.good()) return true;
    error = "the record " + record_.path() + " could not be written in full";
    return false;
}
