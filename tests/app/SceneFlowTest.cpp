#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/GameOpenInit.h"
#include "game/app/GamePause.h"
#include "game/app/HostRequests.h"
#include "game/app/LayoutPreviewScene.h"
#include "game/app/LoadingLayer.h"
#include "game/app/LoginScene.h"
#include "game/app/SceneFlow.h"
#include "game/data/GameProgress.h"
#include "tests/app/AppTestSupport.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using game::LoadingLayer;

// Stand-ins for the hub and the battle, so the flow can be followed without them.
class TestHub : public eng::Scene {
public:
    static TestHub* create() { return eng::createAutoreleased<TestHub>(); }
};
class TestBattle : public eng::Scene {
public:
    static TestBattle* create() { return eng::createAutoreleased<TestBattle>(); }
};

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::setHubSceneFactory([] { return TestHub::create(); });
        game::setBattleSceneFactory([] { return TestBattle::create(); });
        game::setHubPageHandler([this](int page) { pages.push_back(page); });
        // A fatal failure here makes gtest skip the test body, so the tests may rely on standing
        // on the title.
        ASSERT_TRUE(game.boot());
        ASSERT_EQ(game.sceneName(), "LoginScene");
    }
    void TearDown() override {
        game::setHubSceneFactory(nullptr);
        game::setBattleSceneFactory(nullptr);
        game::setHubPageHandler(nullptr);
    }

    // Attaches the layer to the current scene, where stepping the game drives it. The null check
    // is an EXPECT because gtest's fatal ASSERT cannot be used in a function that returns a value;
    // callers that need the layer assert on it themselves.
    LoadingLayer* addLoading(int mode) {
        LoadingLayer* loading = LoadingLayer::createLoading(mode);
        EXPECT_NE(loading, nullptr);
        if (loading) game.scene()->addChild(loading);
        return loading;
    }
    // Returns -1 when the widget is absent or is no loading bar, a value that none of the expected
    // percentages comes near.
    float barPercent() {
        auto* bar = dynamic_cast<eng::LoadingBar*>(game.findWidget("ProgressBar_3"));
        return bar ? bar->percent() : -1;
    }

    // Declared before the game, so it is built first and destroyed last and can record requests
    // for the game's whole life.
    apptest::RecordingHost host;
    harness::GameHarness game{apptest::kContent};
    std::vector<int> pages;
};

struct ModeCase {
    int mode;
    const char* scene;  // where the player is after 50 frames
    std::vector<int> hubPages;
};

class LoadingModes : public SceneFlowTest, public ::testing::WithParamInterface<ModeCase> {};

// Follows one mode across the frame where the switch happens. The bar stands at 99 after 49
// frames, about 2 a frame, so the fiftieth takes it past 100 and changes the scene.
TEST_P(LoadingModes, SwitchAfterFiftyFrames) {
    const ModeCase& c = GetParam();
    // Holds a reference of its own, because the switch drops the title and the loading layer with
    // it.
    eng::RefPtr<LoadingLayer> loading = addLoading(c.mode);
    ASSERT_TRUE(loading);
    eng::Scene* title = game.scene();
    game.step(49);
    EXPECT_EQ(game.scene(), title) << "switched early";
    EXPECT_NEAR(loading->progress(), 99, 0.01);
    game.step(1);
    EXPECT_EQ(game.sceneName(), c.scene);
    // Modes 3 and 9 both end on a LoginScene, so the name cannot tell them apart; comparing with
    // the earlier pointer shows that mode 3 built a new one. The std::string makes this a
    // comparison of text rather than of two char pointers.
    if (c.scene == std::string("LoginScene") && c.mode == 3) {
        EXPECT_NE(game.scene(), title) << "a new title";
    }
    EXPECT_EQ(pages, c.hubPages);
}

// Mode 4 differs from 1 and 2 by the page it hands to the hub: the handler must receive exactly
// one call, with 3. The last argument names the cases by mode, as in "mode4", so a mode may be
// listed just once.
INSTANTIATE_TEST_SUITE_P(Modes, LoadingModes,
                         ::testing::Values(ModeCase{1, "TestHub", {}}, ModeCase{2, "TestHub", {}},
                                           ModeCase{3, "LoginScene", {}}, ModeCase{4, "TestHub", {3}},
                                           ModeCase{9, "LoginScene", {}}),  // unknown: fills and stays
                         [](const auto& info) { return "mode" + std::to_string(info.param.mode); });

