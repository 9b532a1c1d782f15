/*
 * Covers the story talks that open over a battle: the one at the start of level 1 and one that
 * waits for the soldier to reach a screen. A talk is a TalkLayer added to the scene, and while it
 * is up GAME_PAUSE is 1 and the battle's counter temp stands still. The first test reads the same
 * conversation from the talk file and compares it with the labels, one tap to a line.
 */
#include "BattleFixture.h"

#include "engine/ui/Text.h"
#include "game/battle/TalkFile.h"

using namespace game;

namespace {
// Looks only at the scene's direct children and gives null when no talk is open, which is how the
// tests see that one has closed.
TalkLayer* shownTalk(harness::GameHarness& harness) {
    for (const auto& child : harness.scene()->children())
        if (auto* talk = dynamic_cast<TalkLayer*>(child.get())) return talk;
    return nullptr;
}
} // namespace

// Level 1 as it starts, before anyone has read its opening talk.
TEST(StoryTalk, LevelOnesOpeningTalkHoldsTheBattleALineATapUntilItsLastLine) {
    harness::GameHarness harness;
    LaunchOptions options;
    options.level = 1;
    ASSERT_TRUE(harness.boot(options));
    harness.step(60);
    ASSERT_EQ(harness.sceneName(), "InScene");
    TalkLayer* talk = shownTalk(harness);
    ASSERT_NE(talk, nullptr) << "the soldier starts inside the level's first talk event";
    // Keeps the layer alive after it closes, so the pointer compared in the loop stays valid.
    eng::RefPtr<TalkLayer> hold(talk);
    EXPECT_EQ(talk->conversationId(), 101);
    EXPECT_EQ(GAME_PAUSE, 1);

    std::vector<m_Talk> lines;
    ASSERT_TRUE(TalkFile::readConversation(101, lines));
    // A line with a negative iconId ends the shown part of the conversation; the lines before it
    // are the ones a player taps through.
    int shownLines = 0;
    while (shownLines < int(lines.size()) && lines[std::size_t(shownLines)].iconId >= 0) ++shownLines;
    ASSERT_GT(shownLines, 1);

    int hunger = temp;
    for (int i = 0; i < shownLines; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(shownTalk(harness), talk);
        EXPECT_EQ(talk->lineIndex(), i);
        EXPECT_EQ(talk->box().textLabel->string(), lines[std::size_t(i)].str);
        EXPECT_EQ(talk->box().nameLabel->string(), lines[std::size_t(i)].t_name);
        EXPECT_EQ(GAME_PAUSE, 1);
        EXPECT_EQ(temp, hunger) << "the battle stands still while they talk";
        ASSERT_TRUE(harness.tap("Button_Talk"));
        // Half a second for the tap to be handled and the next line to be up.
        harness.step(30);
    }
    EXPECT_EQ(shownTalk(harness), nullptr) << "the tap after the last line closes it";
    EXPECT_EQ(GAME_PAUSE, 0);
    harness.step(1);
    EXPECT_GT(temp, hunger) << "the battle runs again";
}

TEST_F(Battle, TheStoryTalkWaitingAtAScreenOpensOnArrivalOnce) {
    BgLayer* stage = level();
    ASSERT_GE(stage->scenes().size(), 2u);
    stage->nextWalk(true);
    m_Scene* screen = stage->currentScene();
    ASSERT_FALSE(screen->arrived);
    // Set by hand on the level after it has moved on to its second screen, so the talk has an
    // arrival still to wait for.
    stage->pendingTalkId = 102;
    stage->pendingTalkX = 0;
    harness.step(5);
    EXPECT_EQ(shownTalk(harness), nullptr) << "not before he comes to the screen";

    // The point at which he counts as arrived, 427 short of the screen's x; one frame there is
    // enough to open the talk.
    soldier()->skeleton->setPositionX(screen->x - 427);
    harness.step(1);
    TalkLayer* talk = shownTalk(harness);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->conversationId(), 102);
    // The id is set back to 0 when the talk opens, so it is not shown a second time.
    EXPECT_EQ(stage->pendingTalkId, 0) << "shown, it is no longer waiting";
    EXPECT_EQ(GAME_PAUSE, 1);
    finishTalk();
    EXPECT_EQ(GAME_PAUSE, 0);
}
