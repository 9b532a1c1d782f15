// zombie-content glyphs [--content DIR] FONT...: every text of the string table, in every language,
// can be drawn from the font files named (a build's cut font and the faces it packs beside it).
#include "Inspectors.h"

#include "engine/scene/Director.h"
#include "engine/text/StringTable.h"
#include "frontends/desktop/FontLibrary.h"
#include "game/app/GameLanguage.h"

#include <SDL_ttf.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace content {
namespace {

// Pads to at least four hex digits and grows when needed: 0x41 gives U+0041 and 0x1F600 gives
// U+1F600. Even eight digits fit the buffer.
std::string codepointName(Uint32 cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(cp));
    return name;
}

int glyphs(const std::vector<std::string>& args) {
    std::string dir = ZOMBIE_CONTENT_DIR;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The ++i takes the folder along with its flag, so the next round does not read it as a
        // font. A later --content replaces an earlier one.
        if (args[i] == "--content" && i + 1 < args.size()) dir = args[++i];
        else files.push_back(args[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: zombie-content glyphs [--content DIR] FONT...\n");
        return 2;
    }
    char resolved[PATH_MAX];
    // realpath gives null for a path that does not exist, otherwise an absolute path with its
    // links resolved.
    if (!realpath(dir.c_str(), resolved)) {
        std::cout << dir << ": no such content folder\n";
        return 2;
    }
    // Must come before the load below, which looks the string table up by name under this root.
    eng::Director::get().resources().setRoot(resolved);
    eng::StringTable table;
    std::string error;
    if (!table.load(game::kStringTableFile, error)) {
        std::cout << error << "\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cout << "the fonts cannot be read: " << TTF_GetError() << "\n";
        return 2;
    }
    std::shared_ptr<desktop::FontLibrary> fonts = desktop::FontLibrary::openFiles(files, error);
    if (!fonts) {
        std::cout << error << "\n";
        TTF_Quit();
        return 2;
    }
    // One text per key and language: 10 keys in 3 languages make 30. A text lacking three glyphs
    // still adds only one problem.
    int texts = 0, problems = 0;
    for (const auto& [key, byLanguage] : table.entries()) {
        for (const auto& [language, text] : byLanguage) {
            ++texts;
            std::vector<Uint32> missing = fonts->missingGlyphs(text);
            if (missing.empty()) continue;
            ++problems;
            std::cout << game::kStringTableFile << ": " << key << " (" << language << ") has characters no font draws:";
            for (Uint32 cp : missing) std::cout << " " << codepointName(cp);
            std::cout << "\n";
        }
    }
    // Lets go of the fonts while SDL_ttf is still running; left to the end of the scope, that
    // would come after TTF_Quit.
    fonts.reset();
    TTF_Quit();
    if (problems == 0)
        std::cout << "all " << texts << " texts of " << resolved << " are drawn by the " << files.size() << " fonts\n";
    else
        std::cout << problems << " of " << texts << " texts have characters the fonts lack\n";
    // 1 means the check ran and found gaps; 2, above, means it could not run.
    return problems == 0 ? 0 : 1;
}

const CommandRegistrar registrar(
    {"glyphs", "[--content DIR] FONT...  check that the fonts draw every character of every text, in every language",
     glyphs});

} // namespace
} // namespace content
