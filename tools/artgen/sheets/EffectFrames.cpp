// Frames of inFram_eff: blood and gore, muzzle fire and light, blasts and fire, smoke and dust,
// cracks and marks, the twinkle of a pickup and the go-on arrow. Numbered sequences are frame
// animations; each frame is drawn from its time t in 0..1 with a fixed seed per sequence, so the
// pieces keep their places from frame to frame and only move.
#include "sheets/Frames.h"

#include "fx/Fx.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

using namespace artfx;

namespace {

std::string num(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".png"; }
double ease(double t) { return 1 - (1 - t) * (1 - t); }

// A puff kept inside its frame: one cut by the frame's edge shows a hard line as it animates.
void puffIn(Canvas& cv, Rng& rng, double x, double y, double r, Rgba body, Rgba lit, double alpha) {
    r = std::min(r, std::min(cv.width(), cv.height()) / 2.5);
    double reach = r * 1.25;
    x = std::clamp(x, reach, cv.width() - reach);
    y = std::clamp(y, reach, cv.height() - reach);
    puff(cv, rng, x, y, r, body, lit, alpha);
}

// Muzzle fire, 150 x 70: the game anchors it at (0.28, 0.47), the muzzle, and the flame points
// right along the barrel.
Canvas muzzleFire(int variant) {
    Canvas cv(150, 70);
    Rng rng(40 + variant);
    double px = 42, py = 37;
    std::vector<Pt> outer{{px - 30, py}};
    int n = 9;
    for (int i = 0; i <= n; ++i) {
        double a = -M_PI / 2 + M_PI * i / n;  // sweep over the front half
        double reach = (i % 2 ? 0.45 : 1.0) * rng.range(0.8, 1.0);
        double ca = std::cos(a), sa = std::sin(a);
        double len = 20 + 85 * ca * ca * reach + 12 * reach;
        outer.push_back({px + ca * len, py + sa * (i % 2 ? 14 : 30) * reach});
    }
    cv.polygon(outer, pal::fireOrange.withAlpha(0.9));
    std::vector<Pt> inner;
    for (const Pt& p : outer) inner.push_back({px + (p.x - px) * 0.62, py + (p.y - py) * 0.5});
    cv.polygon(inner, pal::fireYellow);
    cv.ellipse(px + 18, py, 26, 8, pal::fireCore);
    cv.ellipse(px + 6, py, 10, 6, Rgba::hex("#ffffff"));
    return cv;
}

Canvas muzzleLight() {
    Canvas cv(64, 64);
    glow(cv, 32, 32, 31, Rgba::hex("#fff6d8"), Rgba::hex("#ffb347"));
    return cv;
}

// One drop of blood in flight, tail to the left.
Canvas bloodDrop() {
    Canvas cv(32, 20);
    Stroke k{pal::bloodDark, 1.5};
    cv.shape(
        [](cairo_t* c) {
            cairo_move_to(c, 2, 10);
            cairo_curve_to(c, 10, 5, 16, 3, 22, 3.5);
            cairo_curve_to(c, 31, 4, 31, 16, 22, 16.5);
            cairo_curve_to(c, 16, 17, 10, 15, 2, 10);
            cairo_close_path(c);
        },
        pal::blood, &k);
    cv.ellipse(23, 8, 4, 2, pal::bloodLight);
    return cv;
}

// A splash thrown sideways from a wound, spreading right from its left edge (anchor (0, 0.5)).
Canvas sideSplash(int v) {
    Canvas cv(96, 52);
    Rng rng(60 + v);
    Stroke k{pal::bloodDark, 1.5};
    cv.ellipse(10, 26, 9, 11, pal::blood, &k);
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(-0.55, 0.55);
        double d = rng.range(14, 86);
        double r = rng.range(2, 6.5) * (1.1 - d / 110);
        double x = 8 + std::cos(a) * d, y = 26 + std::sin(a) * d * 0.55;
        cv.ellipse(x, y, r * 1.6, r, pal::blood, &k);
    }
    cv.blob({{6, 20}, {40, 22}, {58, 26}, {40, 30}, {6, 32}}, pal::blood);
    cv.ellipse(12, 23, 4, 3, pal::bloodLight);
    return cv;
}