TEST_F(SceneFlowTest, TheStartButtonPulsesButNeverBelowHalfOpacity) {
    eng::Widget* start = game.findWidget("menuStar");
    ASSERT_NE(start, nullptr);
    int low = 255, high = 0;
    for (int frame = 0; frame < 240; ++frame) {  // two pulses
        game.step();
        low = std::min(low, int(start->opacity()));
        high = std::max(high, int(start->opacity()));
    }
    EXPECT_GE(low, 128) << "at the bottom of its pulse the button is still plain to see";
    EXPECT_LE(low, 132) << "and it does pulse";
    EXPECT_EQ(high, 255);
}

TEST_F(SceneFlowTest, BeforeABattleTheBarWaitsForTheTap) {
    game::Game_LEVEL = 2;
    eng::RefPtr<LoadingLayer> loading = addLoading(LoadingLayer::kModeBattle);
    EXPECT_EQ(loading->tipText(), "主线提示2");
    eng::Widget* tip = game.findWidget("Label_ts");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    // More than twice the fifty frames a fill takes, so a bar that did not wait would have
    // switched long before.
    game.step(120);
    EXPECT_EQ(game.sceneName(), "LoginScene");
    EXPECT_EQ(loading->progress(), 0);
    EXPECT_EQ(barPercent(), 0);

    // Drops what was requested so far, so that the last check sees just the requests made from the
    // tap onwards.
    host.requests.clear();
    // Two frames: began, then ended. Filling starts in the frame the touch ends, which is the
    // first of the fifty.
    ASSERT_TRUE(game.tap("Button_5"));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_NEAR(barPercent(), 3, 0.01);
    // The tap used up the first filling frame and left the bar at 3. These 48 add 96 and reach 99;
    // the single step below is the fiftieth frame and switches.
    game.step(48);
    EXPECT_EQ(game.sceneName(), "LoginScene");
    EXPECT_NEAR(barPercent(), 99, 0.01);
    game.step(1);
    EXPECT_EQ(game.sceneName(), "TestBattle");
    EXPECT_EQ(host.requests, std::vector<int>{220});  // advertisement 120 once the battle is up
}

// The finger is lifted away from the button, and that must start the bar as well. Progress above 0
// proves it, since an untouched bar stays at 0.
TEST_F(SceneFlowTest, ATapDraggedOffTheButtonAlsoStarts) {
    eng::RefPtr<LoadingLayer> loading = addLoading(LoadingLayer::kModeBattle);
    ASSERT_TRUE(game.tapAndDragOff("Button_5"));
    EXPECT_GT(loading->progress(), 0);
}

TEST_F(SceneFlowTest, TipTextComesFromTheMainOrTheBranchTable) {
    struct Case {
        int level;
        const char* tip;
    };
    // Levels up to 3 read the main table by their own number, and levels above 1000 read the
    // branch table by level minus 1000, so 1005 gives branch tip 5. Level 1000 falls in neither
    // and gives an empty tip, not an error.
    for (Case c : {Case{1, "主线提示1"}, Case{3, "主线提示3"}, Case{1000, ""}, Case{1001, "支线提示1"}, Case{1005, "支线提示5"}}) {
        game::Game_LEVEL = c.level;
        LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeBattle);
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->tipText(), c.tip) << "level " << c.level;
    }
}

TEST_F(SceneFlowTest, OtherModesHideTheTipAndTheButton) {
    addLoading(LoadingLayer::kModeHub);
    EXPECT_FALSE(game.findWidget("Label_ts")->isVisible());
    EXPECT_FALSE(game.findWidget("Button_5")->isVisible());
}

// A factory that returns null stands for a hub that cannot be built. The pointer comparison
// matters here: the name alone would also match if the flow had stayed on the old title.
TEST_F(SceneFlowTest, WithoutAHubTheFlowReturnsToTheTitle) {
    game::setHubSceneFactory([] { return static_cast<eng::Scene*>(nullptr); });
    addLoading(LoadingLayer::kModeHub);
    eng::Scene* title = game.scene();
    game.step(50);
    EXPECT_EQ(game.sceneName(), "LoginScene");
    EXPECT_NE(game.scene(), title);
}

