#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {
class SkeletonAnimation;
class ParticleSystem;
} // namespace eng

namespace game {

class RoleNode;

// A hostile creature on the battlefield: walkers, the brute, the spitter, rats, the knife-thrower,
// the grabber and the boss. The node stays at the world node's origin; its skeleton child carries
// the position, and every move, animation and hit test works on the skeleton.
//
// What all kinds share (creation, the per-frame update, actions, hit tests, damage, death, the
// report to the level, the movement steps) is in Enemy.cpp; the kinds' table in EnemyKinds.cpp;
// each behaviour in a file of its own (ZombieBehaviour.cpp defines EnemyAI_1, and so on).
class Enemy : public eng::Node {
public:
    // What the enemy is doing; each starts its animation on track 0 (setEnemyAction).
    enum Action {
        kNoAction = -1,
        kIdle = 0,
        kWalk = 1,
        kAttack = 2,      // "shoot"
        kDying = 4,       // the death picks its own animation
        kAttack2 = 5,     // "shoot_01"
        kRun = 6,
        kShuffle = 7,     // "walk", a few steps back and forth
        kLeap = 8,        // the grabber's "pu"
        kKicked = 9,      // the grabber kicked off its victim, "tifei"
    };
    // The soldiers an enemy can reach (SelfHitOther).
    static constexpr int kNoSoldier = -1, kCompanion = 1;

    // An enemy of `kind` (0-10) at `position` facing `facing` (+1 right, -1 left), awake only
    // once the spawner sets its sight. Null if the kind is outside the table or its skeleton
    // data is missing.
    static Enemy* createEnemy(int kind, eng::Vec2 position, float facing);
    Enemy();
    ~Enemy() override;
    using eng::Node::init;  // the factory calls the overload below; this one stays visible
    bool init(int kind, eng::Vec2 position, float facing) { return EnemyInit(kind, position, facing); }

    void update(float dt) override;

    // Reports the death to the level's screen (49 frames after it began), unless uncounted.
    virtual void mapScreenData();
    // Starts the death sequence; nothing if it has begun.
    virtual void isDead();
    // Turns to face the player.
    virtual void setMirrorAi();
    // +1 faces right; anything else faces left (the art faces right).
    virtual void setFlipAtX(int direction);
    // Damage from the player's bullets: wakes the enemy, flashes it red, kills it at 0.
    virtual void setEnemyRed(float damage, bool flag);
    // Whether the skeleton's bounding box meets `rect` / holds `point` (never while dying).
    virtual bool isHitRect(const eng::Rect& rect) const;
    virtual bool isHit(eng::Vec2 point) const;
    // Whether `point` lies in the box of `size` centred on the enemy, edges included (never while
    // dying).
    virtual bool getHitRect(eng::Vec2 point, eng::Size size) const;
    virtual void setEnemyAction(int action);
    virtual bool EnemyInit(int kind, eng::Vec2 position, float facing);
    // Which soldier the attack box reaches: CONST_ROLE, kCompanion or kNoSoldier.
    virtual int SelfHitOther();
    // A shuffle step (action 7), a chase step (1 and 6), and the correction after a step.
    virtual void AI_MoveX();
    virtual void AI_MoveRun();
    virtual void moveProp();
    // The behaviours: phase 0 sets speed, range and mode; 1 installs the skeleton's listeners;
    // 2 is one frame of decisions.
    virtual void EnemyAI_1(int phase);
    virtual void EnemyAI_2(int phase);
    virtual void EnemyAI_3(int phase);
    virtual void EnemyAI_4(int phase);
    virtual void EnemyAI_5(int phase);
    virtual void EnemyAI_7(int phase);
    virtual void EnemyAI_8(int phase);
    virtual void ai_2_list(int mode);
    virtual void ai_8_list(int mode);

    // The player's kick lands on this grabber: it is thrown back and lets go.
    void kickedAway();
    // Where it stands (its skeleton's position).
    eng::Vec2 skeletonPosition() const;