// Blood on the ground, seen low: a flat pool with drops.
Canvas groundSplat(int v) {
    Canvas cv(96, 40);
    Rng rng(80 + v);
    splat(cv, rng, 48, 21, 24 + v * 2, 0.38, pal::blood, pal::bloodDark, pal::bloodLight, 7);
    return cv;
}

// A splash that runs: a blot at the top with drips running down (on walls and on the lens).
// The game stretches the ones on the lens up to 2.5 by 3.5 times over the fight, so they are
// drawn small and let the fight show through: a kill must not hide the soldier.
Canvas drip(int v) {
    constexpr double kScale = 0.3, kOpacity = 0.45;
    Canvas cv(int(150 * kScale), int(180 * kScale));
    cairo_t* c = cv.cr();
    cairo_push_group(c);  // drawn whole, then laid down at one opacity (overlaps do not darken)
    cairo_scale(c, kScale, kScale);
    Rng rng(90 + v);
    Stroke k{pal::bloodDark, 2};
    double cx = 75, cy = 44;
    splat(cv, rng, cx, cy, 26 + v * 2, 0.9, pal::blood, pal::bloodDark, pal::bloodLight, 8);
    int drips = 3 + v % 3;
    for (int i = 0; i < drips; ++i) {
        double x = cx + rng.range(-26, 26);
        double len = rng.range(50, 130);
        double w = rng.range(4, 8);
        cv.limb({x, cy}, {x + rng.range(-3, 3), cy + len}, w, w * 0.7, pal::blood, &k);
        cv.circle(x, cy + len + w * 0.3, w * 0.75, pal::blood, &k);
    }
    cv.blob(lumpy(rng, cx, cy, 20, 8, 0.25, 0.9), pal::blood);
    cairo_pop_group_to_source(c);
    cairo_paint_with_alpha(c, kOpacity);
    return cv;
}

// Gore pieces 0..10. 1..4 are soft flesh that splats on landing, the rest bounce: bone, a jaw,
// a rib, an eye, a hand, guts.
Canvas gore(int n) {
    Rng rng(120 + n);
    Stroke k = ink(2.2);
    Canvas cv(42, 36);
    switch (n) {
        case 0:
        case 7: {  // a bone with knuckled ends
            double len = n == 0 ? 26 : 32;
            cv.limb({21 - len / 2, 18}, {21 + len / 2, 18}, 6, 6, pal::bone, &k);
            for (double s : {-1.0, 1.0})
                for (double dy : {-3.5, 3.5}) cv.circle(21 + s * len / 2, 18 + dy, 4.5, pal::bone, &k);
            cv.limb({21 - len / 2 + 3, 18}, {21 + len / 2 - 3, 18}, 5, 5, pal::bone);
            cv.line({{14, 16.5}, {28, 16.5}}, Rgba::hex("#ffffff").withAlpha(0.7), 1.5);
            break;
        }
        case 5: {  // a rib
            cv.shape(
                [](cairo_t* c) {
                    cairo_arc(c, 21, 30, 16, M_PI * 1.1, M_PI * 1.9);
                    cairo_arc_negative(c, 21, 30, 10, M_PI * 1.9, M_PI * 1.1);
                    cairo_close_path(c);
                },
                pal::bone, &k);
            cv.blob(lumpy(rng, 9, 24, 5, 6, 0.3), pal::flesh, &k);
            break;
        }
        case 6: {  // an eye on a thread
            cv.line({{8, 28}, {16, 22}, {22, 18}}, pal::fleshDark, 3);
            cv.circle(26, 15, 9, Rgba::hex("#f0ece0"), &k);
            cv.circle(29, 14, 4.5, Rgba::hex("#7a9a3a"));
            cv.circle(30, 13.5, 2, pal::ink);
            cv.line({{19, 12}, {23, 14}}, pal::bloodLight, 1.2);
            break;
        }
        case 8: {  // a lower jaw with teeth
            cv.polygon({{4, 12}, {12, 26}, {30, 28}, {38, 12}, {32, 12}, {28, 20}, {14, 20}, {10, 12}}, pal::bone, &k);
            for (int i = 0; i < 5; ++i) cv.rect(13 + i * 3.5, 16, 2.5, 4, Rgba::hex("#fffbea"));
            cv.blob(lumpy(rng, 7, 13, 4, 6, 0.3), pal::flesh);
            break;
        }
        case 9: {  // a hand
            cv.blob({{6, 20}, {12, 12}, {24, 12}, {28, 18}, {22, 26}, {10, 27}}, Rgba::hex("#8f9a76"), &k);
            for (int i = 0; i < 4; ++i)
                cv.limb({22.0, 13.0 + i * 3.5}, {34.0 + (i == 1 ? 2 : 0), 10.0 + i * 4.5}, 4, 3.5,
                        Rgba::hex("#8f9a76"), &k);
            cv.blob(lumpy(rng, 7, 22, 5, 6, 0.3), pal::blood, &k);
            break;
        }
        case 10: {  // a loop of gut
            cv.line({{6, 24}, {12, 10}, {22, 14}, {18, 26}, {30, 28}, {36, 14}}, pal::ink, 9);
            cv.line({{6, 24}, {12, 10}, {22, 14}, {18, 26}, {30, 28}, {36, 14}}, Rgba::hex("#c77a7a"), 6);
            break;
        }
        default: {  // 1..4 soft lumps of flesh
            cv.blob(lumpy(rng, 21, 18, 10 + n, 8, 0.3, 0.8), pal::flesh, &k);
            cv.blob(lumpy(rng, 19, 16, 5 + n * 0.5, 6, 0.3), pal::fleshDark);
            cv.blob(lumpy(rng, 25, 21, 3, 5, 0.3), pal::blood);
            cv.ellipse(16, 13, 3, 2, Rgba::hex("#e6a0a0"));
            break;
        }
    }
    return cv;
}

