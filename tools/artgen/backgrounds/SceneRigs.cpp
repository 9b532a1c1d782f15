// The moving parts of each scenery, as one skeleton per scene drawn in the tile's own
// coordinates (x 0..1024, y 0..480 up). "idle" plays on every background tile: lights that
// flicker, smoke and steam, a swinging sign. "top" plays on the copies placed in front of the
// street: lamp posts, wires and cables, sparse so they do not hide the fight. The setup pose shows
// only the idle parts; "top" swaps them for the foreground parts at its first frame.
#include "backgrounds/Scenes.h"

#include <cmath>
#include <set>
#include <string>

namespace artbg {

using namespace artfx;
using artkit::spine::AttachmentKey;
using artkit::spine::Bone;
using artkit::spine::ColorKey;
using artkit::spine::Key;
using artkit::spine::Region;
using artkit::spine::Skeleton;
using artkit::spine::Slot;

namespace {

std::string alphaHex(double a, const char* rgb = "ffffff") {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%02x", rgb, static_cast<int>(std::lround(std::clamp(a, 0.0, 1.0) * 255)));
    return buf;
}

// Collects the parts of one scene and remembers which animation each belongs to. It holds
// references only, so the skeleton and the sheet must outlive it. The order of use is
// construction, then part and the timelines, then finish once.
class Rig {
public:
    // The root bone has to exist first, since each part names it as its parent.
    Rig(Skeleton& sk, artkit::Sheet& sheet) : sk_(sk), sheet_(sheet) { sk_.bone({"root", "", 0, 0}); }

    // A bone at (x, y) in tile space holding one picture whose centre sits (dx, dy) from it.
    void part(const std::string& name, double x, double y, Canvas&& pic, double dx = 0, double dy = 0, bool top = false,
              const std::string& blend = "normal") {
        // The size is read here because the picture is moved into the sheet two lines below.
        double w = pic.width(), h = pic.height();
        // One name serves the bone, the sheet picture, the slot and its attachment, so it must be
        // unique within a scene. Slots are drawn in the order they are added, so later parts lie
        // in front of earlier ones.
        sk_.bone({name, "root", x, y});
        sheet_.add(name, std::move(pic), false);
        // A foreground part starts with no attachment, which keeps it out of the setup pose; an
        // idle part starts with its own picture.
        sk_.slot({name, name, top ? "" : name, "ffffffff", blend});
        sk_.region({"default", name, name, "", dx, dy, 0, 1, 1, w, h});
        (top ? topSlots_ : idleSlots_).push_back(name);
    }

    artkit::spine::Animation& idle() { return sk_.animation("idle"); }
    artkit::spine::Animation& top() { return sk_.animation("top"); }

