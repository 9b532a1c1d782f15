// Every shipped level asks only what the soldier can do. While a screen holds the view, he can
// walk no further right than the view's right edge less what he keeps clear of the fire button:
// an event he must stand in, or a sleeping enemy he must come within sight of, beyond that line
// leaves the screen unfinished and the level unwinnable.
#include "engine/tmx/TMXTiledMap.h"
#include "game/player/RoleNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kScreenWidth = 854;

float number(const eng::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0 : it->second.asFloat();
}
std::string text(const eng::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : it->second.asString();
}

// The furthest world x he reaches while the screen at `screenX` holds the view.
float reach(float screenX) { return screenX - kScreenWidth + game::RoleNode::kRightEdge; }

std::vector<std::string> shippedLevels() {
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOMBIE_SOURCE_DIR) + "/content/tile")) {
        std::string name = entry.path().filename().string();
        if (name.rfind("map", 0) == 0 && entry.path().extension() == ".tmx") maps.push_back(entry.path().string());
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

} // namespace

TEST(LevelReach, EveryEventAndEverySleepingEnemyIsWithinTheSoldiersWalk) {
    std::vector<std::string> maps = shippedLevels();
    ASSERT_GE(maps.size(), 15u) << "ten main levels and five branch levels";
    for (const std::string& file : maps) {
        eng::RefPtr<eng::TMXTiledMap> map(eng::TMXTiledMap::create(file));
        ASSERT_TRUE(map) << file;
        const eng::TMXObjectGroup* script = map->objectGroup("mashTop");
        ASSERT_NE(script, nullptr) << file;
        std::vector<float> screens;
        for (const eng::Value& o : script->objects())
            if (text(o.asValueMap(), "name") == "screen") screens.push_back(number(o.asValueMap(), "x"));
        std::sort(screens.begin(), screens.end());
        ASSERT_FALSE(screens.empty()) << file;

        for (const eng::Value& o : script->objects()) {
            const eng::ValueMap& event = o.asValueMap();
            if (text(event, "name") != "event") continue;
            float x = number(event, "x");
            // The screen holding the view when he comes this far: the first one at or past it.
            auto holding = std::lower_bound(screens.begin(), screens.end(), x);
            if (holding == screens.end()) continue;
            EXPECT_LE(x, reach(*holding)) << file << ": the \"" << text(event, "type") << "\" event at x " << x
                                          << " lies past where he can walk while the screen at " << *holding
                                          << " holds the view";
        }
        for (std::size_t n = 0; n < screens.size(); ++n) {
            const eng::TMXObjectGroup* points = map->objectGroup("mash" + std::to_string(n));
            if (!points) continue;
            for (const eng::Value& o : points->objects()) {
                const eng::ValueMap& point = o.asValueMap();
                float sight = number(point, "ai");
                if (sight <= 0) continue;
                float x = number(point, "x");
                EXPECT_LE(x - sight, reach(screens[n]))
                    << file << ": the enemy of kind " << number(point, "index") << " sleeping at x " << x << " (sight "
                    << sight << ") of screen " << n << " never sees him coming";
            }
        }
    }
}
