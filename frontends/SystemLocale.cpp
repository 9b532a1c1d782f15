/*
 * Gives the preferred languages as a list, split from the browser's joined string under Emscripten
 * and otherwise read from the environment, where it holds at most one entry.
 */
#include "frontends/SystemLocale.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// navigator.languages as one line per language ("zh-CN\nen"), into `out` of `size` bytes.
EM_JS(void, zombieBrowserLanguages, (char* out, int size), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    stringToUTF8(Array.prototype.join.call(list, "\n"), out, size);
});

std::vector<std::string> systemLocales() {
    // Room for 511 bytes and the closing zero; a longer list is cut there.
    char joined[512] = {0};
    zombieBrowserLanguages(joined, int(sizeof joined));
    std::string all = joined;
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) out.push_back(all.substr(start, end - start));
        // Steps over the newline: "zh-CN\nen" has it at 5, so "en" starts at 6.
        start = end + 1;
    }
    return out;
}
#else
std::vector<std::string> systemLocales() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next is tried.
        if (value && *value) return {value};
    }
    return {};
}
#endif
