#include "game/app/EssentialContent.h"

#include "engine/scene/Director.h"
#include "engine/tmx/TMXMapInfo.h"
#include "game/app/GameHelpers.h"
#include "game/content/ContentNames.h"

#include <filesystem>

namespace game {

namespace {
std::string g_failure;
} // namespace

std::string essentialContentProblem(int level) {
    eng::Resources& resources = eng::Director::get().resources();
    std::error_code ec;
    if (!std::filesystem::is_directory(resources.root(), ec))
        return "the content folder " + resources.root() + " does not exist (give the game's content/ with --content)";

    // Without its tables and layouts the title still comes (each missing file is said as it is
    // read); a battle asked for on the command line needs its soldier and its map at once.
    if (level > 0) {
        // The soldier of every battle (the preload reads and checks it whole).
        for (const char* part : {"role/zhujiao1.json", "role/zhujiao1.atlas"})
            if (!resources.exists(part)) return "the soldier's skeleton " + resources.fullPath(part) + " is missing";
        ShortText mapName;
        eng::TMXMapInfo map;
        std::string error;
        if (!map.loadFile(mapName(names::kLevelMap, level), &error))
            return "level " + std::to_string(level) + " cannot be played: " + error;
    }
    return std::string();
}

void noteContentFailure(const std::string& what) { g_failure = what; }

const std::string& contentFailure() { return g_failure; }

void clearContentFailure() { g_failure.clear(); }

} // namespace game
