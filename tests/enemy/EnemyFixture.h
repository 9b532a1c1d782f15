#pragma once

#include "tests/player/BattleFixture.h"

#include "engine/spine/SkeletonAnimation.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyKinds.h"

// Level 1 with enemies placed by hand beside the soldier, as the spawner places them.
class EnemyBattle : public Battle {
protected:
    // An enemy of `kind` at `at` (world space) facing the soldier, with `hp`, awake unless told
    // otherwise, counted for no screen unless `counted`.
    game::Enemy* place(int kind, eng::Vec2 at, float hp = 100, int sight = 0) {
        float facing = at.x > soldier()->skeletonPosition().x ? -1.0f : 1.0f;
        game::Enemy* e = game::Enemy::createEnemy(kind, at, facing);
        if (!e) return nullptr;
        world()->worldNode()->addChild(e);
        world()->enemies.push_back(e);
        e->hp = hp;
        e->attack = 40;
        e->sight = sight;
        e->uncounted = true;
        return e;
    }
    bool listed(const game::Enemy* e) const {
        for (const auto& r : world()->enemies)
            if (r == e) return true;
        return false;
    }
    // Frames of the running battle.
    void frames(int n) { harness.step(n); }
    eng::Vec2 soldierAt() const { return soldier()->skeletonPosition(); }
};