// A stain where a lump of flesh burst.
Canvas fleshStain(int v) {
    Canvas cv(56, 32);
    Rng rng(140 + v);
    splat(cv, rng, 28, 17, 15 + v * 2, 0.45, pal::blood.shade(-0.1), pal::bloodDark, pal::flesh, 5);
    Stroke rim{pal::bloodDark, 1.5};
    cv.blob(lumpy(rng, 26, 16, 6, 6, 0.3, 0.6), pal::flesh, &rim);
    return cv;
}

// A burst of blood and meat: a wet core that blows apart into drops and mist. 13 frames.
Canvas sprayBurst(int f) {
    const int size = 150;
    Canvas cv(size, size);
    double t = f / 12.0;
    double c = size / 2.0;
    Rng rng(200);  // the same drops every frame, further out as t grows
    Stroke k{pal::bloodDark, 1.8};
    double coreR = 34 * (t < 0.25 ? 0.4 + 2.4 * t : std::max(0.0, 1 - (t - 0.25) * 1.6));
    double mist = t > 0.5 ? 1.4 - t : 0.9;
    for (int i = 0; i < 12; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(10, 40) * (0.4 + ease(t) * 1.4);
        puffIn(cv, rng, c + std::cos(a) * d, c + std::sin(a) * d * 0.8, rng.range(8, 16) * (0.6 + t),
             Rgba::hex("#7a1010"), Rgba::hex("#a82020"), 0.45 * std::clamp(mist, 0.0, 1.0));
    }
    if (coreR > 1) cv.blob(lumpy(rng, c, c, coreR, 10, 0.3), pal::blood, &k);
    if (coreR > 6) cv.blob(lumpy(rng, c - coreR * 0.2, c - coreR * 0.25, coreR * 0.4, 6, 0.3), pal::bloodLight);
    for (int i = 0; i < 26; ++i) {
        double a = rng.range(0, 2 * M_PI);
        double speed = rng.range(0.5, 1.0);
        double d = 12 + 62 * ease(t) * speed;
        double fall = 30 * t * t;
        double r = rng.range(2, 6) * (1 - 0.6 * t);
        if (d > size / 2.0 - 4) continue;
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d * 0.85 + fall;
        if (y > size - 4) continue;
        cv.ellipse(x, y, r, r, pal::blood, &k);
    }
    return cv;
}

