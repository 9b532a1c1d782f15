#pragma once

namespace game {

// The effect kinds as definitions: what a kind sets up, how it moves and how it ends. Kinds that
// differ only in these numbers have no code of their own; the `special` set-ups are written out
// in EffectNode.cpp.
namespace effects {

// A set-up number: `lo` as it stands, or randRange(lo, hi) ÷ `divisor` when `random`.
struct Range {
    float lo = 0, hi = 0, divisor = 1;
    bool random = false;
};
constexpr Range fixed(float v) { return {v, v, 1, false}; }
constexpr Range drawn(float lo, float hi, float divisor = 1) { return {lo, hi, divisor, true}; }

// How a falling piece moves each frame: gravity first, then the landing test (y ≤ ground), then
// rotation and position.
enum class Landing {
    Bounce,      // vy = bounces, bounces -= 1
    ShellBounce, // the first landing clinks, vx -= randRange(0.1, 0.3) (not below 0), then Bounce
    SlowBounce,  // vx -= randRange(5, 20) ÷ 100 (not below 0), then Bounce
    HalveBounce, // vx × 0.5, then Bounce
};
enum class Spin { ByNumber, RandomByNumber };  // -5 × number, or -number × randRange(1, 6) a frame
enum class Lying {
    RestRandomRotation, // the rest rule, lying at a random angle
    RestUpright,        // the rest rule, rotation 0
    Rest,               // the rest rule, the angle as it fell
    Explode,            // the grenade goes off
};

struct Motion {
    bool moves = false;
    Range gravity;      // subtracted from vy every frame
    Landing landing = Landing::Bounce;
    Spin spin = Spin::ByNumber;
    bool travels = true;  // x -= number × vx each frame (the magazine drops straight down)
    Lying lying = Lying::Rest;
};

// How a frame animation ends.
enum class AnimationEnd { Remove, FadeThenRemove, Loop };

// Set-ups that are more than numbers.
enum class Special {
    None,
    Blast,       // kinds 2 and 12: crack, sound, flashes, shake, damage
    FireBlast,   // kind 24: a large blast 0.1 s later
    Gore,        // kind 3
    Spurt,       // kinds 4 and 15
    Splash,      // kind 5
    Crack,       // kind 13
    Grenade,     // kind 8: takes a grenade, flies from the soldier's speed
    MuzzleFire,  // kind 23
    TrailPuff,   // kind 25
    Twinkle,     // kind 26
    Banner,      // kind 27
};

struct Definition {
    const char* what = nullptr;  // null: no such kind
    Special special = Special::None;
    bool culled = false;
    float scale = 0;             // 0: as created
    bool light = false;          // white, added onto what is behind it
    float fadeSeconds = 0;       // > 0: fades out over this long, then removed
    bool mirroredWhenBackward = false;  // mirrored when number ≤ -1
    // Frame animation "<prefix><n>.png", n = first .. last, `delay` seconds a frame.
    const char* animation = nullptr;
    int first = 0, last = 0;
    float delay = 0;
    AnimationEnd end = AnimationEnd::Remove;
    // Falling pieces.
    Motion motion;
    bool randomSign = false;     // number = ±1 at random (debris: the given sign is not used)
    bool maybeNegated = false;   // number negated at random (tumbling chunks)
    Range pieceScale;            // used when random
    Range vx, vy, bounces;
};

constexpr int kKinds = 28;  // 1 .. 27; 0 is not a kind

// The definition of `kind`, or null outside 1 .. 27.
const Definition* definition(int kind);

} // namespace effects
} // namespace game
