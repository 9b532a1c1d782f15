// The tables zombie-content dispatches on: commands by name, and for `inspect`, readers by kind
// of file. Each entry lives in its own file and adds itself through a registrar object, so a new
// kind or command is one new file and main.cpp never changes:
//
//   // in LayoutInspector.cpp
//   namespace {
//   bool acceptsLayout(const std::string& path, const std::string& text) { ... }
//   bool inspectLayout(const std::string& path, nlohmann::json& out, std::string& error) { ... }
//   const content::InspectorRegistrar registrar({"layout", acceptsLayout, inspectLayout});
//   }
//
// Paths given to inspectors are absolute; the engine's content root is set (from --content) so
// names inside the file resolve as they do in the game.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace content {

struct Inspector {
    // Short name of the kind, shown in the output as "kind" ("sprite-sheet", "tmx", ...).
    const char* kind;
    // True if this inspector reads the file. `text` is the whole file; look at the extension
    // and, where extensions are shared (".json", ".plist"), at the document itself.
    bool (*accepts)(const std::string& path, const std::string& text);
    // Fills `out` with what the engine read. False with `error` naming the file and the problem.
    bool (*inspect)(const std::string& path, nlohmann::json& out, std::string& error);
    // When several accept a file, the highest wins.
    int priority = 0;
};

struct Command {
    const char* name;
    const char* usage;  // the arguments, for the help text
    // Returns the process exit code.
    int (*run)(const std::vector<std::string>& args);
};

void registerInspector(const Inspector& inspector);
const std::vector<Inspector>& inspectors();
// The inspector that reads `path`, or null.
const Inspector* findInspector(const std::string& path, const std::string& text);

void registerCommand(const Command& command);
const std::vector<Command>& commands();

struct InspectorRegistrar {
    explicit InspectorRegistrar(const Inspector& inspector) { registerInspector(inspector); }
};
struct CommandRegistrar {
    explicit CommandRegistrar(const Command& command) { registerCommand(command); }
};

// What `inspect` was told beyond the file, for the inspectors that use it.
struct InspectOptions {
    std::string atlas;  // --atlas FILE (absolute): the atlas a skeleton is read with
};
InspectOptions& inspectOptions();

// Helpers for inspectors.
bool hasExtension(const std::string& path, const std::string& ext);  // ext with its dot, any case

} // namespace content
