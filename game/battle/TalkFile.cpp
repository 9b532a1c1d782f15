/*
 * Serves the conversations out of the talk map, which is parsed on first use and then kept in a
 * cache by full path. readConversation() finds the group for an id, checks its objects, looks up
 * their texts, sorts the lines by x and hands them over only when all of them have passed. A
 * failed load is cached like a good one, so later calls return false without touching the disk
 * until forget() empties the cache.
 */
#include "game/battle/TalkFile.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/tmx/TMXMapInfo.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/content/ContentNames.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

struct ReadFile {
    bool ok = false;
    eng::TMXMapInfo map;
};

// By full path, so a test that points the game at another content folder reads that one's file.
std::map<std::string, std::unique_ptr<ReadFile>>& cache() {
    // Built on the first call, so it does not depend on the order in which static objects of other
    // modules start up.
    static std::map<std::string, std::unique_ptr<ReadFile>> files;
    return files;
}
int diskReads = 0;

// The map owns each ReadFile through a pointer, so the returned reference survives later
// insertions. It ends with forget(), which destroys the entry.
const ReadFile& talkFile() {
    std::string path = eng::Director::get().resources().fullPath(names::kTalkMap);
    auto& files = cache();
    auto it = files.find(path);
    if (it != files.end()) return *it->second;
    auto file = std::make_unique<ReadFile>();
    std::string error;
    // Counts attempts, so a load that fails is included.
    ++diskReads;
    file->ok = file->map.loadFile(names::kTalkMap, &error);
    // A broken file is said once and not read again: no conversation plays from it.
    if (!file->ok) eng::logError(std::string(names::kTalkMap) + ": " + error + "; no conversation can be shown");
    return *files.emplace(path, std::move(file)).first->second;
}
} // namespace

// After pass i the first i + 1 lines are in order. With x 30, 10, 20 pass 1 gives 10, 30, 20 and
// pass 2 gives 10, 20, 30. Lines of equal x can change places: 5a, 5b, 1 becomes 1, 5b, 5a, so
// another sorting method could play them in another order.
void sortTalkLines(std::vector<m_Talk>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (lines[j].x > lines[i].x) std::swap(lines[j], lines[i]);
}

bool TalkFile::readConversation(int id, std::vector<m_Talk>& lines) {
    lines.clear();
    const ReadFile& file = talkFile();
    if (!file.ok) return false;
    std::string groupName = text(names::kTalkGroup, id);
    const eng::TMXObjectGroup* group = file.map.objectGroup(groupName);
    if (!group) {
        eng::logErrorOnce(std::string(names::kTalkMap) + "#" + groupName,
                          std::string(names::kTalkMap) + " has no conversation \"" + groupName + "\"");
        return false;
    }
    std::vector<m_Talk> read;
    for (const eng::Value& entry : group->objects()) {
        const eng::ValueMap& o = entry.asValueMap();
        // This check has to come before the at() calls below, which need their keys to be present.
        for (const char* key : {"x", "y", "str", "t_name", "iconId"}) {
            if (o.count(key)) continue;
            auto objectId = o.find("id");
            std::string object = objectId == o.end() ? "?" : objectId->second.asString();
            // The first argument joins file, group, object and key, so two different gaps are both
            // reported.
            eng::logErrorOnce(std::string(names::kTalkMap) + "#" + groupName + "#" + object + "#" + key,
                              std::string(names::kTalkMap) + ": object " + object + " of conversation \"" + groupName +
                                  "\" has no value \"" + key + "\"; the conversation is not shown");
            return false;
        }
        m_Talk line;
        line.x = o.at("x").asInt();
        line.y = o.at("y").asInt();
        // The map holds each line in the language it was written in; the table has it in each.
        std::string object = o.count("id") ? o.at("id").asString() : "";
        line.str = contentText(names::kTalkMap, object, "str", o.at("str").asString());
        line.t_name = contentText(names::kTalkMap, object, "t_name", o.at("t_name").asString());
        line.iconId = o.at("iconId").asInt();
        read.push_back(std::move(line));
    }
    sortTalkLines(read);
    // The caller's vector is filled only here, so a return on an earlier line leaves it empty and
    // not half read.
    lines = std::move(read);
    return true;
}

// diskReads is left alone, so reads() goes on counting across a forget().
void TalkFile::forget() { cache().clear(); }

int TalkFile::reads() { return diskReads; }

} // namespace game
