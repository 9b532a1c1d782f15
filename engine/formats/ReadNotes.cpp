/*
 * Turns the keys a reader left out into one warning line, by finding each key's kind in the
 * reader's table and merging keys of the same kind.
 */
#include "engine/formats/ReadNotes.h"

#include <algorithm>

namespace eng {

// The first match in table order wins, and the result points into `kinds`, which must outlive it.
const LeftOutKind* leftOutKindOf(const std::string& key, const std::vector<LeftOutKind>& kinds) {
    const auto at = key.find('@');
    // "text@color" is also looked up as "text@*".
    const std::string anyAttribute = at == std::string::npos ? std::string() : key.substr(0, at) + "@*";
    for (const LeftOutKind& k : kinds)
        if (key == k.key || anyAttribute == k.key) return &k;
    return nullptr;
}

std::string describeLeftOut(const std::map<std::string, std::vector<std::string>>& leftOut,
                            const std::vector<LeftOutKind>& kinds) {
    // Several keys may hold one kind (a text's font, size and colour are all its style).
    std::vector<std::pair<const LeftOutKind*, std::vector<std::string>>> found;
    for (const auto& [key, places] : leftOut) {
        const LeftOutKind* kind = leftOutKindOf(key, kinds);
        if (!kind) continue;
        // Kinds are compared by their text, since several table rows may share one; the first row
        // found supplies onScreen.
        auto it = found.begin();
        while (it != found.end() && std::string(it->first->kind) != kind->kind) ++it;
        if (it == found.end()) it = found.insert(found.end(), {kind, {}});
        // A place counts once per kind: one frame with both "triangles" and "vertices" gives a
        // count of 1.
        for (const std::string& place : places)
            if (std::find(it->second.begin(), it->second.end(), place) == it->second.end()) it->second.push_back(place);
    }
    std::string line, meanings;
    for (const auto& [kind, places] : found) {
        if (!line.empty()) line += "; ";
        // front() needs at least one place for each kind found.
        line += std::string(kind->kind) + " (" + std::to_string(places.size()) + ": " + places.front() +
                (places.size() > 1 ? ", ..." : "") + ")";
        meanings += std::string(meanings.empty() ? "" : "; ") + kind->onScreen;
    }
    return line.empty() ? line : line + " -- " + meanings;
}

} // namespace eng
