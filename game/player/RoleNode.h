#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng { class SkeletonAnimation; }

namespace game {

constexpr int CONST_ROLE = 0;   // the player's entry among the world layer's two roles
constexpr int kWeaponSlots = 6;

// The soldier on the battlefield (role entry 0) or the computer-driven companion (entry 1). The
// node stays at the world node's origin; its skeleton child carries the position, and every
// distance and hit test uses the skeleton.
//
// Movement, states and the companion are in RoleNode.cpp; guns, reloading and grenades in
// RoleWeapons.cpp; hits, knock-back, grabs and death in RoleDamage.cpp.
class RoleNode : public eng::Node {
public:
    // Skeleton animation states (see setRoleState).
    enum State {
        kNone = -1,
        kIdle = 0,
        kRun = 1,
        kShoot = 2,
        kDead = 4,
        kReload = 6,
        kKnockedDown = 7,
        kGettingUp = 8,
        kGrenade = 9,
        kKick = 10,
        kDrift = 101,  // the companion sliding down the band
    };
    // Kinds of hit (onHit): a plain blow, a heavy one that knocks him down, poison (a green
    // flash), and a grab that holds him until he kicks free.
    enum HitKind { kPlainHit = 0, kHeavyHit = 1, kPoisonHit = 2, kGrabHit = 3 };
    // Skeleton tracks.
    static constexpr int kBodyTrack = 0, kArmsTrack = 1, kReloadTrack = 2, kHitTrack = 4;
    // Screen x he may not pass. On the right he stops short of the fire button (x 690 on), so a
    // view held by a screen never parks him under the player's thumb with enemies arriving on top
    // of him; levels keep what he must walk into (events, sleeping enemies' sight) within it.
    static constexpr float kLeftEdge = 20, kRightEdge = 680;

    // Index 0 the player, 1 the companion. Null if the soldier's skeleton data is missing.
    static RoleNode* createRole(int index, eng::Vec2 position);
    virtual bool RoleInit(int index, eng::Vec2 position);
    RoleNode();

    // --- States and movement ------------------------------------------------------------------
    virtual void setRoleState(int state, bool onlyIfChanged);
    // One movement step: angle in whole degrees (0 up the band, 90 right, 180 down, -90 left),
    // powers 0..70 (the thumb's horizontal and vertical offsets).
    virtual void SetMove(int angle, int xPower, int yPower);
    virtual void SetMovePenUp();
    virtual void setRoleCoent();
    virtual void setFlipAtX(int direction);
    // True while the soldier takes no input: dead, or knocked down, grabbed, kicking, getting up.
    virtual bool closeTouch() const;
    void update(float dt) override;

    // --- Weapons ------------------------------------------------------------------------------
    virtual void setGunID(int slot);
    virtual void SetAttack();
    virtual void SetAttackUp();
    virtual void setZD(int slot);
    virtual void SetReload();
    virtual void setFire();
    virtual void list_AttactAct();
    virtual void m_InstalBullet(float offset);
    virtual void setLei();

    // --- Damage -------------------------------------------------------------------------------
    virtual void onHit(int kind, float damage, int direction);
    virtual bool setRepel(float direction);
    virtual void setLife();
    virtual bool isHit(eng::Vec2 point) const;
    virtual bool isHitRect(const eng::Rect& rect) const;
    virtual bool getHitRect(eng::Vec2 point, eng::Size size) const;
    virtual bool isPointHitRect(const eng::Rect& rect) const;
    // The kick lands: every grabber within reach is thrown back and lets go.
    void kickGrabbersOff();

    // --- Companion ----------------------------------------------------------------------------
    virtual void setAI(eng::Vec2 target);
    virtual int getEnemyOn();

    eng::Vec2 skeletonPosition() const;
    // The gun in hand, and what is left of it.
    int gunInHand() const { return slotGun[curSlot]; }
    int clipInHand() const { return clipAmmo[curSlot]; }

    eng::SkeletonAnimation* skeleton = nullptr;
    int hp = 0;
    bool fireHeld = false;       // the fire button is held down
    bool running = false;        // the legs are in a run animation
    bool shooting = false;       // a firing sequence is in progress
    bool reloading = false;
    bool grenadeBusy = false;
    int shotFrames = 0;          // frames since the last automatic shot
    float facing = 1.0f;         // +1 right, -1 left
    int clipAmmo[kWeaponSlots] = {};  // magazines; -1 = ran dry while firing
    int slotGun[kWeaponSlots] = {-1, -1, -1, -1, -1, -1};
    int state = kNone;
    int gunType = 2;             // the gun in hand's type: 0 single, 1 shotgun, 2 automatic, 3 piercing
    int curSlot = 0;
    float weightFactor = 0;      // the gun's weight: a fraction off each step
    float attack = 0;
    int range = 0;
    int wid = 0;
    float vx = 0;                // horizontal step of the last move
    bool hitFlash = false;
    bool isCompanion = false;
    bool locked = false;         // knocked back, grabbed, kicking or getting up
    int kickPresses = 0;         // fire presses counted while down
    bool fireCooldown = false;   // single shots: 0.1 s between pulls
    eng::RefPtr<eng::Action> cooldownAction;  // clears fireCooldown; made at the first shot
    int aiTimer = 0;             // companion: frames left of the downward drift
    int invulFrames = 0;

    // Bullets fired by the player so far (the simulator reports it).
    static int shotsFired;

private:
    void spineListener();
    void onAnimationEvent(const std::string& name);
    void onAnimationComplete(int track);
    void armSoldier();
    void showSpeechBubble(const std::string& text);
    void runLevelEvents();
    void stopFiring();
    void throwGrenade();
    void resumeFireIfHeld();
};

// The animation names of the soldier's skeleton, in table order.
extern const char* const boneStr[20];

} // namespace game
