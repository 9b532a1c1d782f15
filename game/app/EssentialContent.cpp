#include "game/app/EssentialContent.h"

#include "engine/scene/Director.h"
#include "engine/tmx/TMXMapInfo.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameTables.h"
#include "game/data/XmlLookup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace game {

namespace {
std::string g_failure;
} // namespace

namespace {
// Levels are numbered from 1 to the tables' "LevNum", branch levels from 1001 on. Empty when
// `level` is one of them, or when the tables do not say (their fault is said as they are read).
StartProblem unknownLevel(int level) {
    const int main = std::atoi(getXml_char(names::kXmlPub, 0, "LevNum").c_str());
    const int branches = std::min(std::atoi(getXml_char(names::kXmlPub, 0, "zhiNum").c_str()), kBranchLevelCount);
    if (main <= 0) return {};
    if ((level >= 1 && level <= main) || (level > 1000 && level <= 1000 + branches)) return {};
    if (branches <= 0) return {"no_such_level", {std::to_string(level), std::to_string(main)}};
    return {"no_such_level_or_branch", {std::to_string(level), std::to_string(main), std::to_string(1000 + branches)}};
}
} // namespace

StartProblem essentialContentProblem(int level, bool* unknownArgument) {
    eng::Resources& resources = eng::Director::get().resources();
    std::error_code ec;
    if (!std::filesystem::is_directory(resources.root(), ec)) return {"no_content_folder", {resources.root()}};

    // Without its tables and layouts the title still comes (each missing file is said as it is
    // read); a battle asked for on the command line needs its soldier and its map at once.
    if (level > 0) {
        StartProblem unknown = unknownLevel(level);
        if (!unknown.empty()) {
            if (unknownArgument) *unknownArgument = true;
            return unknown;
        }
        // The soldier of every battle (the preload reads and checks it whole).
        for (const char* part : {"role/zhujiao1.json", "role/zhujiao1.atlas"})
            if (!resources.exists(part)) return {"soldier_missing", {resources.fullPath(part)}};
        ShortText mapName;
        eng::TMXMapInfo map;
        std::string error;
        if (!map.loadFile(mapName(names::kLevelMap, level), &error))
            return {"level_unplayable", {std::to_string(level), error}};
    }
    return {};
}

void noteContentFailure(const std::string& what) { g_failure = what; }

const std::string& contentFailure() { return g_failure; }

void clearContentFailure() { g_failure.clear(); }

} // namespace game
