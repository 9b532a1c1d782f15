/*
 * Holds the constant table that gives each enemy kind its skeleton, animations, behaviour, death
 * and strength record, and the bounds-checked lookup into it. Code elsewhere reaches a row by its
 * kind number, so the order of the rows is part of the data.
 */
#include "game/enemy/EnemyKinds.h"

#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"

namespace game {

namespace {
constexpr int kFade = 200, kBossFade = 400;  // frames

// Macros, because an array member cannot be initialised from another array; they are undefined
// again after the table.
#define WALKER_ANIMATIONS {"death_01", "death_02", "hit", "idle", "run", "shoot", "shoot_01", "walk"}
#define FAST_ANIMATIONS {"death_01", "death_02", "death_03", "hit", "idle", "run", "run_1", "shoot", "up", "walk"}

// By the Splatter rule, a roll up to 50 bursts with 8 gore, 51 to 90 falls with 4, and anything
// higher plays the second death alone.
constexpr EnemyDeath kWalkerDeath{DeathRule::Splatter, 50, 90, 8, 4};
constexpr EnemyDeath kFastDeath{DeathRule::Bleeding, 29, 59, 5, 5};
} // namespace

// Inserting or moving a row renumbers the kinds after it. The number in a behaviour's name is not
// the kind: row 5 runs EnemyAI_1 and row 6 EnemyAI_7. Rows are filled by position, so one that
// sets a late field must spell out those before it, as the boss does with a null loop sound.
const EnemyKind enemyKinds[kEnemyKindCount] = {
    {"jiangshi_01", WALKER_ANIMATIONS, &Enemy::EnemyAI_1, nullptr, kWalkerDeath, kFade, 1},
    {"monster_02", {"death", "idle", "run", "shoot"}, &Enemy::EnemyAI_2, nullptr,
     {DeathRule::Plain, 0, 0, 0, 0, "death_01", 0, false}, kFade, 31},
    {"jiangshi_02", {"death_01", "death_02", "hit", "idle", "run", "shoot", "walk"}, &Enemy::EnemyAI_3, nullptr,
     {DeathRule::Splatter, 20, 60, 6, 3}, kFade, 41},
    {"mouse", {"idle", "run", "shoot"}, &Enemy::EnemyAI_4, nullptr, {DeathRule::Plain}, kFade, 11},
    {"xiaopang", {"death_01", "death_02", "idle", "shoot", "shoot_01", "walk"}, &Enemy::EnemyAI_5, nullptr,
     {DeathRule::Exploding}, kFade, 51},
    {"nanguai", FAST_ANIMATIONS, &Enemy::EnemyAI_1, "skin2", kFastDeath, kFade, 21},
    {"kunv", {"death_01", "hit", "hit1", "idle", "idle_1", "pu", "run"}, &Enemy::EnemyAI_7, nullptr,
     {DeathRule::Plain, 0, 0, 0, 0, "death_01", 5, true}, kFade, 61, names::kSoundGrabberLoop, false, false},
    {"nvguai", FAST_ANIMATIONS, &Enemy::EnemyAI_1, "skin2", kFastDeath, kFade, 22},
    {"boss01",
     {"death", "idle", "run", "run_Start", "run_end", "shoot", "shoot_01", "shoot_02", "shoot_yujing", "walk"},
     &Enemy::EnemyAI_8, nullptr, {DeathRule::Plain, 0, 0, 0, 0, "death", 0, false}, kBossFade, 81, nullptr, true},
    {"jiangshi_03", WALKER_ANIMATIONS, &Enemy::EnemyAI_1, nullptr, kWalkerDeath, kFade, 2},
    {"nanguai", FAST_ANIMATIONS, &Enemy::EnemyAI_1, "skin3", kFastDeath, kFade, 23},
};

#undef WALKER_ANIMATIONS
#undef FAST_ANIMATIONS

const EnemyKind* enemyKind(int kind) { return kind >= 0 && kind < kEnemyKindCount ? &enemyKinds[kind] : nullptr; }

} // namespace game
