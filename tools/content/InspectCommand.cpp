// zombie-content inspect FILE [--content DIR]
#include "Inspectors.h"

#include "engine/scene/Director.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits.h>
#include <sstream>

namespace {

int inspect(const std::vector<std::string>& args) {
    std::string file, contentDir = ZOMBIE_CONTENT_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) contentDir = args[++i];
        else if (file.empty()) file = args[i];
        else {
            std::fprintf(stderr, "zombie-content inspect: unexpected argument \"%s\"\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: zombie-content inspect FILE [--content DIR]\n");
        return 2;
    }
    char resolved[PATH_MAX];
    std::ifstream in(file, std::ios::binary);
    if (!in || !realpath(file.c_str(), resolved)) {
        std::fprintf(stderr, "zombie-content: %s: cannot be read\n", file.c_str());
        return 1;
    }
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
    if (char* dir = realpath(contentDir.c_str(), resolved)) contentDir = dir;
    eng::Director::get().resources().setRoot(contentDir);

    nlohmann::json out;
    std::string error;
    if (!inspector->inspect(path, out, error)) {
        std::fprintf(stderr, "zombie-content: %s\n", error.empty() ? (path + ": cannot be read").c_str() : error.c_str());
        return 1;
    }
    nlohmann::json doc = {{"file", path}, {"kind", inspector->kind}};
    doc.update(out);
    // Content texts may hold broken UTF-8; show it replaced rather than fail the whole dump.
    std::cout << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

const content::CommandRegistrar registrar({"inspect", "FILE [--content DIR]   print what the engine reads from FILE, as JSON", inspect});

} // namespace
