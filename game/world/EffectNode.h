#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <string_view>

namespace game {

namespace effects { struct Definition; }

// A short-lived visual made from a sprite frame: blood, gore, debris, shells, muzzle fire, blasts
// (which hurt enemies and props), the thrown grenade, the go-on arrow and the boss banner. Each
// kind's set-up, motion and end are its own; the caller adds the effect to a parent.
//
// Kinds that differ only in numbers (a frame animation, a scale, a fade, a bounce) are rows of
// the table in EffectKinds.cpp; the ones that behave differently have code of their own here.
class EffectNode : public eng::Sprite {
public:
    enum Kind {
        kShell = 1,
        kBlast = 2,
        kGore = 3,
        kBloodSpurt = 4,
        kBloodSplash = 5,
        kGrenade = 8,
        kMuzzleLight = 9,
        kMagazine = 10,
        kImpactSplash = 11,
        kLargeBlast = 12,
        kCrack = 13,
        kFootprint = 14,
        kSmallBloodSpurt = 15,
        kDebris = 16,
        kSprayBurst = 17,
        kHitBlood = 18,
        kChunk = 19,
        kTumblingChunk = 20,
        kGoOnArrow = 21,
        kSmokePuff = 22,
        kMuzzleFire = 23,
        kFireBlast = 24,
        kTrailPuff = 25,
        kTwinkle = 26,
        kBossBanner = 27,
    };
    static constexpr int kLastKind = 27;
    // Kind 5's variants, chosen by its `ground`.
    enum SplashVariant { kSplashSpot = 0, kSplashRunningDrip = 1, kSplashWallDrip = 2, kSplashSide = 3, kSplashPool = 4 };
    // The blast's reach, centred on it.
    static constexpr float kBlastWidth = 500, kBlastHeight = 200;

    // An effect of `kind` from the frame `frameName` at `position`, with the kind's `number` and
    // `integer` (its ground height for falling pieces, the variant of a splash). Null when the
    // kind is not one of 1-27 or the frame cannot be used (said once).
    static EffectNode* creatEffectSprite(int kind, std::string_view frameName, eng::Vec2 position,
                                         float number, int integer);
    using Sprite::init;
    bool init(int kind, std::string_view frameName, eng::Vec2 position, float number, int integer);
    EffectNode();
    ~EffectNode() override;

    // The kind's set-up; at its end the per-frame update is scheduled.
    virtual void Effectinit();
    // Plays the frames "<prefix><n>.png", n = first .. last, `delay` seconds each, then the
    // kind's end (see EffectKinds.cpp).
    virtual void runAnimate(const char* prefix, int first, int last, float delay);
    // Takes the effect out of its parent.
    virtual void animateOver();
    void update(float dt) override;

    // Effects alive in the process now (nothing should be left a few seconds after a fight).
    static int alive();

    float vx = 0;         // pixels per frame; moving kinds travel by -number × vx
    float vy = 0;         // pixels per frame, up positive
    int bounces = 0;      // ground contacts left; at 0 the piece lies still
    int kind = 0;
    float number = 0;     // mostly a direction sign
    int ground = 0;       // the y where a moving piece meets the ground; a splash's variant
    int restFrames = 0;   // frames spent lying on the ground
    int variant = 0;      // a gore piece's look, set by its creator
    int style = 0;        // gore: 0 normal flight, 2 toward the camera
    bool culled = false;  // removed as soon as it leaves the screen area
    int trailFrames = 1;  // gore: trail puff counter; 0 stops the trail

private:
    void blastSetUp();
    void blastDamage();
    void goreSetUp();
    void goreUpdate();
    void spurtSetUp();
    void splashSetUp();
    void crackSetUp();
    void bannerSetUp();
    void pieceUpdate();
    void explodeGrenade();
    void landSpurt();

    const effects::Definition* def_ = nullptr;  // the kind's row
    bool countsDrip_ = false;  // a running drip still counted in the world layer's drip count
};

} // namespace game