TEST_F(SceneFlowTest, TheTitleStartsThePreloadAndTheHub) {
    ASSERT_NE(game.findWidget("menuStar"), nullptr);
    game.step(30);  // the blinking start button is mid-fade; taps still land
    ASSERT_TRUE(game.tap("menuStar"));
    game.step(50);
    EXPECT_EQ(game.sceneName(), "TestHub");
    EXPECT_EQ(game::n_OnlyData, 1);
}

TEST_F(SceneFlowTest, AHubThatCannotBeBuiltLeavesTheStartOnAFreshTitle) {
    game::setHubSceneFactory([] { return static_cast<eng::Scene*>(nullptr); });
    eng::Scene* title = game.scene();
    ASSERT_TRUE(game.tap("menuStar"));
    game.step(50);
    EXPECT_EQ(game.sceneName(), "LoginScene");
    EXPECT_NE(game.scene(), title) << "not left on a full bar";
    EXPECT_EQ(game::n_OnlyData, 1) << "the preload ran all the same";
}

TEST_F(SceneFlowTest, ThePreloadRunsOncePerProcess) {
    game::GameOpenInit();
    int before = game::n_OnlyData;
    // A planted value: if the second call ran the setup again and reset the pause count, the 3
    // would be lost.
    game::n_pausum_Idx = 3;
    game::GameOpenInit();
    EXPECT_EQ(game::n_OnlyData, before);
    EXPECT_EQ(game::n_pausum_Idx, 3);  // a second call does nothing at all
}

// Goes from the launch option to the battle in fifty frames without a tap, unlike the loading
// layer in battle mode, which waits for its button.
TEST_F(SceneFlowTest, ALevelOnTheCommandLineGoesStraightToTheBattle) {
    game::LaunchOptions options;
    options.level = 1002;
    ASSERT_TRUE(game.restart(options));
    EXPECT_EQ(game::Game_LEVEL, 1002);
    game.step(50);
    EXPECT_EQ(game.sceneName(), "TestBattle");
}

// The old scene is kept by reference so it can still be examined after the switch. The new scene
// is current at once, without a step, and switching to null is ignored and leaves the hub in
// place.
TEST_F(SceneFlowTest, SwitchingHoldsTheOldScene) {
    eng::RefPtr<eng::Scene> old = game.scene();
    game::switchScene(TestHub::create());
    EXPECT_TRUE(old->isPaused());
    EXPECT_EQ(old->numberOfRunningActions(), 0u);
    EXPECT_EQ(game.sceneName(), "TestHub");
    game::switchScene(nullptr);
    EXPECT_EQ(game.sceneName(), "TestHub");
}

} // namespace

namespace {

// Content with pieces missing: the game says so and carries on.
class BrokenContentTest : public ::testing::Test {
protected:
    // The folder path is a member with an initializer, so it is ready before this body runs. Zom
    // is created empty; a test adds the files it wants.
    BrokenContentTest() { std::filesystem::create_directories(dir / "Zom"); }
    // The harness is a local of the test body, so it is already gone when the folder is deleted.
    ~BrokenContentTest() override {
        game::setBattleSceneFactory(nullptr);
        std::filesystem::remove_all(dir);
    }
    // The test's name is part of the path, which keeps the tests of this fixture out of each
    // other's folders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zombie-broken-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(BrokenContentTest, WithoutDataOrLayoutsTheTitleStillComes) {
    harness::GameHarness game{dir.string()};
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(game.sceneName(), "LoginScene");
    game.step(10);
    // The first level is open even though there was no data file to read it from.
    EXPECT_EQ(game::s_LevelList[0], 1);
}

TEST_F(BrokenContentTest, ALoadingLayoutWithoutItsButtonStillLeadsOn) {
    // The temporary stream is closed at the end of this statement, so the layout is complete on
    // disk before the game boots. It holds a bare panel without children, hence no Button_5.
    std::ofstream(dir / "Zom" / "loading.csb")
        << R"({"format": "zombie-layout", "version": 1, "root": {"type": "Panel", "name": "x", "size": [854, 480]}})";
    harness::GameHarness game{dir.string()};
    game::setBattleSceneFactory([] { return static_cast<eng::Scene*>(TestBattle::create()); });
    ASSERT_TRUE(game.boot());
    game.scene()->addChild(game::LoadingLayer::createLoading(game::LoadingLayer::kModeBattle));
    // Fifty frames without a tap must be enough: with no button to press, waiting for one would
    // hold the player here for good.
    game.step(50);
    EXPECT_EQ(game.sceneName(), "TestBattle");
}

} // namespace

