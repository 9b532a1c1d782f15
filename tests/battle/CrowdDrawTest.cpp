// A crowded battle, drawn as the desktop renderer batches it: the battle's pictures share a page,
// so sixty enemies among their blood, shells and bullets, the scenery and the HUD come out as a
// handful of draws.
#include "engine/render/DrawRuns.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "game/app/GamePause.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

bool talkShown(const harness::GameHarness& game) {
    for (const auto& child : game.scene()->children())
        if (dynamic_cast<game::TalkLayer*>(child.get())) return true;
    return false;
}

} // namespace

TEST(CrowdDraw, SixtyEnemiesInBattleDrawInAFewRunsFromOnePage) {
    harness::GameHarness game;
    game::LaunchOptions options;
    options.level = 1;
    for (int kind : {0, 2, 3, 5, 9}) options.spawn.push_back({kind, 12});
    ASSERT_TRUE(game.boot(options));
    game.step(60);
    ASSERT_EQ(game.sceneName(), "InScene");
    for (int line = 0; line < 100 && talkShown(game); ++line) {
        game.tap("Button_Talk");
        game.step(30);
    }
    ASSERT_FALSE(talkShown(game));
    eng::Director::get().postKey("j", true);  // firing: bullets, shells, muzzle flashes
    game.step(120);
    game::CGameLayer* world = game::CGameLayer::current();
    ASSERT_NE(world, nullptr);
    EXPECT_GE(world->enemies.size(), 50u);

    eng::DrawList list;
    eng::Director::get().draw(list);
    ASSERT_GT(list.size(), 500u);
    std::set<const eng::Texture*> pictures, pages;
    for (const eng::DrawCommand& c : list.commands())
        if (c.texture && c.texture->kind() == eng::Texture::Kind::Image) {
            pictures.insert(c.texture);
            pages.insert(c.texture->page());
        }
    EXPECT_GT(pictures.size(), 20u);
    EXPECT_EQ(pages.size(), 1u) << "the battle's pictures are spread over pages (or some fit none)";
    EXPECT_EQ(pages.count(nullptr), 0u) << "a picture too big for a page";

    eng::DrawRuns runs;
    runs.build(list, eng::Director::kDesignSize);
    EXPECT_LE(runs.runs().size(), 12u);
    runs.build(list, eng::Director::kDesignSize, false);
    EXPECT_GT(runs.runs().size(), 30u) << "each picture on its own texture breaks the batch far more often";
}
