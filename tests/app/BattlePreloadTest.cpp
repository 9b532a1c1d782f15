// The loading screen before a battle builds the battle's HUD, gun pack, talk box and keys' hint
// ahead, so their pictures are decoded and their texts laid out behind the bar, not in the
// battle's first frame; the battle still builds and plays with its own.
#include "engine/render/Texture.h"
#include "engine/ui/ImageView.h"
#include "game/app/GameOpenInit.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/player/KeyControls.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Builds what the battle's first frame shows besides the level (and lets it go): the number of
// pictures that had not been made before.
std::uint64_t picturesNewToTheBattlesParts() {
    const std::uint64_t before = eng::Texture::imagesMade();
    std::vector<eng::RefPtr<eng::Node>> parts;
    for (const char* name : {game::names::kLayoutHud, game::names::kLayoutGunPack, game::names::kLayoutTalk})
        parts.emplace_back(game::widgeGUI(name));
    parts.emplace_back(game::KeyControls::createHint());
    for (const auto& part : parts) EXPECT_NE(part.get(), nullptr);
    return eng::Texture::imagesMade() - before;
}

} // namespace

TEST(BattlePreload, TheLoadingScreenMakesTheBattlesHudPicturesAndTheBattleStillPlays) {
    // Without a loading screen the parts' pictures are new: what the preload is there to spare.
    {
        harness::GameHarness fresh;  // the shipped content
        ASSERT_TRUE(fresh.boot());
        game::GameOpenInit();
        EXPECT_GT(picturesNewToTheBattlesParts(), 0u);
    }
    harness::GameHarness game;
    ASSERT_TRUE(game.boot());
    game::Game_LEVEL = 1;
    game::GameOpenInit();

    eng::RefPtr<game::LoadingLayer> loading = game::LoadingLayer::createLoading(game::LoadingLayer::kModeBattle);
    ASSERT_NE(loading.get(), nullptr);
    game.scene()->addChild(loading.get());
    EXPECT_EQ(picturesNewToTheBattlesParts(), 0u) << "the loading screen made every picture of them already";

    ASSERT_TRUE(game.tap("Button_5"));
    game.step(50);
    ASSERT_EQ(game.sceneName(), "InScene");
    loading.reset();
    // The battle's HUD is its own, built by the battle.
    EXPECT_NE(game.findWidget("But_Fire"), nullptr);
    game.step(10);
    EXPECT_EQ(game.sceneName(), "InScene");
}
