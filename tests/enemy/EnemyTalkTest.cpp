/*
 * Checks that nearness alone decides when an enemy carrying a talkId speaks. One placed 1500 px
 * off stays silent, one at 300 px opens the TalkLayer, pauses the game and loses its talkId, and
 * closing the talk resumes the battle for good.
 */
#include "EnemyFixture.h"

#include "game/app/GamePause.h"
#include "game/battle/TalkLayer.h"

using namespace game;

// A story character among the enemies: the first time the soldier comes near, it speaks, once.
TEST_F(EnemyBattle, AnEnemyWithATalkStartsItTheFirstTimeTheSoldierComesNear) {
    Enemy* far = place(0, {soldierAt().x + 1500, 100}, 100, 50);
    ASSERT_NE(far, nullptr);
    far->talkId = 402;
    frames(5);
    EXPECT_FALSE(talkShown()) << "too far away to be heard";

    Enemy* near = place(0, {soldierAt().x + 300, 100}, 100, 50);
    ASSERT_NE(near, nullptr);
    near->talkId = 402;
    frames(2);
    ASSERT_TRUE(talkShown());
    TalkLayer* talk = nullptr;
    for (const auto& child : harness.scene()->children())
        if (auto* t = dynamic_cast<TalkLayer*>(child.get())) talk = t;
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->conversationId(), 402);
    EXPECT_EQ(near->talkId, 0);
    // The far enemy carries the same 402, so this shows that only the speaker's own id is cleared.
    EXPECT_EQ(far->talkId, 402);
    EXPECT_EQ(GAME_PAUSE, 1);

    finishTalk();
    frames(30);
    EXPECT_FALSE(talkShown()) << "it has had its say";
    EXPECT_EQ(GAME_PAUSE, 0);
}
