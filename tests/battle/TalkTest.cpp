/*
 * Plays the fixture's conversations over a bare battle and follows the dialogue box, the pause and
 * the camera. TalkLayer::openInBattle reads the lines through TalkFile, pauses the battle and
 * shows the first line; a tap shows the next, and the end closes the layer and gives the pause
 * back, after a camera pan if a target was given. HelpLayer uses the same kind of box for the
 * tutorial but does not pause. The pause is a process-wide count, so a dialogue may give back just
 * what it took in its own battle.
 */
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/HelpLayer.h"
#include "game/battle/InScene.h"
#include "game/battle/TalkFile.h"
#include "game/battle/TalkLayer.h"
#include "game/data/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {
// A battle scene with only the world and the level of the small fixture level: enough for the
// registry, the pause and the camera, without a soldier or a HUD.
struct BareBattle : InScene {
    // Calls the scene's init directly and skips InScene's own, which keeps the battle as empty as
    // the tests need it.
    bool init() override { return eng::Scene::init(); }
};

// Conversations of the fixture's tile/talk.tmx:
//   1: lines listed out of order (x 300, 100, 400 end, 200) by speakers 0, 0, -, 2;
//   2: speaker 1, speaker 1 again, speaker 2, end;   3: a line without "t_name";
//   4: one line and the end;                          5: one line and no end line.
class Talk : public ::testing::Test {
protected:
    // The root and the level number come before BgLayer, which reads the level when created. The
    // pause is cleared last, so that a test starts with a running battle whatever happened before.
    void SetUp() override {
        eng::Director& d = eng::Director::get();
        d.reset();
        Singleton<Global>::instance()->clear();
        d.resources().setRoot(ZOMBIE_TEST_DATA "/content");
        Game_LEVEL = 1;
        battle = eng::createAutoreleased<BareBattle>();
        d.runWithScene(battle);
        world = CGameLayer::create();
        battle->addChild(world);
        level = BgLayer::create();
        ASSERT_NE(level, nullptr);
        battle->addChild(level);
        n_pausum_Idx = 0;
        resumeGame();
        ASSERT_EQ(GAME_PAUSE, 0);
    }
    void TearDown() override {
        eng::Director::get().reset();
        eng::Director::get().resources().setRoot(ZOMBIE_CONTENT_DIR);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::get().tick();
    }
    // A finger on `widget`'s middle, lifted a frame later; then the box has time to pop in.
    void tap(eng::Widget* widget) {
        // The middle is computed in the widget's own space and then converted, so mirrored and
        // moved boxes are hit as well. Began and Ended carry the same id, and a new tap takes a
        // new one.
        eng::Size size = widget->contentSize();
        eng::Vec2 at = widget->convertToWorldSpace({size.width / 2, size.height / 2});
        eng::Director::get().postTouch(eng::TouchPhase::Began, ++touchId, at);
        frames(1);
        eng::Director::get().postTouch(eng::TouchPhase::Ended, touchId, at);
        frames(30);
    }
    // Returns null when the conversation cannot be played, and then runs no frames. A cameraX of 0
    // means no pan at the end.
    TalkLayer* open(int id, int cameraX = 0) {
        TalkLayer* layer = TalkLayer::openInBattle(id, cameraX);
        if (layer) frames(30);
        return layer;
    }
    bool talkShown() {
        for (const auto& child : battle->children())
            if (dynamic_cast<TalkLayer*>(child.get())) return true;
        return false;
    }

    // Plain pointers into the running scene; a test that replaces the scene has to update battle
    // itself.
    BareBattle* battle = nullptr;
    CGameLayer* world = nullptr;
    BgLayer* level = nullptr;
    int touchId = 0;
};
} // namespace