// Blood bursting from a hit, sprayed up and to both sides. Frames 0..9.
Canvas hitBlood(int f) {
    Canvas cv(110, 96);
    double t = f / 9.0;
    Rng rng(220);
    Stroke k{pal::bloodDark, 1.5};
    double cx = 55, cy = 60;
    double core = 16 * (t < 0.3 ? 0.5 + t * 1.7 : std::max(0.0, 1.0 - (t - 0.3) * 1.4));
    if (core > 1) cv.blob(lumpy(rng, cx, cy, core, 8, 0.3), pal::blood, &k);
    for (int i = 0; i < 18; ++i) {
        double a = -M_PI / 2 + rng.range(-1.3, 1.3);
        double d = 8 + 46 * ease(t) * rng.range(0.5, 1.0);
        double drop = 40 * t * t;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + drop;
        double r = rng.range(1.8, 4.5) * (1 - 0.5 * t);
        if (x < 3 || x > 107 || y < 3 || y > 93) continue;
        cv.ellipse(x, y, r * 1.2, r, pal::blood, &k);
    }
    return cv;
}

// Grenade blast, 128 x 128, anchored at (0.5, 0.2): the ground point is (64, 102). 18 frames:
// flash, fireball rising, then smoke climbing and thinning.
Canvas grenadeBlast(int f) {
    Canvas cv(128, 128);
    double t = f / 17.0;
    Rng rng(240 + f);  // flicker
    Rng fixed(260);
    double gx = 64, gy = 102;
    if (f <= 2) glow(cv, gx, gy - 16, 30 + 18 * f, Rgba::hex("#fffbe8"), Rgba::hex("#ffc24a"));
    // smoke, darker and higher as the blast ages
    // the last frame keeps some smoke: the game fades the blast out after its frames
    double smokeA = t < 0.2 ? t * 4 : 1.0 - 0.7 * std::max(0.0, (t - 0.55) / 0.45);
    for (int i = 0; i < 7; ++i) {
        double a = fixed.range(-2.6, -0.5);
        double d = fixed.range(10, 30) * (0.5 + t);
        double sx = gx + std::cos(a) * d * 1.3, sy = gy - 20 - t * 46 + std::sin(a) * d * 0.6;
        puffIn(cv, rng, sx, sy, fixed.range(12, 20) * (0.6 + t * 0.9), pal::smoke, pal::smokeLight, 0.85 * smokeA);
    }
    // fire
    double heat = std::max(0.0, 1 - t * 1.3);
    double fr = t < 0.15 ? 14 + 130 * t : 34 * std::max(0.0, 1 - (t - 0.15) * 1.5);
    if (fr > 2) fireball(cv, rng, gx, gy - 10 - t * 30, fr, heat);
    if (t < 0.5) {
        for (int i = 0; i < 5; ++i) {  // flying sparks
            double a = fixed.range(-M_PI, 0);
            double d = 20 + 80 * t * fixed.range(0.6, 1.0);
            cv.circle(gx + std::cos(a) * d, gy - 8 + std::sin(a) * d, 2.5 * (1 - t), pal::fireYellow);
        }
    }
    cv.ellipse(gx, gy + 4, 34 * std::min(1.0, t * 5), 6, pal::smoke.withAlpha(0.5 * (1 - t)));
    return cv;
}

