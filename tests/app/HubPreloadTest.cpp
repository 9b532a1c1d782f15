// The loading screen before the hub makes the hub's pictures ahead, so they are decoded behind the
// bar and not in the hub's first frame; the title's bar reads the shared sheets and skeletons a
// piece a frame rather than all in its last.
#include "engine/render/Texture.h"
#include "game/app/GameOpenInit.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Builds the hub's pages and top bar (and lets them go): the number of pictures that had not been
// made before.
std::uint64_t picturesNewToTheHub() {
    const std::uint64_t before = eng::Texture::imagesMade();
    std::vector<eng::RefPtr<eng::Node>> parts;
    for (const char* name : {game::names::kLayoutTopBar, game::names::kLayoutHouse, game::names::kLayoutLevelMap,
                             game::names::kLayoutGunShop, game::names::kLayoutTalk})
        parts.emplace_back(game::widgeGUI(name));
    for (const auto& part : parts) EXPECT_NE(part.get(), nullptr);
    return eng::Texture::imagesMade() - before;
}

} // namespace

TEST(HubPreload, EveryBarBeforeTheHubMakesItsPicturesAndABattlesDoesNot) {
    for (int mode : {game::LoadingLayer::kModeHub, game::LoadingLayer::kModePreloadToHub,
                     game::LoadingLayer::kModeHubPage3, game::LoadingLayer::kModeBattle}) {
        SCOPED_TRACE("loading mode " + std::to_string(mode));
        harness::GameHarness game;  // the shipped content
        ASSERT_TRUE(game.boot());
        eng::RefPtr<game::LoadingLayer> loading = game::LoadingLayer::createLoading(mode);
        ASSERT_NE(loading.get(), nullptr);
        game.scene()->addChild(loading.get());
        if (mode == game::LoadingLayer::kModeBattle) EXPECT_GT(picturesNewToTheHub(), 0u) << "left to the hub";
        else EXPECT_EQ(picturesNewToTheHub(), 0u) << "the loading screen made every picture of the hub already";
    }
}

TEST(HubPreload, TheTitlesBarReadsTheSharedArtAPieceAFrame) {
    harness::GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.tap("menuStar"));
    // Ten frames in, the first skeletons are read and the last are not.
    game.step(10);
    EXPECT_EQ(game::n_OnlyData, 0);
    EXPECT_NE(game::skeletonData_enemy[0], nullptr);
    EXPECT_EQ(game::skeletonData_other[game::kOtherSkeletons - 1], nullptr);
    game.step(40);
    EXPECT_EQ(game.sceneName(), "OutScene");
    EXPECT_EQ(game::n_OnlyData, 1);
    for (eng::SkeletonData* data : game::skeletonData_enemy) EXPECT_NE(data, nullptr);
    for (eng::SkeletonData* data : game::skeletonData_prop) EXPECT_NE(data, nullptr);
    for (eng::SkeletonData* data : game::skeletonData_role) EXPECT_NE(data, nullptr);
    for (eng::SkeletonData* data : game::skeletonData_other) EXPECT_NE(data, nullptr);
}