    eng::SkeletonAnimation* skeleton = nullptr;  // the body, a child of this node
    unsigned loopSoundId = 0;        // the grabber's weeping; 0 = none
    int action = kNoAction;
    int kind = 0;
    int talkId = 0;                  // conversation started when the player first comes near
    std::string bubbleText = "null"; // speech bubble shown then; "null" = none
    int dropId = 0;                  // drop group rolled at death; <= 0 = none
    int sight = -1;                  // > 0 patrolling, 0 awake, < 0 dormant
    float hp = 10.0f;
    int attack = 1;                  // damage of its blows and projectiles
    float facing = 0;                // +1 right, -1 left
    bool flashing = false;           // the red hit flash is playing
    int timer = 0;                   // frames left in the current behaviour step
    int deathFrames = 0;             // 0 while alive, then frames since death began
    int fadeFrame = 200;             // deathFrames at which the body fades out
    float spawnIndex = 0;            // its spawn point's index + 1
    float speed = 1.0f;              // pixels per frame
    eng::Size range;                 // attack box, tested at 1.2 times
    int mode = 0;                    // behaviour mode
    int attackCount = 0;             // behaviour attack counter
    int holding = kNoSoldier;        // the grabber: whom its grab took hold of (while action is kAttack)
    // The serial of the last piercing shot that struck it (0 none): a piercing shot hurts it once.
    // A serial, not the bullet's address, which a later shot may be given again.
    unsigned lastPierceShot = 0;
    bool uncounted = false;          // its death no longer counts for the screen
    bool lastOfWave = false;         // its death ends the screen
    bool bloodBurst = false;         // the death shows the delayed blood burst
    // The spitter's breath while it lasts. Held, since the cloud removes itself when it is done.
    eng::RefPtr<eng::ParticleSystem> poisonCloud;
    int moveSteps = 0;               // step counter of the movement helpers
    float stepX = 0, stepY = 0;      // step per frame
    int goreCount = 0;               // gore pieces thrown at death
    int decalCount = 0;              // blood splashes painted at death
    int flingChance = 0;             // percent chance the corpse is flung back

protected:
    // The player's soldier, or the companion (kCompanion); null when absent.
    static RoleNode* soldier(int which);
    // |trunc(x - px)|: how far the player is, across.
    int distanceToPlayer() const;
    // Soldier `which` takes a blow of `type` with this enemy's attack, driven its way.
    void strike(int which, int type);
    void strike(int which, int type, float damage);
    // The position of `bone` in the skeleton's own space.
    eng::Vec2 bone(const char* name) const;
    // A gore piece and a blood spurt flying from the body; the spurt flies backward, or either way.
    void throwGore(bool randomSpurtDirection);
    // Bursting apart: `rounds` of a gore piece and a spurt flying either way, the first
    // `splashRounds` of them with a splash of blood where it stood.
    void burstApart(int rounds, int splashRounds);
    // 40 bursts of blood from the "wound" bone, one every `interval` seconds.
    void scheduleWoundBursts(float interval);
    void stopLoopSound();

private:
    void dyingUpdate();
    void patrol();
    void storyLines();
    void deathEffects();

    void zombieEvent(const std::string& name);
    void zombieEnd(int track);
    void bruteEvent(const std::string& name);
    void bruteEnd(int track);
    // One frame of a charge (the brute's, the boss's): a hit sets `timer` to `hitTimer`.
    void chargeStep(int hitTimer);
    void spitterEvent(const std::string& name);
    void spitterEnd(int track);
    void throwerEvent(const std::string& name);
    void throwerEnd(int track);
    void throwerExplodes();
    void grabberEvent(const std::string& name);
    void grabberEnd(int track);
    void grabberLeap(int which);
    bool holdsDeadCompanion() const;
    void bossEvent(const std::string& name);
    bool blowLands(eng::Vec2 victim, eng::Vec2 fist) const;
    void bossEnd(int track);

    bool removing_ = false;  // the fade-out has begun
};

} // namespace game
