/*
 * Builds the table that tells EffectNode how each effect kind looks, moves and ends. A builder
 * function starts from blank definitions and writes into each row what differs from the defaults,
 * with small helpers for frame animations and falling pieces. The finished table is constant, and
 * `definition` hands out pointers into it by kind number. Motions shared in form, such as bouncing
 * with a random spin, are named constants above the builder.
 */
#include "game/world/EffectKinds.h"

#include <array>

namespace game {
namespace effects {

namespace {

constexpr Motion shellMotion{true, fixed(0.2f), Landing::ShellBounce, Spin::ByNumber, true, Lying::RestRandomRotation};
constexpr Motion grenadeMotion{true, fixed(0.5f), Landing::Bounce, Spin::ByNumber, true, Lying::Explode};
constexpr Motion magazineMotion{true, fixed(0.2f), Landing::Bounce, Spin::ByNumber, false, Lying::RestRandomRotation};
// The gravity is a range, and EffectNode draws from it again on each frame of the fall: 20 to 70
// divided by 100 gives 0.2 to 0.7.
constexpr Motion debrisMotion{true, drawn(20, 70, 100), Landing::SlowBounce, Spin::RandomByNumber, true,
                              Lying::RestRandomRotation};
constexpr Motion chunkMotion{true, drawn(30, 50, 100), Landing::SlowBounce, Spin::RandomByNumber, true, Lying::RestUpright};
constexpr Motion tumbleMotion{true, drawn(20, 40, 100), Landing::HalveBounce, Spin::RandomByNumber, true, Lying::Rest};

std::array<Definition, kKinds> build() {
    // Index 0 keeps the defaults, so its `what` stays null.
    std::array<Definition, kKinds> t{};
    // The returned reference points into the array itself, so callers can go on filling the row
    // after the call.
    auto row = [&t](int kind, const char* what) -> Definition& {
        t[kind].what = what;
        return t[kind];
    };
    auto animate = [](Definition& d, const char* prefix, int first, int last, float delay, AnimationEnd end) {
        d.animation = prefix;
        d.first = first;
        d.last = last;
        d.delay = delay;
        d.end = end;
    };
    auto falls = [](Definition& d, Motion m, Range vx, Range vy, Range bounces) {
        d.motion = m;
        d.vx = vx;
        d.vy = vy;
        d.bounces = bounces;
    };

    Definition& shell = row(1, "spent cartridge");
    shell.culled = true;
    shell.scale = 0.4f;
    // Three bounces give upward speeds of 3, 2 and 1 before the shell lies still. EffectNode
    // recognises the first landing by the count 3, so a change here must be made there too.
    falls(shell, shellMotion, fixed(2), fixed(3), fixed(3));

    Definition& blast = row(2, "grenade blast");
    blast.special = Special::Blast;
    // For a row with a special set-up this only stores the animation; the set-up code has to start
    // it.
    animate(blast, "FXzha___000", 0, 17, 0.06f, AnimationEnd::FadeThenRemove);

    row(3, "flying gore piece").special = Special::Gore;
    row(4, "blood spurt").special = Special::Spurt;
    Definition& splash = row(5, "blood splash or stain");
    splash.special = Special::Splash;
    splash.culled = true;
    row(6, "unused");
    row(7, "unused");

    Definition& grenade = row(8, "thrown grenade");
    grenade.special = Special::Grenade;
    grenade.scale = 0.5f;
    falls(grenade, grenadeMotion, fixed(4), fixed(5), fixed(3));  // vx: 4 plus the soldier's own speed

    Definition& light = row(9, "muzzle light");
    light.light = true;
    light.scale = 1.1f;
    light.fadeSeconds = 0.12f;

    Definition& magazine = row(10, "dropped magazine");
    magazine.culled = true;
    // It starts with a downward speed of 1, and its motion does not travel sideways.
    falls(magazine, magazineMotion, fixed(0), fixed(-1), fixed(3));

    animate(row(11, "impact splash"), "mingzhongd", 0, 6, 0.04f, AnimationEnd::Remove);

    Definition& large = row(12, "large blast");
    large.special = Special::Blast;
    animate(large, "b_baotx_", 0, 24, 0.05f, AnimationEnd::FadeThenRemove);

    row(13, "ground crack").special = Special::Crack;

    Definition& print = row(14, "footprint or knife mark");
    print.mirroredWhenBackward = true;
    print.fadeSeconds = 7.3f;

    row(15, "small blood spurt").special = Special::Spurt;

    Definition& debris = row(16, "small debris");
    debris.culled = true;
    debris.randomSign = true;
    // Scale 0.2 to 1.1; the speed ranges below work the same way, with vx from 0.3 to 2.
    debris.pieceScale = drawn(20, 110, 100);
    falls(debris, debrisMotion, drawn(30, 200, 100), drawn(1, 7), drawn(2, 5));

    animate(row(17, "spray burst"), "boou_", 0, 12, 0.042f, AnimationEnd::FadeThenRemove);
    animate(row(18, "hit blood"), "enemy_xue_", 3, 9, 0.04f, AnimationEnd::FadeThenRemove);

    falls(row(19, "heavy chunk"), chunkMotion, drawn(2, 4), drawn(8, 14), drawn(2, 5));

    Definition& tumble = row(20, "tumbling chunk");
    tumble.maybeNegated = true;
    falls(tumble, tumbleMotion, drawn(8, 16), drawn(5, 8), drawn(2, 5));

    Definition& arrow = row(21, "go-on arrow");
    arrow.culled = true;
    // A loop has no end of its own: the arrow stays until it is culled or someone removes it.
    animate(arrow, "next_tx_", 0, 6, 0.15f, AnimationEnd::Loop);

    animate(row(22, "smoke puff"), "yanwu_", 0, 6, 0.04f, AnimationEnd::Remove);
    row(23, "muzzle fire").special = Special::MuzzleFire;

    Definition& fire = row(24, "fire explosion");
    fire.special = Special::FireBlast;
    animate(fire, "a_baotx_", 0, 12, 0.07f, AnimationEnd::FadeThenRemove);

    row(25, "trail puff").special = Special::TrailPuff;
    row(26, "item twinkle").special = Special::Twinkle;
    row(27, "boss-arrival banner").special = Special::Banner;
    return t;
}

// Filled during static initialisation, whose order between source files is not defined, so another
// static initialiser must not read it.
const std::array<Definition, kKinds> kTable = build();

} // namespace

const Definition* definition(int kind) {
    // Kind 27 is the last accepted; 0, negative numbers and 28 upwards give null.
    if (kind < 1 || kind >= kKinds) return nullptr;
    return &kTable[std::size_t(kind)];
}

} // namespace effects
} // namespace game