// Fire explosion of the car and the drum, 128 x 128 centred. 13 frames.
Canvas fireBurst(int f) {
    Canvas cv(128, 128);
    double t = f / 12.0;
    Rng rng(280 + f);
    Rng fixed(300);
    double c = 64;
    if (f == 0) glow(cv, c, c, 40, Rgba::hex("#fffbe8"), Rgba::hex("#ffb347"));
    double smokeA = std::clamp(t * 3, 0.0, 1.0) * (1 - 0.7 * std::max(0.0, (t - 0.6) / 0.4));
    for (int i = 0; i < 8; ++i) {
        double a = fixed.range(0, 2 * M_PI);
        double d = fixed.range(14, 34) * (0.4 + t);
        puffIn(cv, rng, c + std::cos(a) * d, c + std::sin(a) * d * 0.8 - t * 18, fixed.range(12, 19) * (0.6 + t * 0.7),
             pal::smoke, pal::smokeLight, 0.8 * smokeA);
    }
    double heat = std::max(0.0, 1 - t * 1.2);
    double r = t < 0.2 ? 18 + 110 * t : 40 * std::max(0.0, 1 - (t - 0.2) * 1.2);
    for (int i = 0; i < 4; ++i) {
        double a = fixed.range(0, 2 * M_PI);
        double d = r * 0.7 * fixed.range(0.5, 1.0);
        if (r > 4) fireball(cv, rng, c + std::cos(a) * d, c + std::sin(a) * d, r * 0.5, heat);
    }
    if (r > 2) fireball(cv, rng, c, c, r, heat);
    return cv;
}

// The big blast that follows a fire explosion, anchored at (0.5, 0.2), shown 2.6 x: a column
// of smoke with fire at its root, 25 frames, slow.
Canvas bigBlast(int f) {
    Canvas cv(128, 128);
    double t = f / 24.0;
    Rng rng(320 + f);
    Rng fixed(340);
    double gx = 64, gy = 102;
    double smokeA = std::clamp(t * 5, 0.0, 1.0) * (1 - 0.7 * std::max(0.0, (t - 0.5) / 0.5));
    for (int i = 0; i < 10; ++i) {
        double h = fixed.range(0, 1);
        double sx = gx + fixed.range(-22, 22) * (0.6 + t), sy = gy - 16 - h * (30 + 50 * t);
        puffIn(cv, rng, sx, sy, fixed.range(10, 18) * (0.7 + t * 0.8), pal::smoke.shade(-0.2), pal::smoke, 0.9 * smokeA);
    }
    double heat = std::max(0.0, 0.9 - t * 1.4);
    double r = 26 * std::max(0.0, 1 - t * 1.5) * (t < 0.08 ? 0.6 + t * 5 : 1);
    if (r > 2) {
        fireball(cv, rng, gx - 12, gy - 12, r * 0.7, heat);
        fireball(cv, rng, gx + 12, gy - 10, r * 0.6, heat);
        fireball(cv, rng, gx, gy - 20, r, heat);
    }
    return cv;
}

// The spitter's poison hitting something: a green splash. 7 frames.
Canvas poisonSplash(int f) {
    Canvas cv(90, 70);
    double t = f / 6.0;
    Rng rng(360);
    Stroke k{pal::poisonDark, 2};
    double cx = 45, cy = 48;
    double core = 16 * (t < 0.3 ? 0.6 + t * 1.5 : std::max(0.0, 1 - (t - 0.3) * 1.4));
    if (core > 1) cv.blob(lumpy(rng, cx, cy, core, 8, 0.3, 0.7), pal::poison, &k);
    for (int i = 0; i < 14; ++i) {
        double a = -M_PI / 2 + rng.range(-1.4, 1.4);
        double d = 6 + 36 * ease(t) * rng.range(0.5, 1.0);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.9 + 22 * t * t;
        double r = rng.range(2, 5) * (1 - 0.6 * t);
        if (y > 66) continue;
        cv.circle(x, y, r, pal::poison, &k);
    }
    if (core > 4) cv.circle(cx - 4, cy - 4, core * 0.35, pal::poisonLight);
    return cv;
}

