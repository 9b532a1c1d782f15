#include "UiTestSupport.h"

#include "engine/ui/LayoutReader.h"

#include <filesystem>

using namespace eng;

// Every layout the game ships must build, and every picture it names must be there.
TEST_F(UiTest, EveryShippedLayoutLoads) {
    std::filesystem::path folder = std::filesystem::path(ZOMBIE_SOURCE_DIR) / "content" / "Zom";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".csb" && ext != ".json") continue;
        ++layouts;
        std::string name = "Zom/" + entry.path().filename().string();
        Widget* root = LayoutReader::get().load(name);
        EXPECT_NE(root, nullptr) << name << ": " << LayoutReader::get().lastError();
    }
    EXPECT_GT(layouts, 0) << "no layouts found in " << folder;
}