TEST_F(Talk, LinesPlayInAscendingXAndTheBoxChangesSidesWithTheSpeaker) {
    TalkLayer* talk = open(1);
    ASSERT_NE(talk, nullptr);
    // The last tap removes the layer from the battle, yet its box is read after that, so the test
    // keeps a reference.
    eng::RefPtr<TalkLayer> hold(talk);
    const TalkBox& box = talk->box();
    ASSERT_EQ(talk->lines().size(), 4u);
    EXPECT_EQ(GAME_PAUSE, 1) << "the battle is paused while they talk";

    struct Step {
        const char* text;
        bool secondSide;
        float boxX;  // the box's left edge stays at 196 either way: mirrored, its anchor moves to the right
    };
    // Sorted by x the lines are a at 100, b at 200, c at 300 and the end at 400. Mirroring puts
    // the anchor on the box's right edge, so b's position is 196 plus the box's width of 470, that
    // is 666.
    const Step steps[] = {{"a", false, 196}, {"b", true, 470 + 196}, {"c", false, 196}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].text);
        EXPECT_EQ(talk->lineIndex(), int(i));
        EXPECT_EQ(box.textLabel->string(), steps[i].text);
        EXPECT_EQ(box.onSecondSide(), steps[i].secondSide);
        EXPECT_EQ(box.talkButton->flippedX(), steps[i].secondSide);
        EXPECT_EQ(box.textLabel->flippedX(), steps[i].secondSide) << "the text reads the right way round";
        EXPECT_FLOAT_EQ(box.talkButton->positionX(), steps[i].boxX);
        EXPECT_EQ(box.holder2->opacity(), steps[i].secondSide ? 1 : 0);
        EXPECT_EQ(box.holder->opacity(), steps[i].secondSide ? 0 : 1);
        ASSERT_NE(box.portrait(), nullptr);
        EXPECT_EQ(box.portrait()->parent(), steps[i].secondSide ? box.holder2 : box.holder);
        // Index 0 is holder and index 1 is holder2, so this looks into the holder on the side that
        // is not speaking.
        EXPECT_EQ(box.portraitsIn(steps[i].secondSide ? 0 : 1).size(), 0u) << "the silent side shows no one";
        EXPECT_NEAR(box.talkButton->scale(), 1.0f, 1e-3) << "the box has popped in";
        // On the third pass this tap runs into the end line, which closes the dialogue.
        tap(box.talkButton);
    }
    EXPECT_FALSE(talkShown()) << "the end line closes the dialogue";
    EXPECT_EQ(GAME_PAUSE, 0) << "and the battle runs again";
    EXPECT_EQ(box.textLabel->string(), "c") << "the end line is never shown";
}

// The side changes with the speaker, not with the line: the second line of speaker 1 leaves
// speakerChanges at 1 and adds a portrait to the same holder. The count of two matters later, as
// both must be gone when speaker 2 takes over.
TEST_F(Talk, TheSameSpeakerTwiceKeepsHisSideAndHolderAndAPortraitTapAdvances) {
    TalkLayer* talk = open(2);
    ASSERT_NE(talk, nullptr);
    eng::RefPtr<TalkLayer> hold(talk);
    const TalkBox& box = talk->box();
    EXPECT_TRUE(box.onSecondSide()) << "a first speaker other than 0 starts mirrored";
    EXPECT_EQ(box.portraitsIn(1).size(), 1u);

    tap(box.holder2);  // the portrait holders advance the story dialogue too
    EXPECT_EQ(talk->lineIndex(), 1);
    EXPECT_EQ(box.textLabel->string(), "two");
    EXPECT_TRUE(box.onSecondSide());
    EXPECT_EQ(box.speakerChanges(), 1);
    EXPECT_EQ(box.portraitsIn(1).size(), 2u) << "the new portrait lies over the old one in the same holder";

    // This is the holder of the silent side, and a tap on it advances the dialogue too.
    tap(box.holder);
    EXPECT_EQ(box.textLabel->string(), "three");
    EXPECT_FALSE(box.onSecondSide());
    EXPECT_EQ(box.portraitsIn(1).size(), 0u) << "both of the speaker's portraits go when he falls silent";
    EXPECT_EQ(box.portraitsIn(0).size(), 1u);
}

