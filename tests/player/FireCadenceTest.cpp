#include "BattleFixture.h"

#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBullet.h"

#include <map>
#include <vector>

using namespace game;

namespace {

int commonestGap(const std::vector<int>& at) {
    std::map<int, int> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) ++gaps[at[i] - at[i - 1]];
    int best = 0, seen = 0;
    for (auto [gap, n] : gaps)
        if (n > seen) best = gap, seen = n;
    return best;
}

class FireCadence : public Battle {
protected:
    // The frames at which the soldier fired while holding the trigger for `frames` frames,
    // walking right or standing still. Nothing hostile stays on the street: what enemies would
    // do to him differs between the two runs and is not what this measures.
    std::vector<int> shotFrames(bool walking, int frames) {
        RoleNode* s = soldier();
        s->fireHeld = true;
        s->SetAttack();
        std::vector<int> at;
        for (int frame = 0; frame < frames; ++frame) {
            CGameLayer* w = world();
            for (auto& e : w->enemies)
                if (e) e->removeFromParent();
            w->enemies.clear();
            for (auto& b : w->enemyBullets)
                if (b) b->removeFromParent();
            w->enemyBullets.clear();
            s->invulFrames = 2;
            if (walking) s->SetMove(90, 70, 0);
            int before = RoleNode::shotsFired;
            harness.step();
            if (RoleNode::shotsFired > before) at.push_back(frame);
        }
        return at;
    }
};

} // namespace

// Walking re-queues the arms' shoot loop at every loop's end (the run takes the state between
// shots); the loop that takes over must start at its own beginning, not replay the time the one
// before it had played, or every hand-off fires an extra shot.
TEST_F(FireCadence, ASingleShotGunFiresAsOftenWhileWalkingAsStandingStill) {
    constexpr int kFrames = 1500;
    ASSERT_EQ(soldier()->gunType, 0) << "the sidearm fires one shot per shoot event";
    std::vector<int> standing = shotFrames(false, kFrames);

    game::LaunchOptions options;
    options.level = 1;
    ASSERT_TRUE(harness.restart(options));
    harness.step(60);
    ASSERT_NE(soldier(), nullptr);
    finishTalk();  // under the opening talk the battle, and his trigger, stand still
    float startX = soldier()->skeletonPosition().x;
    std::vector<int> walking = shotFrames(true, kFrames);
    EXPECT_GT(soldier()->skeletonPosition().x, startX + 400) << "he did walk";

    ASSERT_GT(standing.size(), 40u);
    EXPECT_EQ(walking.size(), standing.size());
    // shoot_0 loops in 0.3 s: one shot every 18 frames, walking or not.
    EXPECT_EQ(commonestGap(standing), 18);
    EXPECT_EQ(commonestGap(walking), 18);
}
