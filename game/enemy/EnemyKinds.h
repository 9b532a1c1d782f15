#pragma once

namespace game {

class Enemy;

// How a kind dies (Enemy::isDead): the animation and the gore, drawn from one roll r in 0..100.
enum class DeathRule {
    Splatter,  // r <= firstUpTo: burst to pieces (body hidden, decals); <= secondUpTo: falls, gore,
               // maybe bleeding; else the second death animation alone
    Bleeding,  // r <= firstUpTo: "death_01", <= secondUpTo: "death_02", both bleeding; else "death_03"
    Plain,     // always `animation` (none: the body keeps its pose) with `goreCount` and `bloodBurst`
    Exploding, // the thrower: explodes next to a soldier or by chance, else bursts (EnemyAI_5)
};

struct EnemyDeath {
    DeathRule rule;
    int firstUpTo = 0, secondUpTo = 0;  // Splatter, Bleeding: thresholds of r
    int firstGore = 0, secondGore = 0;  // Splatter: gore of the two first outcomes; Bleeding: both
    const char* animation = nullptr;    // Plain
    int goreCount = 0;                  // Plain
    bool bloodBurst = false;            // Plain
};

// One row per enemy kind: its skeleton, the animation names that cross-fade, its behaviour and
// what sets it apart. Kinds 5, 7 and 10 differ only in look; 0 and 9 are one walker in two looks.
struct EnemyKind {
    const char* skeleton;
    const char* animations[14];          // names that cross-fade with each other; null = empty
    void (Enemy::*behaviour)(int phase); // null: the kind cannot be made in this build yet
    const char* skin;                    // null: the skeleton's default
    EnemyDeath death;
    int fadeFrame;                       // frames after death at which the body fades out
    int strengthRecord;                  // map.xml record an enemy placed by --spawn takes
    const char* loopSound = nullptr;     // played looping from its arrival until it wakes or dies
    bool arrivalBanner = false;          // its arrival shows the boss banner
    bool walksOnPatrol = true;           // false: it lies still until it wakes
};

inline constexpr int kEnemyKindCount = 11;
extern const EnemyKind enemyKinds[kEnemyKindCount];

// The kind's row, or null outside 0..10.
const EnemyKind* enemyKind(int kind);

} // namespace game