// The conversation must be read before anything is paused: with no layer on screen, nobody could
// give the pause back. A failed read also leaves the list empty, with no lines from the part that
// could be read.
TEST_F(Talk, AConversationThatCannotBePlayedLeavesTheBattleRunning) {
    struct Case {
        int id;
        const char* why;
    };
    for (const Case& c : {Case{3, "a line without its speaker's name"}, Case{99, "no such conversation"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TalkLayer::openInBattle(c.id, 2000), nullptr);
        std::vector<m_Talk> lines;
        EXPECT_FALSE(TalkFile::readConversation(c.id, lines));
        EXPECT_TRUE(lines.empty());
        frames(5);
        EXPECT_FALSE(talkShown());
        EXPECT_EQ(GAME_PAUSE, 0);
        EXPECT_EQ(n_pausum_Idx, 0);
        EXPECT_FALSE(world->cameraPanning) << "nothing was said, so nothing is shown";
    }
}

TEST_F(Talk, AConversationWithoutItsEndLineEndsAfterItsLastLine) {
    TalkLayer* talk = open(5);
    ASSERT_NE(talk, nullptr);
    eng::RefPtr<TalkLayer> hold(talk);
    tap(talk->box().talkButton);
    EXPECT_FALSE(talkShown());
    EXPECT_EQ(GAME_PAUSE, 0);
}

TEST_F(Talk, TheFileIsReadOnceForEveryConversation) {
    // Drops what earlier tests have loaded; the counter keeps its value, so the check is made
    // against the number noted here.
    TalkFile::forget();
    int before = TalkFile::reads();
    // Includes a repeated id and one that does not exist, since neither may cause a second read.
    for (int id : {1, 2, 4, 1, 99}) {
        std::vector<m_Talk> lines;
        TalkFile::readConversation(id, lines);
    }
    EXPECT_EQ(TalkFile::reads(), before + 1);
}

// The pause must last until the camera is back, or the soldier could be attacked while the view is
// elsewhere. The layer is gone before the pan starts, so the pan has to hold the pause by itself.
TEST_F(Talk, AnEndWithACameraTargetPansThereAndBackWhileTheBattleStaysPaused) {
    TalkLayer* talk = open(4, 2000);
    ASSERT_NE(talk, nullptr);
    tap(talk->box().talkButton);
    EXPECT_FALSE(talkShown());
    EXPECT_TRUE(world->cameraPanning);
    // The world ends at 0 again, so the turning point has to be caught on the way.
    float farthest = 0;
    for (int i = 0; i < 60 * 7; ++i) {
        frames(1);
        farthest = std::max(farthest, world->worldNode()->positionX());
        if (world->cameraPanning) {
            ASSERT_EQ(GAME_PAUSE, 1) << "frame " << i;
        }
    }
    // The target less half the view's width of 854: 2000 - 427 = 1573.
    EXPECT_FLOAT_EQ(farthest, 1573);
    EXPECT_FALSE(world->cameraPanning);
    EXPECT_FLOAT_EQ(world->worldNode()->positionX(), 0);
    EXPECT_EQ(GAME_PAUSE, 0);

    TalkLayer* plain = open(4, 0);
    ASSERT_NE(plain, nullptr);
    tap(plain->box().talkButton);
    EXPECT_FALSE(world->cameraPanning) << "target 0: no pan";
    EXPECT_EQ(GAME_PAUSE, 0);
}

TEST_F(Talk, ALongPanKeepsTheSceneryUnderTheWholeView) {
    const float width = float(level->backgroundWidth());
    // Two tiles in a row cover the view at every scroll position only if one of them is at least
    // as wide as the view.
    ASSERT_GE(width, 854);
    // Out to the far right of a long level and back: about 37 pixels a frame.
    world->moveCamear({-4427, 0});
    for (int i = 0; i < 60 * 7 + 5; ++i) {
        frames(1);
        float worldX = world->worldNode()->positionX();
        // Start values beyond any tile, so the first one replaces both. Afterwards left and right
        // are the outer edges of the pair in view coordinates.
        float left = 1e9f, right = -1e9f;
        for (int t = 0; t < 2; ++t) {
            float x = level->backgroundTile(t)->positionX() + worldX;
            left = std::min(left, x);
            right = std::max(right, x + width);
        }
        ASSERT_LE(left, 0) << "frame " << i << ": black on the left";
        ASSERT_GE(right, 854) << "frame " << i << ": black on the right";
    }
    EXPECT_FALSE(world->cameraPanning);
}

// The fixture's tutorial script is three lines and its end: it stops before the first battle.
TEST_F(Talk, ATutorialWhoseScriptEndsBeforeItsLastStepIsNotMarkedDone) {
    // Marks the tutorial as not yet done, the state in which a new player meets it.
    s_FirstHelp = 0;
    HelpLayer* help = HelpLayer::create();
    ASSERT_NE(help, nullptr);
    // The end line takes the layer out of the battle, and its parent and pointer are examined
    // after that.
    eng::RefPtr<HelpLayer> hold(help);
    battle->addChild(help, 9999);
    frames(30);
    EXPECT_EQ(GAME_PAUSE, 0) << "the tutorial pauses nothing";
    EXPECT_TRUE(help->box().onSecondSide());
    for (int i = 0; i < 3; ++i) tap(help->box().talkButton);
    EXPECT_EQ(help->parent(), nullptr) << "its end line closes it";
    EXPECT_TRUE(help->pointer()->isVisible()) << "step 2 showed the marker";
    EXPECT_EQ(s_FirstHelp, 0) << "so it runs again on the next visit";
}

// The old dialogue still has a pause to give back when its scene is dropped. If it did so now, the
// count would go from 1 to 0 and the new battle would run behind its popup.
TEST_F(Talk, ADialogueLeftOpenWhenTheBattleEndsDoesNotResumeTheNextBattle) {
    ASSERT_NE(open(4), nullptr);
    // The next battle begins (its start clears the pause) and a popup of its own pauses it.
    BareBattle* next = eng::createAutoreleased<BareBattle>();
    // Wipes the old dialogue's share of the count, so the 1 that follows belongs to the new popup
    // alone.
    n_pausum_Idx = 0;
    resumeGame();
    pauseGame();
    ASSERT_EQ(GAME_PAUSE, 1);
    eng::Director::get().runWithScene(next);  // the old battle and its dialogue go
    frames(2);
    // The old scene has been replaced, so talkShown() must search the new one.
    battle = next;
    EXPECT_FALSE(talkShown());
    EXPECT_EQ(GAME_PAUSE, 1) << "the new battle's popup still holds it";
    EXPECT_EQ(n_pausum_Idx, 1);
}
