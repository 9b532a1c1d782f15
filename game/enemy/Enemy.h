#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace eng { class SkeletonAnimation; }

namespace game {

// A hostile creature on the battlefield. The node stays at the world node's origin; its skeleton
// child carries the position. This is what the level and the world layer set and read; the kinds'
// behaviours, damage and deaths come with the enemies themselves.
class Enemy : public eng::Node {
public:
    // Spawns an enemy of `kind` (0-10) at `position` facing `facing` (+1 right, -1 left). Null
    // while the kind cannot be made (its skeleton data is missing, or the kinds are not built).
    static Enemy* createEnemy(int kind, eng::Vec2 position, int facing);

    // Damage intake from the player's bullets (the red flash, waking, dying).
    virtual void setEnemyRed(float damage, bool flag) = 0;
    // Whether the skeleton's bounding box meets `rect` (never while dying).
    virtual bool isHitRect(const eng::Rect& rect) const;

    eng::SkeletonAnimation* skeleton = nullptr;  // the body, a child of this node
    int kind = 0;
    int talkId = 0;                  // conversation started when the player first comes near
    std::string bubbleText = "null"; // speech bubble shown then; "null" = none
    int dropId = 0;                  // drop group rolled at death; <= 0 = none
    int sight = -1;                  // > 0 patrolling, 0 awake, < 0 dormant
    float hp = 10.0f;
    int attack = 1;
    float spawnIndex = 0;            // its spawn point's index + 1
    bool uncounted = false;          // its death no longer counts for the screen
    bool lastOfWave = false;         // its death ends the screen
    float facing = 0;                // +1 right, -1 left
    int deathFrames = 0;             // 0 while alive, then frames since death began
    // The serial of the last piercing shot that struck it (0 none): a piercing shot hurts it once.
    // A serial, not the bullet's address, which a later shot may be given again.
    unsigned lastPierceShot = 0;
};

} // namespace game
