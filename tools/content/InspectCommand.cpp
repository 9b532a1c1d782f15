// zombie-content inspect FILE [--content DIR] [--atlas FILE]
#include "Inspectors.h"

#include "engine/scene/Director.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits.h>
#include <sstream>

namespace content {
// Turns one content file into JSON on standard output. The arguments give a file, a content folder
// and an optional atlas; the file's path and text pick the inspector. The atlas goes into the
// shared options object and the folder becomes the engine's resource root, both before the
// inspector runs. Bad usage or an unsupported file returns 2, an unreadable one 1, success 0.
InspectOptions& inspectOptions() {
    static InspectOptions options;
    return options;
}
} // namespace content

namespace {

int inspect(const std::vector<std::string>& args) {
    std::string file, contentDir = ZOMBIE_CONTENT_DIR, atlas;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The extra increment consumes the option's value, so it is not taken for FILE; a repeated
        // option keeps its last value.
        if (args[i] == "--content" && i + 1 < args.size()) contentDir = args[++i];
        else if (args[i] == "--atlas" && i + 1 < args.size()) atlas = args[++i];
        else if (file.empty()) file = args[i];
        else {
            std::fprintf(stderr, "zombie-content inspect: unexpected argument \"%s\"\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: zombie-content inspect FILE [--content DIR] [--atlas FILE]\n");
        return 2;
    }
    char resolved[PATH_MAX];
    std::ifstream in(file, std::ios::binary);
    if (!in || !realpath(file.c_str(), resolved)) {
        std::fprintf(stderr, "zombie-content: %s: cannot be read\n", file.c_str());
        return 1;
    }
    // Copied out because the later realpath calls reuse the same buffer.
    std::string path = resolved;
    std::ostringstream text;
    text << in.rdbuf();

    const content::Inspector* inspector = content::findInspector(path, text.str());
    if (!inspector) {
        std::string kinds;
        for (const content::Inspector& i : content::inspectors()) kinds += std::string(kinds.empty() ? "" : ", ") + i.kind;
        std::fprintf(stderr, "zombie-content: %s: no inspector reads this kind of file (known: %s)\n", path.c_str(),
                     kinds.c_str());
        return 2;
    }
    if (!atlas.empty()) {
        // The kind is a C string, so it is wrapped to compare text rather than pointers.
        if (std::string(inspector->kind) != "skeleton") {
            std::fprintf(stderr, "zombie-content: %s: --atlas is for skeletons, and this is a %s file\n", path.c_str(),
                         inspector->kind);
            return 2;
        }
        if (!realpath(atlas.c_str(), resolved)) {
            std::fprintf(stderr, "zombie-content: %s: cannot be read (the atlas given with --atlas)\n", atlas.c_str());
            return 1;
        }
        content::inspectOptions().atlas = resolved;
    }
    // If the folder cannot be resolved, the path stays as typed and no error is reported here.
    if (char* dir = realpath(contentDir.c_str(), resolved)) contentDir = dir;
    eng::Director::get().resources().setRoot(contentDir);

    nlohmann::json out;
    std::string error;
    if (!inspector->inspect(path, out, error)) {
        std::fprintf(stderr, "zombie-content: %s\n", error.empty() ? (path + ": cannot be read").c_str() : error.c_str());
        return 1;
    }
    nlohmann::json doc = {{"file", path}, {"kind", inspector->kind}};
    // The inspector must have produced a JSON object, since update throws on other types. Its keys
    // win: a "kind" in out would replace the one set above.
    doc.update(out);
    // Content texts may hold broken UTF-8; show it replaced rather than fail the whole dump.
    std::cout << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

// A namespace-scope object, so its constructor runs during static initialization, with no explicit
// call here.
const content::CommandRegistrar registrar({"inspect",
                                           "FILE [--content DIR] [--atlas FILE]   print what the engine reads from FILE, as "
                                           "JSON (a skeleton with the atlas beside it of the same name, or --atlas)",
                                           inspect});

} // namespace
