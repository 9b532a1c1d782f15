#include "game/data/GameProgress.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/GunShopLayer.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"
#include "tests/menu/HubFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content with one hub layout broken (cut off half-way, as a failed copy
// leaves a file): the hub says so and stands without that part, the rest of it still works.
class BrokenHubContent : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Named for this process too: the suites of several checkouts may run side by side.
        dir = fs::temp_directory_path() / ("zombie-broken-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::remove_all(dir);
        fs::copy(ZOMBIE_CONTENT_DIR, dir, fs::copy_options::recursive);
        fs::path layout = dir / "Zom" / GetParam();
        std::string text;
        {
            std::ifstream in(layout, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(layout, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(BrokenHubContent, TheHubStandsWithoutTheBrokenPart) {
    apptest::RecordingHost host;
    harness::GameHarness game(dir.string());
    ASSERT_TRUE(game.boot());
    game::s_FirstHelp = 1;
    ASSERT_TRUE(game.tap("menuStar"));
    game.step(52);
    game::OutScene* hub = game::Singleton<game::Global>::instance()->outScene;
    ASSERT_NE(hub, nullptr) << "the hub is built without " << GetParam();
    EXPECT_EQ(game.sceneName(), "OutScene");
    for (int page : {2, 3, 1}) {
        hub->setLayerTo(page);
        game.step(10);
    }
    // Whatever popups could be built open and close without harm.
    for (const char* name : {"Button_Ever", "Button_close", "Button_1", "Button_3", "Button_13"}) {
        game.tap(name);
        game.step(30);
    }
    // Back closes what is open, goes a page back, and in the house asks whether to quit.
    for (int i = 0; i < 4 && !game.findWidget("Button_quit"); ++i) {
        game.pressKey("escape");
        game.step(30);
    }
    ASSERT_TRUE(game.tap("Button_quit")) << "the back key still asks whether to quit";
    EXPECT_EQ(host.quits, std::vector<int>{1}) << "and the answer reaches the host";
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrokenHubContent,
                         ::testing::Values("outtopui.csb", "newhouse.csb", "level.csb", "gunshop.csb", "gun_detail.csb",
                                           "reward.csb"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
