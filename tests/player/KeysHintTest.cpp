/*
 * Boots level 1, reads its opening talk to the end by key presses or by taps, and then watches
 * whether the plate that shows the keys appears. The plate must stay hidden while the talk is up,
 * show for a few seconds to a player who used the keys, and stay away from one who tapped. It is
 * looked up by name each time because it leaves the scene when its time is over, and a null result
 * then means it is gone.
 */
#include "engine/scene/Director.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/battle/TalkLayer.h"
#include "game/player/GameUILayer.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace game;

namespace {

// Level 1 as it starts, its opening talk on the screen, read by keys or by taps.
class KeysHint : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can count on a booted
    // battle with its talk open.
    void SetUp() override {
        LaunchOptions options;
        options.level = 1;
        ASSERT_TRUE(harness.boot(options));
        harness.step(60);
        ASSERT_EQ(harness.sceneName(), "InScene");
        ASSERT_TRUE(talkShown()) << "level 1 opens with a talk";
    }
    bool talkShown() const {
        for (const auto& child : harness.scene()->children())
            if (dynamic_cast<TalkLayer*>(child.get())) return true;
        return false;
    }
    eng::Widget* hint() const { return eng::Widget::seekWidgetByName(harness.scene(), "keysHintPlate"); }
    bool hintShown() const { return hint() && hint()->isVisibleInTree(); }
    // Reads the talk a line each half second, watching the hint all the while.
    void readTalk(const std::function<void()>& nextLine) {
        // The limit of 100 lines ends the loop even if the talk never closes, and the assertion
        // after it then reports that.
        for (int line = 0; line < 100 && talkShown(); ++line) {
            nextLine();
            for (int f = 0; f < 30; ++f) {
                harness.step();
                EXPECT_FALSE(hintShown() && talkShown()) << "the keys show under the talk";
            }
        }
        ASSERT_FALSE(talkShown());
    }

    harness::GameHarness harness;
};

TEST_F(KeysHint, ShowsOnceTheBattleIsPlayableCoversNoPartOfTheHudAndFades) {
    readTalk([&] { harness.pressKey("return"); });
    ASSERT_EQ(GAME_PAUSE, 0);
    harness.step(30);
    ASSERT_TRUE(hintShown()) << "half a second into the play the keys show";

    eng::Rect plate = eng::FocusNavigator::screenRect(hint());
    GameUILayer* hud = Singleton<Global>::instance()->gameUILayer;
    ASSERT_NE(hud, nullptr);
    int looked = 0;
    // A std::function, because the walk calls itself for each child.
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        for (const auto& child : node->children()) {
            auto* w = dynamic_cast<eng::Widget*>(child.get());
            // The plate would overlap itself, so it is left out along with its children.
            if (w == hint()) continue;
            eng::Size s = child->contentSize();
            // The HUD's full-screen holder is no part of what a player sees.
            bool fullScreen = s.width >= 854 && s.height >= 480;
            if (w && w->isVisibleInTree() && s.width > 0 && s.height > 0 && !fullScreen) {
                ++looked;
                EXPECT_FALSE(plate.intersectsRect(eng::FocusNavigator::screenRect(w))) << "the keys cover " << w->name();
            }
            // Goes down into the children even when the node itself was not compared, which is how
            // widgets inside the full-screen holder are reached.
            walk(child.get());
        }
    };
    walk(hud);
    EXPECT_GT(looked, 10) << "the HUD's buttons, read-outs and bars were looked at";

    harness.step(6 * 60 + 10);
    EXPECT_EQ(hint(), nullptr) << "gone after its seconds";
}

TEST_F(KeysHint, APlayerOnATouchScreenNeverSeesIt) {
    readTalk([&] { ASSERT_TRUE(harness.tap("Button_Talk")); });
    // 420 frames outlast the 30 + 370 in which the player with keys sees the plate come and go.
    for (int f = 0; f < 7 * 60; ++f) {
        harness.step();
        ASSERT_FALSE(hintShown()) << "frame " << f;
    }
}

} // namespace
