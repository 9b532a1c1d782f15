// Level 1 is the first battle a new player meets: one who only holds the stick right and the
// trigger down, and taps through the talks as they come, wins it on most days.
#include "engine/scene/Director.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "game/player/RoleNode.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFrameLimit = 60 * 60 * 4;  // four minutes: far longer than the walk takes

bool talkShown(const harness::GameHarness& game) {
    for (const auto& child : game.scene()->children())
        if (dynamic_cast<game::TalkLayer*>(child.get())) return true;
    return false;
}

// Plays level 1 on `seed` as that player; "won", "dead" (he does not revive) or "unfinished".
std::string holdRightAndFire(long seed) {
    harness::GameHarness game(std::string(), seed);
    game::LaunchOptions options;
    options.level = 1;
    if (!game.boot(options)) return "no start";
    eng::Director& d = eng::Director::get();
    bool holding = false;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        if (talkShown(game)) {
            if (holding) {  // a talk stops the fight: he lets go to tap, and holds again after it
                d.postKey("right", false);
                d.postKey("j", false);
                holding = false;
            }
            game.tap("Button_Talk");  // two frames
            game.step(28);            // reading the line
            frame += 30;
            continue;
        }
        game.step(1);
        game::CGameLayer* world = game::CGameLayer::current();
        game::RoleNode* soldier = world ? world->role(game::CONST_ROLE) : nullptr;
        if (!world || !soldier) continue;
        if (!holding) {  // the battle is playable: thumbs down, and they stay there
            d.postKey("right", true);
            d.postKey("j", true);
            holding = true;
        }
        if (world->outcome == "won") return "won";
        if (soldier->hp <= 0) return "dead";
    }
    return "unfinished";
}

} // namespace

TEST(FirstLevel, HoldingRightAndFireWinsOnSevenSeedsOfTen) {
    int wins = 0;
    std::string outcomes;
    for (long seed = 1; seed <= 10; ++seed) {
        std::string outcome = holdRightAndFire(seed);
        if (outcome == "won") ++wins;
        outcomes += " " + std::to_string(seed) + ":" + outcome;
    }
    EXPECT_GE(wins, 7) << "seeds:" << outcomes;
    RecordProperty("wins", wins);
}
