#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// What a content reader made of one load (a map with its tilesets and templates, a sprite sheet, a
// particle emitter): the keys it looked at, those it passes over knowingly (the editors' own
// bookkeeping, nothing of which shows in the game) and those it leaves out with a word, each with
// where it stood. A key is an element or attribute name, or a dict key; a whole element or dict
// passed over or left out takes what lies inside it along. Gathered as the file is read, at load.
struct ReadNotes {
    std::vector<std::string> files;  // content paths read, the one asked for first
    std::set<std::string> read, passedOver;
    std::map<std::string, std::vector<std::string>> leftOut;  // key: where each stood
    std::string warning;  // the one line said for what was left out; empty when nothing was
};

// A kind of thing a reader leaves out: the keys that hold it ("name@*" is every attribute of that
// element), what it is called in the warning, and what leaving it out means on screen.
struct LeftOutKind {
    const char* key;
    const char* kind;
    const char* onScreen;
};

// The kind `key` belongs to, or null.
const LeftOutKind* leftOutKindOf(const std::string& key, const std::vector<LeftOutKind>& kinds);

// One line for what `leftOut` holds: each kind with how many and the first place, then, once
// each, what it means on screen. Empty when nothing was left out.
std::string describeLeftOut(const std::map<std::string, std::vector<std::string>>& leftOut,
                            const std::vector<LeftOutKind>& kinds);

} // namespace eng
