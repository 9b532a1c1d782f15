#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/data/GameTables.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/TalkLayer.h"
#include "game/app/GamePause.h"
#include "game/player/GameUILayer.h"
#include "game/player/RoleNode.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

// Level 1 of the real content, started as `--level 1` does, its opening talk read through, with
// the soldier standing ready.
class Battle : public ::testing::Test {
protected:
    void SetUp() override {
        game::LaunchOptions options;
        options.level = 1;
        ASSERT_TRUE(harness.boot(options));
        harness.step(60);  // the loading bar fills, the battle starts
        ASSERT_EQ(harness.sceneName(), "InScene");
        ASSERT_NE(world(), nullptr);
        ASSERT_NE(soldier(), nullptr) << "the soldier's skeleton must load from content/role";
        finishTalk();
        ASSERT_EQ(game::GAME_PAUSE, 0) << "the level's opening talk is over and the battle runs";
    }

    // Taps through the conversation on screen, a line every half second, as a player reads it.
    void finishTalk() {
        for (int line = 0; line < 100 && talkShown(); ++line) {
            ASSERT_TRUE(harness.tap("Button_Talk"));
            harness.step(30);
        }
        ASSERT_FALSE(talkShown());
    }
    bool talkShown() const {
        for (const auto& child : harness.scene()->children())
            if (dynamic_cast<game::TalkLayer*>(child.get())) return true;
        return false;
    }

    game::CGameLayer* world() const { return game::Singleton<game::Global>::instance()->gameLayer; }
    game::BgLayer* level() const { return game::Singleton<game::Global>::instance()->bgLayer; }
    game::GameUILayer* hud() const { return game::Singleton<game::Global>::instance()->gameUILayer; }
    game::RoleNode* soldier() const { return world()->role(game::CONST_ROLE); }
    float screenX() const { return soldier()->skeletonPosition().x + world()->worldNode()->positionX(); }

    // Puts gun `gun` into `slot` with a full magazine and `reserve` rounds, and takes it in hand.
    void arm(int slot, int gun, int reserve) {
        game::RoleNode* s = soldier();
        s->slotGun[slot] = gun;
        s->clipAmmo[slot] = game::s_gunList[gun].clip;
        game::s_gunList[gun].reserve = reserve;
        s->shotFrames = 0;
        s->setGunID(slot);
        ASSERT_EQ(s->curSlot, slot);
    }

    harness::GameHarness harness;
};