    // Makes "top" show only the foreground parts (and "idle" only the background ones).
    void finish() {
        // Needs the complete lists, so it runs after the last part. Keys at time 0 switch the
        // foreground pictures on and clear the idle ones, while "idle" gets no attachment keys and
        // relies on the setup pose.
        artkit::spine::Animation& t = top();
        for (const auto& s : topSlots_) t.attachment(s, {{0, s}});
        for (const auto& s : idleSlots_) t.attachment(s, {{0, ""}});
    }

private:
    Skeleton& sk_;
    artkit::Sheet& sheet_;
    std::vector<std::string> idleSlots_, topSlots_;
};

// A flicker as colour keys: bright most of the time, dipping at the given times.
std::vector<ColorKey> flicker(double length, const std::vector<double>& dips, double low, const char* rgb = "ffffff") {
    std::vector<ColorKey> keys{{0, alphaHex(1, rgb)}};
    // dips closer together than one flicker run into each other: keys stay in time order
    auto put = [&](double t, double a) {
        // A key that is not later than the last one, or not before the end, is dropped. With dips
        // at 1.0 and 1.2 the first flicker runs until 1.26, so the second one's keys at 1.2 and
        // 1.25 go and it joins in at 1.32.
        if (t > keys.back().time + 1e-6 && t < length) keys.push_back({t, alphaHex(a, rgb)});
    };
    for (double t : dips) {
        // Pins full brightness at the start of the dip; without this key the light would fade
        // slowly all the way from the previous one. Two drops follow, the second to half of low,
        // and after 0.26 s it is bright again.
        put(t, 1);
        put(t + 0.05, low);
        put(t + 0.12, 0.85);
        put(t + 0.17, low * 0.5);
        put(t + 0.26, 1);
    }
    // Ends as bright as it began, so the loop restarts without a jump.
    keys.push_back({length, alphaHex(1, rgb)});
    return keys;
}

// Holds each alpha until the next time: on-off lights. Points are (time, alpha); ends at `length`.
std::vector<ColorKey> blink(double length, const std::vector<std::pair<double, double>>& points) {
    // Each point gives two keys, one at its time and one 0.01 s before the next, so the change
    // between them is squeezed into that hundredth. A point (0.5, 0.1) followed by (1, 1) holds
    // 0.1 from 0.5 to 0.99. Points must not be empty, must rise in time and must lie more than
    // 0.01 apart.
    std::vector<ColorKey> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        double next = i + 1 < points.size() ? points[i + 1].first : length;
        keys.push_back({points[i].first, alphaHex(points[i].second)});
        keys.push_back({next - 0.01, alphaHex(points[i].second)});
    }
    // Returns to the first alpha so that the end of the loop meets its start.
    keys.push_back({length, alphaHex(points.front().second)});
    return keys;
}

// Starts and ends at the same extreme and reaches the opposite one halfway: with 4 seconds and 6
// degrees it is 6, then -6 at 2 s, then 6 again. The part is therefore tilted, not at rest, when
// the loop begins.
std::vector<Key> swing(double length, double degrees) {
    return {{0, degrees}, {length / 2, -degrees}, {length, degrees}};
}

// The radius stops one pixel short of the edge, so the glow is not cut off into a square.
Canvas glowPic(int size, const char* inner, const char* outer) {
    Canvas cv(size, size);
    glow(cv, size / 2.0, size / 2.0, size / 2.0 - 1, Rgba::hex(inner), Rgba::hex(outer));
    return cv;
}

Canvas smokePuff(uint64_t seed, int size, Rgba body, Rgba lit) {
    Canvas cv(size, size);
    Rng rng(seed);
    // A radius of 0.36 of the size leaves a margin for the uneven outline: about 35 in a picture
    // of 96, with 13 to spare on each side.
    puff(cv, rng, size / 2.0, size / 2.0, size * 0.36, body, lit, 0.8);
    return cv;
}

// Two puffs climbing from (x, y) and thinning, half a cycle apart.
void risingSmoke(Rig& rig, const std::string& name, double x, double y, double rise, double length, Rgba body, Rgba lit) {
    for (int i = 0; i < 2; ++i) {
        std::string bone = name + "_" + std::to_string(i);
        // The seeds 900 and 901 give the two puffs different shapes; the suffix gives each its own
        // bone, so they can be animated apart.
        rig.part(bone, x, y, smokePuff(900 + i, 96, body, lit));
        auto& a = rig.idle();
        // the second puff is the first one half a loop later, its life wrapped around the loop end
        std::vector<Key> move, grow;
        std::vector<ColorKey> fade;
        if (i == 0) {
            // Alpha is 0 at both ends, which hides the jump from the top of the climb back to the
            // source when the loop restarts.
            move = {{0, 0, 0}, {length, -30, rise}};
            grow = {{0, 0.5, 0.5}, {length, 1.6, 1.6}};
            fade = {{0, alphaHex(0)}, {length * 0.15, alphaHex(0.8)}, {length, alphaHex(0)}};
        } else {
            double half = length / 2;
            // At time 0 this puff is where the first one is at half time: (-15, rise / 2), with
            // scale (0.5 + 1.6) / 2 = 1.05. With a rise of 140 and a 4 s loop it reaches (-30,
            // 140) at 1.99 s and starts again from (0, 0) at 2 s.
            move = {{0, -15, rise / 2}, {half - 0.01, -30, rise}, {half, 0, 0}, {length, -15, rise / 2}};
            grow = {{0, 1.05, 1.05}, {half - 0.01, 1.6, 1.6}, {half, 0.5, 0.5}, {length, 1.05, 1.05}};
            // The puff is transparent at both half - 0.01 and half, exactly while it drops back to
            // the source. The first and last keys share 0.45, close to what the first puff has at
            // mid-life, so its fade continues over the loop end.
            fade = {{0, alphaHex(0.45)}, {half - 0.01, alphaHex(0)}, {half, alphaHex(0)}, {half + length * 0.15, alphaHex(0.8)},
                    {length, alphaHex(0.45)}};
        }
        a.translate(bone, move);
        a.scale(bone, grow);
        a.rgba(bone, fade);
    }
}

Canvas hangingSign(const std::string& words, Rgba board, Rgba letters) {
    Canvas cv(90, 80);
    Stroke k = ink(2);
    // The ropes begin at the top of the picture, where rigScene places the bone, so the whole sign
    // turns about its fixing.
    cv.line({{20, 2}, {20, 22}}, pal::ink, 2);
    cv.line({{70, 2}, {70, 22}}, pal::ink, 2);
    cv.rect(6, 22, 78, 50, board, &k);
    text(cv, words, 45, 58, 26, letters, board.shade(-0.6), 0);
    return cv;
}

Canvas lantern() {
    Canvas cv(40, 90);
    Stroke k = ink(2);
    cv.line({{20, 0}, {20, 30}}, pal::ink, 2);
    cv.ellipse(20, 52, 16, 20, Rgba::hex("#c23a2a"), &k);
    // The two caps come after the body and cover its top and bottom ends, which reach from 32 to
    // 72.
    cv.rect(12, 30, 16, 5, Rgba::hex("#d9a83a"), &k);
    cv.rect(12, 70, 16, 5, Rgba::hex("#d9a83a"), &k);
    cv.line({{20, 75}, {20, 88}}, Rgba::hex("#d9a83a"), 3);
    cv.ellipse(14, 46, 4, 8, Rgba::hex("#e86a4a"));
    return cv;
}

Canvas neon(const std::string& words, const char* colour) {
    Canvas cv(150, 70);
    glow(cv, 75, 35, 70, Rgba::hex(colour).withAlpha(0.55), Rgba::hex(colour));
    Stroke k{Rgba::hex("#1a1a1a"), 3};
    // The fill has zero alpha, so only the frame is drawn and the glow beneath stays visible.
    cv.roundRect(12, 10, 126, 50, 8, Rgba{0, 0, 0, 0}, &k);
    text(cv, words, 75, 48, 34, Rgba::hex("#fff0fa"), Rgba::hex(colour), 4);
    return cv;
}

Canvas flame(uint64_t seed, int w, int h) {
    Canvas cv(w, h);
    Rng rng(seed);
    // The fire sits low in the picture, at 68% of its height, which leaves room above it for the
    // flames.
    fireball(cv, rng, w / 2.0, h * 0.68, w * 0.32, 0.8);
    return cv;
}

Canvas hook() {
    Canvas cv(30, 150);
    Stroke k = ink(2);
    cv.line({{15, 0}, {15, 118}}, Rgba::hex("#2a2a26"), 3);
    cv.rect(7, 116, 16, 10, Rgba::hex("#8a6a2a"), &k);
    { Stroke st{pal::ink, 5};
    // With y pointing down, this arc runs from just above the right side through the bottom to
    // just above the left, giving a hook open at the top.
    cv.shape([](cairo_t* c) { cairo_arc(c, 15, 136, 9, -M_PI * 0.1, M_PI * 1.1); }, Rgba{0, 0, 0, 0}, &st); }
    return cv;
}

Canvas redCross() {
    Canvas cv(90, 90);
    glow(cv, 45, 45, 44, Rgba::hex("#ff4040").withAlpha(0.6), Rgba::hex("#ff2020"));
    Stroke k{Rgba::hex("#5a0a0a"), 2.5};
    cv.polygon({{35, 15}, {55, 15}, {55, 35}, {75, 35}, {75, 55}, {55, 55}, {55, 75}, {35, 75}, {35, 55}, {15, 55}, {15, 35}, {35, 35}},
               Rgba::hex("#e8262a"), &k);
    return cv;
}

Canvas mistBand() {
    Canvas cv(600, 80);
    Rng rng(950);
    // The glows are 48 apart with a radius of at least 40, so neighbours overlap and merge into
    // one band.
    for (int i = 0; i < 12; ++i) glow(cv, 40 + i * 48, 40 + rng.range(-10, 10), rng.range(40, 60), Rgba{0.7, 0.8, 0.9, 0.18}, Rgba{0.7, 0.8, 0.9, 0});
    return cv;
}

// Foreground parts (drawn in front of the street).
Canvas frontPost(int height) {
    Canvas cv(60, height);
    Stroke k = ink(3);
    Rgba post = Rgba::hex("#24272a");
    cv.rect(22, 20, 14, height - 20, post, &k);
    cv.rect(16, height - 40, 26, 40, post, &k);
    cv.rect(4, 6, 50, 16, post, &k);
    cv.rect(10, 20, 38, 5, Rgba::hex("#f2d49a"));
    return cv;
}

Canvas sagWire(int width, double sag) {
    // The curve never gets as deep as sag. Its middle lies at a quarter of 3 plus three quarters
    // of sag, about 53 for a sag of 70, so this height is ample.
    Canvas cv(width, int(sag) + 8);
    Stroke st{Rgba::hex("#15161a"), 3};
    cv.shape(
        [&](cairo_t* c) {
            cairo_move_to(c, 0, 3);
            cairo_curve_to(c, width * 0.3, sag, width * 0.7, sag, width, 3);
        },
        Rgba{0, 0, 0, 0}, &st);
    return cv;
}

Canvas roadSign() {
    Canvas cv(180, 470);
    Stroke k = ink(3);
    // The pole is painted before the board, which then covers its upper end.
    cv.rect(80, 60, 14, 410, Rgba::hex("#5a5e60"), &k);
    cv.roundRect(6, 4, 168, 76, 8, Rgba::hex("#2d6a3a"), &k);
    { Stroke st{Rgba::hex("#e8efe0"), 3}; cv.roundRect(12, 10, 156, 64, 6, Rgba{0, 0, 0, 0}, &st); }
    text(cv, "出口 EXIT", 90, 52, 28, Rgba::hex("#f2f5ea"), Rgba{}, 0);
    cv.polygon({{60, 4}, {100, 30}, {120, 4}}, Rgba::hex("#3a3f40").withAlpha(0.4));  // a bent corner
    return cv;
}

Canvas chain(int length) {
    Canvas cv(24, length + 30);
    Stroke k{Rgba::hex("#1a1a18"), 2.5};
    // Each link is 14 tall but they are only 12 apart, so they overlap by 2 and look joined.
    for (int y = 0; y < length; y += 12) cv.ellipse(12, y + 6, 4.5, 7, Rgba{0, 0, 0, 0}, &k);
    Stroke hookLine{Rgba::hex("#1a1a18"), 5};
    cv.shape([&](cairo_t* c) { cairo_arc(c, 12, length + 14, 9, -M_PI * 0.1, M_PI * 1.1); }, Rgba{0, 0, 0, 0}, &hookLine);
    return cv;
}

Canvas cable(int length, uint64_t seed) {
    Canvas cv(40, length + 6);
    Rng rng(seed);
    std::vector<Pt> pts;
    // The sideways wobble is scaled by y / length: none at the top, so the cable stays on its
    // pivot, and up to 6 pixels near the end.
    for (int y = 0; y <= length; y += 20) pts.push_back({20 + rng.range(-6, 6) * y / double(length), double(y)});
    cv.line(pts, Rgba::hex("#101114"), 5);
    cv.line(pts, Rgba::hex("#2a2c30"), 2.5);
    cv.rect(14, length - 4, 12, 10, Rgba::hex("#b87333"));  // bare copper at the torn end
    return cv;
}

Canvas sparkPic() {
    Canvas cv(50, 50);
    Rng rng(960);
    glow(cv, 25, 25, 24, Rgba::hex("#e0f4ff"), Rgba::hex("#6ab8ff"));
    flash(cv, rng, 25, 25, 18, 6, 1.0, Rgba::hex("#bfe6ff"), Rgba::hex("#ffffff"));
    return cv;
}

}  // namespace