// A crack in the asphalt, seen at the street's low angle: a sunken dark patch, fissures that
// taper as they run out, their far lips caught by the light, and lumps thrown up.
Canvas groundCrack() {
    Canvas cv(180, 56);
    Rng rng(380);
    const double cx = 90, cy = 28, squash = 0.3;
    cv.blob(lumpy(rng, cx, cy, 62, 12, 0.2, squash), Rgba::hex("#1d1a18").withAlpha(0.35));
    cv.blob(lumpy(rng, cx, cy, 30, 9, 0.25, squash), Rgba::hex("#1d1a18").withAlpha(0.45));
    Rgba dark = Rgba::hex("#0f0c0b"), lip = Rgba::hex("#7a736b");
    for (int i = 0; i < 9; ++i) {
        double a = 2 * M_PI * i / 9 + rng.range(-0.25, 0.25);
        double len = rng.range(40, 86);
        std::vector<Pt> pts{{cx, cy}};
        int steps = 5;
        for (int j = 1; j <= steps; ++j) {
            double d = len * j / steps;
            double wob = rng.range(-0.25, 0.25);
            pts.push_back({cx + std::cos(a + wob) * d, cy + std::sin(a + wob) * d * squash});
        }
        for (int j = 0; j < steps; ++j) {
            double w0 = 5.5 * (1 - double(j) / steps) + 0.8, w1 = 5.5 * (1 - double(j + 1) / steps) + 0.5;
            cv.limb({pts[j].x, pts[j].y - 1.2}, {pts[j + 1].x, pts[j + 1].y - 1.2}, w0 * 0.8, w1 * 0.8, lip);
            cv.limb(pts[j], pts[j + 1], w0, w1, dark);
        }
        if (rng.chance(0.6)) {  // a fork
            const Pt& from = pts[2];
            double fa = a + (rng.chance(0.5) ? 0.7 : -0.7);
            Pt to{from.x + std::cos(fa) * len * 0.35, from.y + std::sin(fa) * len * 0.35 * squash};
            cv.limb(from, to, 2.5, 0.6, dark);
        }
    }
    Stroke k = ink(1.5);
    for (int i = 0; i < 7; ++i) {  // broken lumps thrown up
        double x = cx + rng.range(-45, 45), y = cy + rng.range(-9, 9);
        double r = rng.range(3, 6);
        cv.polygon({{x - r, y + r * 0.4}, {x - r * 0.3, y - r * 0.8}, {x + r, y - r * 0.2}, {x + r * 0.5, y + r * 0.6}},
                   Rgba::hex("#5e5954"), &k);
        cv.line({{x - r * 0.3, y - r * 0.6}, {x + r * 0.8, y - r * 0.1}}, Rgba::hex("#8d877f"), 1.2);
    }
    return cv;
}

// The go-on arrow: a bold chevron with "GO", sliding right and back over 7 frames.
Canvas goArrow(int f) {
    Canvas cv(140, 76);
    double dx = 10 * std::sin(f / 7.0 * 2 * M_PI);
    Stroke k = ink(4);
    double x = 20 + dx;
    cv.polygon({{x, 24}, {x + 62, 24}, {x + 62, 8}, {x + 104, 38}, {x + 62, 68}, {x + 62, 52}, {x, 52}}, pal::accent, &k);
    cv.polygon({{x + 4, 28}, {x + 66, 28}, {x + 66, 17}, {x + 94, 38}, {x + 66, 38}, {x + 4, 38}},
               Rgba::hex("#ffc266"));
    text(cv, "GO", x + 36, 48, 22, Rgba::hex("#fff8e6"), pal::ink, 4);
    return cv;
}

// Dust thrown up by the boss's stomp: seven frames, growing and thinning. Drawn large: the
// game adds it to the boss's skeleton (scale 0.56) at half size.
Canvas dustPuff(int f) {
    Canvas cv(196, 140);
    cairo_scale(cv.cr(), 1.4, 1.4);  // drawn in a 140 x 100 box
    double t = f / 6.0;
    Rng fixed(400);
    Rng rng(410 + f);
    double a = t < 0.2 ? 0.5 + t * 2.5 : 1 - (t - 0.2) / 0.8;
    for (int i = 0; i < 9; ++i) {
        double ang = fixed.range(-M_PI, 0.2);
        double d = fixed.range(8, 30) * (0.5 + t * 1.2);
        puffIn(cv, rng, 70 + std::cos(ang) * d * 1.6, 74 + std::sin(ang) * d * 0.7, fixed.range(10, 18) * (0.6 + t * 0.7),
             pal::dust.shade(-0.15), pal::dust.shade(0.2), 0.9 * a);
    }
    return cv;
}

