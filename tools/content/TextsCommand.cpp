// zombie-content texts [DIR]: the string table against the content, and every text against the
// widget that shows it, laid out with the faces the game draws it in.
#include "Inspectors.h"
#include "TextCheck.h"

#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "frontends/desktop/FontLibrary.h"

#include <SDL_ttf.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace content {
namespace {

// Exit status: 0 when no problem was found, 1 when some were, and 2 when the check could not be
// carried out, as with too many arguments, no such folder or fonts that do not open.
int texts(const std::vector<std::string>& args) {
    std::string dir = ZOMBIE_CONTENT_DIR;
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: zombie-content texts [DIR]\n");
        return 2;
    }
    if (!args.empty()) dir = args[0];
    char resolved[PATH_MAX];
    // Gives an absolute path with links resolved, and fails when the folder does not exist. The
    // buffer must hold PATH_MAX bytes.
    if (!realpath(dir.c_str(), resolved)) {
        std::cout << dir << ": no such content folder\n";
        return 2;
    }
    eng::Director::get().resources().setRoot(resolved);
    eng::LayoutReader::get().purgeCache();
    if (TTF_Init() != 0) {
        std::cout << "the texts cannot be laid out: " << TTF_GetError() << "\n";
        return 2;
    }
    std::string error;
    std::shared_ptr<desktop::FontLibrary> fonts = desktop::FontLibrary::open(error);
    if (!fonts) {
        std::cout << "the texts cannot be laid out: " << error << "\n";
        TTF_Quit();
        return 2;
    }
    TextCheckResult result = checkTexts(
        [&](const std::string& text, const eng::TextStyle& style) { return fonts->extent(text, style); }, std::cout);
    // The fonts must close while SDL_ttf is still running, so this reference is dropped by hand;
    // left to the end of the function, it would go after TTF_Quit.
    fonts.reset();
    TTF_Quit();
    if (result.problems == 0)
        std::cout << "content " << resolved << ": all " << result.checked << " texts are in the table and fit\n";
    else
        std::cout << "content " << resolved << ": " << result.problems << " problems in " << result.checked << " texts\n";
    // A run that looked at no texts proves nothing, so it does not count as a pass.
    if (result.checked == 0) return 2;
    return result.problems == 0 ? 0 : 1;
}

const CommandRegistrar registrar(
    {"texts", "[DIR]                    check that every text in DIR is in the string table in every language and fits "
              "its widget",
     texts});

} // namespace
} // namespace content