// Fills an empty skeleton and sheet with the parts and animations of one scenery. Any number other
// than 1 to 4 gets the last set.
void rigScene(int scene, Skeleton& sk, artkit::Sheet& sheet) {
    Rig rig(sk, sheet);
    // The timelines share this length and each returns to its first value at its end, so parts
    // that move differently still loop together.
    const double L = 4.0;  // every loop lasts four seconds
    switch (scene) {
        case 1: {
            rig.part("lamp_a", 146, 371, glowPic(110, "#ffe6a8", "#ffb347"), 0, 0, false, "additive");
            rig.part("lamp_b", 666, 371, glowPic(110, "#ffe6a8", "#ffb347"), 0, 0, false, "additive");
            rig.idle().rgba("lamp_a", flicker(L, {0.7, 2.9}, 0.2));
            rig.idle().rgba("lamp_b", flicker(L, {1.8, 2.1}, 0.05));
            risingSmoke(rig, "smoke", 520, 330, 140, L, pal::smoke, pal::smokeLight);
            // An offset of half the picture's height, downward, puts the bone at its top edge. The
            // lanterns, hooks, chains and cables use the same rule, so a change of picture height
            // needs a matching offset.
            rig.part("sign", 880, 330, hangingSign("旅馆", Rgba::hex("#6b2f2a"), Rgba::hex("#e8d8b0")), 0, -40);
            rig.idle().rotate("sign", swing(L, 6));
            // Here the offset is upward, half of 430, so the bone is at the foot and the post
            // stands on the bottom edge.
            rig.part("post", 300, 0, frontPost(430), 0, 215, true);
            // Half the width to the right puts the wire's left end on the bone, inside the head of
            // the post. It swings about that end, so 0.6 degrees already moves the far end by
            // about 11 pixels.
            rig.part("wire", 318, 420, sagWire(1024, 70), 512, -35, true);
            rig.top().rotate("wire", swing(L, 0.6));
            break;
        }
        case 2: {
            rig.part("neon", 330, 380, neon("营业", "#ff4fa8"), 0, 0, false, "additive");
            rig.idle().rgba("neon", flicker(L, {0.4, 0.7, 3.1}, 0.1));
            rig.part("lantern", 720, 440, lantern(), 0, -45);
            rig.idle().rotate("lantern", swing(L, 7));
            rig.part("string", 0, 470, sagWire(1024, 50), 512, -25, true);
            for (int i = 0; i < 4; ++i) {
                std::string n = "lantern_" + std::to_string(i);
                // Follows the wire with a sine, where 0.75 of the sag is how deep the curve really
                // goes and 3 is the line's inset in its picture. The second lantern, at x 390,
                // hangs at about 432.
                double x = 160 + i * 230, sagY = 470 - 50 * std::sin(M_PI * x / 1024) * 0.75 - 3;
                rig.part(n, x, sagY, lantern(), 0, -45, true);
                // Amplitudes of 5 to 8 degrees keep the lanterns from moving as one although they
                // share a period.
                rig.top().rotate(n, swing(L, 5 + i));
            }
            break;
        }
        case 3: {
            // The bone sits 25 above the bottom of the picture, so scaling stretches the flame
            // mostly upward from its base.
            rig.part("fire_a", 530, 250, flame(970, 90, 110), 0, 30);
            rig.part("fire_b", 560, 246, flame(971, 70, 90), 0, 25);
            rig.idle().scale("fire_a", {{0, 1, 1}, {0.5, 1.1, 1.25}, {1.1, 0.95, 0.9}, {1.7, 1.05, 1.2}, {2.4, 1, 0.95}, {3.2, 1.1, 1.2}, {L, 1, 1}});
            rig.idle().scale("fire_b", {{0, 1.1, 1.1}, {0.7, 0.9, 0.95}, {1.5, 1.1, 1.3}, {2.6, 0.95, 0.9}, {L, 1.1, 1.1}});
            risingSmoke(rig, "smoke", 540, 300, 150, L, pal::smoke.shade(-0.2), pal::smoke);
            for (int i = 0; i < 4; ++i) {
                std::string n = "pole_light_" + std::to_string(i);
                // A spacing of 256 is a quarter of the tile, so the row goes on evenly into the
                // next copy.
                rig.part(n, 99 + i * 256, 379, glowPic(70, "#fff2c0", "#ffcf70"), 0, 0, false, "additive");
                // Only the third light fails, and with a low of 0 it goes fully dark.
                if (i == 2) rig.idle().rgba(n, flicker(L, {1.0, 1.2, 3.3}, 0.0));
            }
            // The bone is at the foot of the pole; half a degree there moves the top by about 4
            // pixels.
            rig.part("sign_pole", 600, 0, roadSign(), 0, 235, true);
            rig.top().rotate("sign_pole", swing(L, 0.5));
            break;
        }
        case 4: {
            risingSmoke(rig, "steam", 300, 366, 110, L, Rgba::hex("#b9b8a8"), Rgba::hex("#e6e4d6"));
            rig.part("warning", 565, 456, glowPic(60, "#ff6a5a", "#ff2a1a"), 0, 0, false, "additive");
            // On for half a second and nearly off for the next, four times in the loop.
            rig.idle().rgba("warning", blink(L, {{0, 1}, {0.5, 0.1}, {1, 1}, {1.5, 0.1}, {2, 1}, {2.5, 0.1}, {3, 1}, {3.5, 0.1}}));
            rig.part("hook", 700, 446, hook(), 0, -75);
            rig.idle().rotate("hook", swing(L, 4));
            const double chains[] = {180, 214, 720};
            for (int i = 0; i < 3; ++i) {
                std::string n = "chain_" + std::to_string(i);
                int len = 60 + i * 30;
                // The bones lie on the tile's top edge, so the chains hang in from above with
                // lengths of 60, 90 and 120.
                rig.part(n, chains[i], 480, chain(len), 0, -(len + 30) / 2.0, true);
                rig.top().rotate(n, swing(L, 3 + i));
            }
            break;
        }
        default: {
            rig.part("cross", 480, 400, redCross(), 0, 0, false, "additive");
            rig.idle().rgba("cross", flicker(L, {0.5, 0.8, 2.6}, 0.15));
            rig.part("ward_light", 650, 300, glowPic(60, "#b8ffd0", "#5fdf8a"), 0, 0, false, "additive");
            // Lit until just before 1.4 s, dark until just before 3 s, then lit through the loop
            // end.
            rig.idle().rgba("ward_light", blink(L, {{0, 0.9}, {1.3, 0.9}, {1.4, 0}, {3.0, 0.9}}));
            rig.part("mist", 300, 110, mistBand());
            // Drifts 160 to the right and slightly up, then back the same way, since a one-way
            // drift would jump at the loop end.
            rig.idle().translate("mist", {{0, 0, 0}, {L / 2, 160, 6}, {L, 0, 0}});
            rig.part("cable_a", 260, 480, cable(150, 980), 0, -78, true);
            rig.part("cable_b", 290, 480, cable(110, 981), 0, -58, true);
            // Placed at the lower end of the first cable: 480 minus its length of 150 is 330. It
            // hangs from the root, so it stays still while the cable end swings about 10 pixels
            // each way, and a new cable length means moving it too.
            rig.part("spark", 262, 330, sparkPic(), 0, 0, true, "additive");
            rig.top().rotate("cable_a", swing(L, 4));
            rig.top().rotate("cable_b", swing(L, 6));
            // Shows for a tenth of a second at 0.9, 1.1 and 3.1 s and is invisible otherwise.
            rig.top().rgba("spark", blink(L, {{0, 0}, {0.9, 1}, {1.0, 0}, {1.1, 1}, {1.2, 0}, {3.1, 1}, {3.2, 0}}));
            break;
        }
    }
    // Comes after the switch because it works on the parts that the chosen case has added.
    rig.finish();
}