Canvas twinkle() {
    Canvas cv(40, 40);
    glow(cv, 20, 20, 16, Rgba::hex("#fffbe0"), Rgba::hex("#ffd24a"));
    cv.polygon({{20, 1}, {23, 17}, {39, 20}, {23, 23}, {20, 39}, {17, 23}, {1, 20}, {17, 17}}, Rgba::hex("#fff6c8"));
    cv.polygon({{20, 8}, {21.5, 18.5}, {32, 20}, {21.5, 21.5}, {20, 32}, {18.5, 21.5}, {8, 20}, {18.5, 18.5}},
               Rgba::hex("#ffffff"));
    return cv;
}

// A large clawed footprint of the boss, pressed into the street.
Canvas footprint(bool left) {
    Canvas cv(70, 30);
    Rgba mark = Rgba::hex("#1c1816").withAlpha(0.55);
    double s = left ? -1 : 1;
    double c = 35;
    cv.ellipse(c - s * 6, 16, 20, 8, mark);
    for (int i = 0; i < 3; ++i) {
        double y = 9.0 + i * 7;
        cv.limb({c + s * 10, 16}, {c + s * 30, y}, 7, 4, mark);
    }
    cv.ellipse(c - s * 24, 18, 7, 5, mark);
    return cv;
}

// A thrown knife stuck in the ground at a slant.
Canvas knifeMark() {
    Canvas cv(44, 48);
    Stroke k = ink(2);
    cv.ellipse(22, 42, 14, 4, Rgba::hex("#1c1816").withAlpha(0.5));
    cv.polygon({{24, 44}, {14, 22}, {20, 19}, {28, 40}}, pal::metalLight, &k);  // blade going in
    cv.rect(9, 15, 14, 5, pal::metalDark, &k);
    cv.polygon({{12, 16}, {6, 3}, {11, 1}, {18, 15}}, Rgba::hex("#3b2a1e"), &k);
    return cv;
}

}  // namespace

void addEffectFrames(FrameList& out) {
    for (int i = 1; i <= 3; ++i) out.add("zidan_0" + std::to_string(i) + ".png", muzzleFire(i));
    out.add("qiang_guang_8.png", muzzleLight());
    out.add("tx_xue_0.png", bloodDrop());
    // eff_xue_1..3 are thrown sideways from wounds; 3..6 lie on the ground; 7..11 run down walls
    // and down the screen. 3 does both jobs, so it is a splash that also reads lying down.
    for (int v = 1; v <= 2; ++v) out.add(num("eff_xue_", v), sideSplash(v));
    for (int v = 3; v <= 6; ++v) out.add(num("eff_xue_", v), v == 3 ? sideSplash(3) : groundSplat(v));
    for (int v = 7; v <= 11; ++v) out.add(num("eff_xue_", v), drip(v));
    for (int n = 0; n <= 10; ++n) out.add(num("zoom_r_", n), gore(n));
    for (int v = 1; v <= 3; ++v) out.add(num("rou_", v), fleshStain(v));
    for (int f = 0; f <= 12; ++f) out.add(num("boou_", f), sprayBurst(f));
    for (int f = 0; f <= 9; ++f) out.add(num("enemy_xue_", f), hitBlood(f));
    for (int f = 0; f <= 17; ++f) out.add(num("FXzha___000", f), grenadeBlast(f));
    for (int f = 0; f <= 12; ++f) out.add(num("a_baotx_", f), fireBurst(f));
    for (int f = 0; f <= 24; ++f) out.add(num("b_baotx_", f), bigBlast(f));
    for (int f = 0; f <= 6; ++f) out.add(num("mingzhongd", f), poisonSplash(f));
    out.add("tx_dilie.png", groundCrack());
    for (int f = 0; f <= 6; ++f) out.add(num("next_tx_", f), goArrow(f));
    for (int f = 0; f <= 6; ++f) out.add(num("yanwu_", f), dustPuff(f));
    out.add("eff_djtx.png", twinkle());
    out.add("youjiao.png", footprint(false));
    out.add("zuojiao.png", footprint(true));
    out.add("eff_dao.png", knifeMark());
}

}  // namespace artgen