namespace {

TEST(Preload, ReadsEveryShippedSkeletonOnce) {
    harness::GameHarness game;  // the shipped content
    // An earlier test in the same process may have run the preload, and a repeated GameOpenInit
    // does nothing, so it is forgotten first.
    game::forgetPreload();
    game::GameOpenInit();
    EXPECT_EQ(game::n_OnlyData, 1);
    EXPECT_NE(eng::Director::get().spriteFrameCache().size(), 0u);
    // Counts the non-null entries; each comparison adds 0 or 1. A total equal to the array's size
    // means no skeleton failed to load.
    auto loaded = [](eng::SkeletonData* const* first, int count) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += first[i] != nullptr;
        return n;
    };
    EXPECT_EQ(loaded(game::skeletonData_enemy, game::kEnemySkeletons), game::kEnemySkeletons);
    EXPECT_EQ(loaded(game::skeletonData_prop, game::kPropSkeletons), game::kPropSkeletons);
    EXPECT_EQ(loaded(game::skeletonData_role, game::kRoleSkeletons), game::kRoleSkeletons);
    EXPECT_EQ(loaded(game::skeletonData_other, game::kOtherSkeletons), game::kOtherSkeletons);
    // Index 10 reads the files of index 5 into data of its own.
    EXPECT_NE(game::skeletonData_enemy[10], game::skeletonData_enemy[5]);
    ASSERT_NE(game::skeletonData_enemy[5], nullptr);
    EXPECT_EQ(game::skeletonData_enemy[10]->file(), game::skeletonData_enemy[5]->file());

    // Reading the skeletons again would put new data in the table, so an unchanged pointer shows
    // that the second call read nothing.
    eng::SkeletonData* first = game::skeletonData_enemy[0];
    game::GameOpenInit();
    EXPECT_EQ(game::skeletonData_enemy[0], first);  // nothing read again
    game::forgetPreload();
}

} // namespace

namespace {

TEST(BackKey, TheTitleAndTheLoadingScreenIgnoreIt) {
    harness::GameHarness game{apptest::kContent};
    apptest::RecordingHost host;
    ASSERT_TRUE(game.boot());
    eng::Scene* title = game.scene();
    game.pressKey("escape");
    // Battle mode waits for a tap, so the layer cannot leave the title by itself and blur the
    // result.
    game.scene()->addChild(game::LoadingLayer::createLoading(game::LoadingLayer::kModeBattle));
    game.pressKey("escape");
    game.step(5);
    EXPECT_EQ(game.scene(), title);
    EXPECT_TRUE(host.quits.empty());
    EXPECT_FALSE(game::isQuitRequested());
}

} // namespace

namespace {

TEST(LayoutPreview, ALayoutIsNamedWithOrWithoutItsExtension) {
    harness::GameHarness game;
    for (const char* name : {"menu", "menu.csb"}) {
        game::LaunchOptions options;
        options.previewLayout = name;
        ASSERT_TRUE(game.restart(options)) << name;
        auto* preview = dynamic_cast<game::LayoutPreviewScene*>(game.scene());
        ASSERT_NE(preview, nullptr) << name;
        EXPECT_TRUE(preview->loaded()) << name;
    }
    // A name the content does not hold is no preview: the game does not start, and says why.
    game::LaunchOptions options;
    options.previewLayout = "no_such_layout";
    EXPECT_FALSE(game.restart(options));
    EXPECT_EQ(dynamic_cast<game::LayoutPreviewScene*>(game.scene()), nullptr) << game.sceneName();
}

} // namespace