// Foreground pieces that stand at the bottom of the screen, in front of everything.
Canvas paintTopDecoration(int scene) {
    // A fixed seed per scene makes the random pieces come out the same on each run. Only the
    // crates and the weeds draw from it.
    Rng rng(990 + scene);
    Stroke k = ink(3);
    switch (scene) {
        case 1: {  // a barricade post with police tape, a cone
            Canvas cv(280, 130);
            // Shapes here run down to or near the lower edge of the canvas, so the picture can
            // stand directly on the bottom of the screen.
            cv.rect(40, 20, 16, 110, Rgba::hex("#3a3633"), &k);
            cv.line({{48, 40}, {150, 62}, {280, 50}}, pal::ink, 9);
            cv.line({{48, 40}, {150, 62}, {280, 50}}, Rgba::hex("#e6c229"), 6);
            for (double x = 70; x < 270; x += 34) cv.line({{x, 44 + (x - 48) * 0.2}, {x + 10, 46 + (x - 48) * 0.2}}, pal::ink, 3);
            cv.polygon({{170, 128}, {186, 70}, {198, 70}, {214, 128}}, Rgba::hex("#d9581e"), &k);
            cv.rect(180, 92, 24, 8, Rgba::hex("#e8e4d8"));
            cv.rect(160, 122, 64, 8, Rgba::hex("#2a2826"), &k);
            return cv;
        }
        case 2: {  // spilled crates and a lost bicycle wheel
            Canvas cv(260, 110);
            cv.polygon({{10, 108}, {14, 60}, {84, 52}, {92, 104}}, pal::wood, &k);
            for (double y = 66; y < 104; y += 12) cv.line({{16, y}, {88, y - 4}}, pal::woodDark, 3);
            cv.polygon({{90, 108}, {110, 70}, {170, 80}, {160, 108}}, pal::wood.shade(-0.15), &k);
            for (int i = 0; i < 6; ++i) cv.circle(rng.range(100, 230), rng.range(96, 104), 7, Rgba::hex("#b8622a"), &k);
            ring(cv, 210, 70, 34, 34, pal::ink, 6);
            // Eight spokes at steps of 45 degrees end at 32, just within the rim's radius of 34.
            for (int i = 0; i < 8; ++i) cv.line({{210, 70}, {210 + 32 * std::cos(i * M_PI / 4), 70 + 32 * std::sin(i * M_PI / 4)}}, pal::ink, 1.5);
            return cv;
        }
        case 3: {  // a broken barrier block with rebar, a cone
            Canvas cv(280, 120);
            cv.polygon({{6, 118}, {20, 50}, {120, 40}, {150, 70}, {136, 118}}, Rgba::hex("#8c877e"), &k);
            cv.polygon({{20, 50}, {120, 40}, {126, 54}, {24, 62}}, Rgba::hex("#a9a398"));
            // Each bar starts a little further along and ends further out than the last, so they
            // fan apart.
            for (int i = 0; i < 4; ++i) cv.line({{118.0 + i * 6, 48.0 + i * 3}, {150.0 + i * 12, 20.0 + i * 10}}, Rgba::hex("#5a3a2a"), 3.5);
            cv.polygon({{200, 118}, {218, 56}, {230, 56}, {248, 118}}, Rgba::hex("#d9581e"), &k);
            cv.rect(210, 80, 28, 9, Rgba::hex("#e8e4d8"));
            return cv;
        }
        case 4: {  // oil drums on a pallet
            Canvas cv(240, 140);
            cv.rect(10, 122, 220, 16, pal::wood, &k);
            for (int i = 0; i < 2; ++i) {
                double x = 24 + i * 90;
                cv.rect(x, 40, 78, 82, i ? Rgba::hex("#3f5a6a") : Rgba::hex("#7a3f2e"), &k);
                cv.rect(x, 60, 78, 6, Rgba::hex("#1a1a1a").withAlpha(0.4));
                cv.rect(x, 96, 78, 6, Rgba::hex("#1a1a1a").withAlpha(0.4));
                // The lid follows the body and hoops because it has to cover the straight top edge
                // at y 40.
                cv.ellipse(x + 39, 40, 39, 8, i ? Rgba::hex("#4f6a7a") : Rgba::hex("#8a4f3e"), &k);
            }
            cv.polygon({{40, 70}, {50, 54}, {60, 70}}, Rgba::hex("#d9b020"));
            return cv;
        }
        default: {  // a toppled wheelchair in the weeds
            Canvas cv(280, 120);
            // The weeds are painted first, so the wheelchair lies in front of them.
            for (int i = 0; i < 14; ++i) {
                double x = rng.range(0, 280);
                cv.polygon({{x - 8, 120}, {x + rng.range(-10, 10), rng.range(50, 90)}, {x + 8, 120}}, Rgba::hex("#2a3a2a"), nullptr);
            }
            ring(cv, 120, 80, 36, 36, pal::ink, 6);
            ring(cv, 120, 80, 36, 36, Rgba::hex("#8c9296"), 3);
            cv.line({{120, 80}, {170, 60}, {200, 90}, {230, 70}}, pal::ink, 7);
            cv.line({{120, 80}, {170, 60}, {200, 90}, {230, 70}}, Rgba::hex("#8c9296"), 4);
            cv.rect(150, 60, 50, 12, Rgba::hex("#2a3d5a"), &k);
            cv.circle(210, 104, 12, Rgba::hex("#1a1a1a"), &k);
            return cv;
        }
    }
}

}  // namespace artbg
