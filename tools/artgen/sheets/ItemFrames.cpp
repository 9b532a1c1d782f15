// Frames of inFram: what the soldier fires and drops, what lies on the street to pick up, the
// joystick, the speech bubble and the small interface marks, and the debris of broken props.
#include "sheets/Frames.h"

#include "fx/Fx.h"
#include "fx/Guns.h"

#include <cmath>
#include <string>

namespace artgen {

using namespace artfx;

namespace {

// Builds small pictures in code and appends them, under their file names, to a FrameList.
// addItemFrames is the way in: it calls the drawing helpers with an index, wraps the street
// pickups in withMargin, and forms numbered names with num. A helper makes its own canvas, paints
// back to front and returns it, so the order of its calls decides what covers what. Irregular
// shapes draw on an Rng with a fixed seed plus, in most cases, the index, and the helpers share no
// state.
std::string num(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".png"; }

// A bright streak, thin at the tail: the bullet in flight (the game stretches it 5 x 0.6).
Canvas bulletStreak(int variant) {
    Canvas cv(22, 6);
    // Higher variants are shorter: the head sits at 21.5, 20.8 and 20.1 for variants 0 to 2, and
    // the yellow core's tail starts at 4, 6 and 8.
    double headX = 21.5 - variant * 0.7;
    cv.polygon({{0, 3}, {headX - 6, 0.5}, {headX, 3}, {headX - 6, 5.5}}, Rgba::hex("#ff8a1e").withAlpha(0.8));
    cv.polygon({{4.0 + variant * 2, 3}, {headX - 4, 1.5}, {headX - 0.5, 3}, {headX - 4, 4.5}}, Rgba::hex("#ffe27a"));
    cv.ellipse(headX - 3, 3, 3, 1.2, Rgba::hex("#fffbe8"));
    return cv;
}

// Spent cases by gun type, drawn 2.5 x as the game shows them at 0.4.
Canvas shell(int type) {
    Canvas cv(32, 14);
    Stroke k = ink(1.8);
    switch (type) {
        case 1:  // shotgun: red hull, brass head
            cv.roundRect(2, 2, 20, 10, 2, Rgba::hex("#b3261e"), &k);
            cv.rect(4, 4, 16, 2, Rgba::hex("#d9584f"));
            cv.roundRect(20, 1.5, 10, 11, 2, pal::brass, &k);
            break;
        case 2:  // rifle: long bottle-necked brass
            cv.polygon({{2, 4.5}, {8, 3.5}, {10, 4.5}, {29, 4.5}, {29, 9.5}, {10, 9.5}, {8, 10.5}, {2, 9.5}}, pal::brass,
                       &k);
            cv.rect(11, 5.5, 16, 1.6, Rgba::hex("#f1d27a"));
            break;
        case 3:  // piercing: heavy olive case, dark head
            cv.roundRect(2, 2, 24, 10, 2, Rgba::hex("#8a8f55"), &k);
            cv.rect(24, 2, 6, 10, pal::brassDark, &k);
            cv.rect(5, 4, 16, 2, Rgba::hex("#b6bb7a"));
            break;
        // Takes type 0 and any number without its own case, so a shell is always drawn.
        default:  // pistol: short brass case
            cv.roundRect(6, 3, 18, 8, 2, pal::brass, &k);
            cv.rect(8, 4.5, 14, 1.6, Rgba::hex("#f1d27a"));
            break;
    }
    return cv;
}

// The thrown grenade, drawn 2 x (shown at 0.5).
Canvas grenade() {
    Canvas cv(44, 52);
    Stroke k = ink(2.5);
    cv.rect(17, 4, 10, 9, pal::metal, &k);
    // The same path is stroked twice, 5 wide in ink and then 2.5 wide in metal, which leaves 1.25
    // of dark edge on both sides. The ink stroke has to come first.
    cv.line({{27, 7}, {35, 6}, {37, 24}}, pal::ink, 5);  // lever
    cv.line({{27, 7}, {35, 6}, {37, 24}}, pal::metalLight, 2.5);
    // The fill has alpha 0, so only the stroke shows and the ring stays open in the middle.
    cv.circle(13, 8, 5, Rgba{0, 0, 0, 0}, &k);          // pin ring
    cv.ellipse(22, 32, 16, 17, Rgba::hex("#55603a"), &k);
    for (int i = 0; i < 3; ++i) cv.line({{9, 25.0 + i * 7}, {35, 25.0 + i * 7}}, Rgba::hex("#3a4226"), 2);
    cv.line({{22, 16}, {22, 48}}, Rgba::hex("#3a4226"), 2);
    cv.ellipse(15, 26, 3.5, 6, Rgba::hex("#8a9860"));
    return cv;
}

// gunId counts from 0 here, although the file names of the icons count from 1.
Canvas gunIcon(int gunId) {
    Canvas cv(80, 40);
    drawGun(cv, gunId, 1, 1, 78, 38, 1.7);
    return cv;
}

Canvas magazine(int gunId) {
    Canvas cv(20, 30);
    drawMagazine(cv, gunId, 1, 1, 18, 28);
    return cv;
}

// Centres the art on a larger canvas and leaves the drawing itself unscaled. A 60 x 50 ammo box
// lands at (10, 10) on the default 80 x 70, a 54 x 50 food picture at (13, 10). The halves are
// integer divisions, so an odd difference puts the spare pixel on the right or at the bottom.
Canvas withMargin(Canvas&& art, int w = 80, int h = 70) {
    Canvas cv(w, h);
    cv.blit(art, (w - art.width()) / 2, (h - art.height()) / 2);
    return cv;
}

// Pickups sit on the street and blink: bold shapes with a thick outline, saturated.
Canvas ammoBox(int v) {
    Canvas cv(60, 50);
    Stroke k = ink(2.6);
    // Grows with the variant, from 36 x 22 at v 0 to 53.5 x 34.5 at v 5.
    double w = 36 + v * 3.5, h = 22 + v * 2.5;
    // The bottom edge stays at 47, so bigger boxes grow upward. At v 5 the box starts at 12.5 and
    // its rounds at 3.5, which leaves little room above them; a larger variant would need a taller
    // canvas.
    double x = (60 - w) / 2, y = 47 - h;
    cv.rect(x, y, w, h, Rgba::hex("#5d6e36"), &k);
    cv.rect(x, y, w, 7, Rgba::hex("#7b9148"), &k);
    cv.rect(x + 4, y + 11, w - 8, h - 15, Rgba::hex("#4b5a2b"));
    // rounds peeking out of the top
    int rounds = 3 + v;
    for (int i = 0; i < rounds && i < 8; ++i) {
        double rx = x + 5 + i * (w - 10) / std::max(1, rounds - 1) - 2.5;
        if (rx + 5 > x + w - 3) break;
        // A round is 11 high and starts 9 above the box, so its foot overlaps the lid by 2 and no
        // gap shows between them.
        cv.roundRect(rx, y - 9, 5, 11, 2, pal::brass, &k);
    }
    // y + h is 47 for all variants, so the word keeps its height at 43 while its size grows from 8
    // to 10.
    text(cv, "AMMO", 30, y + h - 4, 8 + v * 0.4, pal::gold, pal::ink, 0);
    return cv;
}

Canvas coins(int v) {
    Canvas cv(56, 50);
    Stroke k = ink(2.2);
    int count = 1 + v;  // bigger drops show more coins
    // Seeding by variant gives each size of drop its own scatter, independent of what was drawn
    // before it.
    Rng rng(300 + v);
    for (int i = 0; i < count; ++i) {
        // Coins fill columns 11 apart, four to a row, with up to 2 of sideways jitter. The next
        // row lies 9 higher and odd coins 3 higher: coin 5 goes to column 1 of row 1, at x 23 give
        // or take 2 and y 40 - 9 - 3 = 28.
        double cx = count == 1 ? 28 : 12 + (i % 4) * 11 + rng.range(-2, 2);
        double cy = 40 - (i / 4) * 9 - (i % 2) * 3;
        cv.ellipse(cx, cy, 11, 8, Rgba::hex("#c99a16"), &k);
        // The gold face lies 2 above a darker ellipse of the same size, and the strip left showing
        // below reads as the coin's thickness.
        cv.ellipse(cx, cy - 2, 11, 8, pal::gold, &k);
        ring(cv, cx, cy - 2, 6, 4.2, Rgba::hex("#b8860b"), 1.6);
        cv.ellipse(cx - 4, cy - 5, 3, 1.6, Rgba::hex("#fff3b0"));
    }
    if (count == 1) {  // a single big coin stands up
        // The loop has already drawn one flat coin by now; it must be wiped or it would show
        // behind the standing one.
        cv.clear();
        cv.circle(28, 26, 18, Rgba::hex("#c99a16"), &k);
        cv.circle(26, 25, 17, pal::gold, &k);
        ring(cv, 26, 25, 11, 11, Rgba::hex("#b8860b"), 2);
        text(cv, "$", 26, 32, 17, Rgba::hex("#b8860b"), pal::ink, 0);
        cv.ellipse(19, 16, 5, 3, Rgba::hex("#fff3b0"));
    }
    return cv;
}

Canvas medkit(int v) {
    Canvas cv(56, 50);
    Stroke k = ink(2.6);
    // From 34 x 26 at v 0 to 49 x 36 at v 5, again with the bottom held at 47.
    double w = 34 + v * 3, h = 26 + v * 2;
    double x = (56 - w) / 2, y = 47 - h;
    // Drawn before the case, which then hides the lowest 3 of the handle's 9 and makes it look
    // attached.
    cv.roundRect(x + w / 2 - 8, y - 6, 16, 9, 3, Rgba{0, 0, 0, 0}, &k);  // handle
    cv.roundRect(x, y, w, h, 5, Rgba::hex("#eeeae0"), &k);
    cv.rect(x + 2, y + h - 6, w - 4, 4, Rgba::hex("#c9c3b4"));
    // Half the length of the cross's arms, tied to the height so the cross grows with the case. At
    // v 0, h is 26 and c is 9.36, giving arms 18.7 long and 6.2 thick.
    double c = h * 0.36;
    cv.rect(x + w / 2 - c * 0.33, y + h / 2 - c, c * 0.66, 2 * c, Rgba::hex("#d6202a"));
    cv.rect(x + w / 2 - c, y + h / 2 - c * 0.33, 2 * c, c * 0.66, Rgba::hex("#d6202a"));
    return cv;
}

// Food, by food number + 1: a tin of meat, bread, water, a chocolate bar (best to least filling).
Canvas food(int icon) {
    Canvas cv(54, 50);
    Stroke k = ink(2.5);
    switch (icon) {
        case 1:  // tinned meat
            cv.rect(9, 16, 36, 30, Rgba::hex("#b4322a"), &k);
            cv.ellipse(27, 16, 18, 5, pal::metalLight, &k);
            cv.rect(12, 24, 30, 13, Rgba::hex("#f2e3b3"));
            text(cv, "MEAT", 27, 34, 9, Rgba::hex("#7a1a14"), pal::ink, 0);
            cv.line({{9, 44}, {45, 44}}, Rgba::hex("#7a1f18"), 2);
            break;
        case 2:  // loaf of bread
            cv.blob({{6, 38}, {10, 22}, {27, 13}, {44, 20}, {49, 36}, {44, 44}, {10, 44}}, Rgba::hex("#c98a3d"), &k);
            for (int i = 0; i < 3; ++i) cv.line({{16.0 + i * 10, 22}, {21.0 + i * 10, 30}}, Rgba::hex("#f0c27a"), 3);
            break;
        case 3:  // bottle of water
            cv.roundRect(19, 4, 16, 8, 2, Rgba::hex("#2f6fb1"), &k);
            cv.roundRect(14, 12, 26, 36, 8, Rgba::hex("#8fc9ec"), &k);
            cv.rect(14, 24, 26, 12, Rgba::hex("#2f6fb1"));
            cv.rect(18, 15, 5, 28, Rgba::hex("#d7f0ff").withAlpha(0.8));
            break;
        default:  // chocolate bar
            cv.roundRect(6, 18, 42, 22, 3, Rgba::hex("#5a3320"), &k);
            // The wrapper covers the bar from x 26 to its end at 48; the grooves at 12 and 19 lie
            // on the bare chocolate to its left.
            cv.rect(26, 18, 22, 22, Rgba::hex("#d8a824"), &k);
            text(cv, "CHOC", 37, 33, 7, Rgba::hex("#5a3320"), pal::ink, 0);
            cv.line({{12, 22}, {12, 36}}, Rgba::hex("#7b4a30"), 2);
            cv.line({{19, 22}, {19, 36}}, Rgba::hex("#7b4a30"), 2);
            break;
    }
    return cv;
}

// The joystick disc: 140 px, so half its width is the stick's reach; an arrow ring that turns
// with the thumb (0 = up).
Canvas joystickDisc() {
    Canvas cv(140, 140);
    Stroke k = ink(3);
    cv.circle(70, 70, 67, Rgba::hex("#1c1d20").withAlpha(0.55), &k);
    ring(cv, 70, 70, 55, 55, Rgba::hex("#8d9296").withAlpha(0.7), 2);
    cv.circle(70, 70, 26, Rgba::hex("#2a2c30").withAlpha(0.6));
    for (int i = 0; i < 4; ++i) {
        // Canvas y grows downward, so the quarter turn taken off makes arrow 0 point up; the
        // others follow clockwise.
        double a = i * M_PI / 2 - M_PI / 2;
        double ca = std::cos(a), sa = std::sin(a);
        // Turns a point given as distance outward and sideways into canvas coordinates around the
        // centre (70, 70). For arrow 0, ca is 0 and sa is -1, so P(62, 0) is the tip at (70, 8)
        // and P(48, -10) is the corner (60, 22).
        auto P = [&](double along, double side) { return Pt{70 + ca * along - sa * side, 70 + sa * along + ca * side}; };
        // One arrow has to differ: with four equal ones the ring would look the same after each
        // quarter turn and its direction could not be read.
        Rgba c = i == 0 ? pal::accent : Rgba::hex("#c7cbce").withAlpha(0.8);
        cv.polygon({P(62, 0), P(48, -10), P(48, 10)}, c, &k);
    }
    return cv;
}

Canvas joystickKnob() {
    Canvas cv(60, 60);
    Stroke k = ink(3);
    // The dark rim is centred 1 lower than the lighter discs, so its lower edge looks thicker.
    // With half the stroke it reaches 59.5 of the 60 pixels.
    cv.circle(30, 31, 27, Rgba::hex("#3a3d42"), &k);
    cv.circle(30, 30, 21, Rgba::hex("#5c6167"));
    cv.circle(30, 30, 13, Rgba::hex("#787e84"));
    cv.ellipse(22, 21, 8, 5, Rgba::hex("#a7adb2").withAlpha(0.8));
    return cv;
}

// Speech bubble 220 x 100, tail at the bottom middle (the game anchors it at (0.5, 0.1)).
Canvas speechBubble() {
    Canvas cv(220, 100);
    Stroke k = ink(3);
    cv.shape(
        [](cairo_t* c) {
            double x = 4, y = 4, w = 212, h = 78, r = 18;
            // cairo_arc draws a line from the current point to the start of its arc. Starting a
            // new sub-path drops any earlier point, and the same rule then supplies the straight
            // sides between the corners.
            cairo_new_sub_path(c);
            cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
            // The outline runs clockwise, so the bottom edge is travelled right to left and the
            // tail's points must come in falling x: 124, 110, 98.
            cairo_line_to(c, 124, y + h);
            cairo_line_to(c, 110, 96);  // the tail's tip, 10 % up from the bottom edge
            cairo_line_to(c, 98, y + h);
            cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(c);
        },
        Rgba::hex("#f4efe2"), &k);
    cv.roundRect(12, 10, 196, 10, 5, Rgba::hex("#ffffff").withAlpha(0.7));
    return cv;
}

// The fill is only 18 % opaque, so what lies beneath stays visible. At 100 x 60 it is 10 larger on
// all sides than gunIcon and emptySlot.
Canvas slotHighlight() {
    Canvas cv(100, 60);
    Stroke k{pal::accent, 4};
    cv.roundRect(4, 4, 92, 52, 10, pal::accent.withAlpha(0.18), &k);
    for (double x : {8.0, 92.0})
        for (double y : {8.0, 52.0}) cv.circle(x, y, 4, Rgba::hex("#ffd089"));
    return cv;
}

// Has the same 80 x 40 size as gunIcon, with a faint frame and a plus sign in the middle.
Canvas emptySlot() {
    Canvas cv(80, 40);
    Stroke k{Rgba::hex("#8d9296").withAlpha(0.6), 2.5};
    cv.roundRect(4, 4, 72, 32, 6, Rgba::hex("#000000").withAlpha(0.2), &k);
    cv.line({{34, 20}, {46, 20}}, Rgba::hex("#8d9296").withAlpha(0.7), 3);
    cv.line({{40, 14}, {40, 26}}, Rgba::hex("#8d9296").withAlpha(0.7), 3);
    return cv;
}

Canvas equippedMark() {
    Canvas cv(48, 48);
    Stroke k = ink(3);
    cv.circle(24, 24, 20, Rgba::hex("#3c9a3a"), &k);
    // Tick in two passes, 8 wide in ink and 4.5 in light colour, leaving an edge of 1.75 on both
    // sides.
    cv.line({{14, 24}, {21, 32}, {35, 16}}, pal::ink, 8);
    cv.line({{14, 24}, {21, 32}, {35, 16}}, Rgba::hex("#f4fbe8"), 4.5);
    return cv;
}

Canvas diamond() {
    Canvas cv(64, 64);
    Stroke k = ink(3);
    cv.polygon({{14, 22}, {24, 10}, {40, 10}, {50, 22}, {32, 54}}, Rgba::hex("#37b7e6"), &k);
    // The facets go over the outlined base from large to small: the dark lower body, a lighter
    // wedge inside it, then the bright top.
    cv.polygon({{14, 22}, {50, 22}, {32, 54}}, Rgba::hex("#1f86c4"));
    cv.polygon({{24, 22}, {32, 54}, {40, 22}}, Rgba::hex("#2ea0d8"));
    cv.polygon({{24, 10}, {32, 22}, {40, 10}}, Rgba::hex("#a7ecff"));
    cv.polygon({{14, 22}, {24, 10}, {50, 22}, {40, 10}, {32, 54}}, Rgba{0, 0, 0, 0}, &k);
    return cv;
}

Canvas coinStack() {
    Canvas cv(64, 64);
    Stroke k = ink(2.5);
    // Builds the stack from the bottom up, at y 50, 42, 34 and 26, so a higher coin covers the
    // back of the one below it.
    for (int i = 0; i < 4; ++i) {
        double y = 50 - i * 8;
        cv.ellipse(26, y + 3, 16, 7, Rgba::hex("#c99a16"), &k);
        cv.ellipse(26, y, 16, 7, pal::gold, &k);
    }
    // Comes after the stack so that the upright coin stands in front of it.
    cv.circle(44, 38, 14, Rgba::hex("#c99a16"), &k);
    cv.circle(43, 37, 13, pal::gold, &k);
    text(cv, "$", 43, 43, 15, Rgba::hex("#a87a0b"), pal::ink, 0);
    return cv;
}

// The spitter's blob in flight, five wobbles (the game scales it 0.3 up to 0.7).
Canvas poisonBlob(int f) {
    Canvas cv(64, 64);
    Rng rng(500 + f);
    Stroke k{pal::poisonDark, 3};
    // Makes the blob wobble between frames. The inverse goes to lumpy as its last number: 1 for
    // frame 0, about 0.90 for frame 1 and 1.12 for frame 4.
    double sq = 1.0 + 0.12 * std::sin(f * 1.3);
    cv.blob(lumpy(rng, 32, 32, 22, 8, 0.14, 1.0 / sq), pal::poison, &k);
    cv.blob(lumpy(rng, 28, 27, 10, 6, 0.2), pal::poisonLight);
    cv.circle(22, 22, 4, Rgba::hex("#f2ffd0"));
    for (int i = 0; i < 3; ++i) {
        // These droplets use the same generator as the two outlines above, so an extra random draw
        // placed earlier would move them as well.
        double a = rng.range(0, 2 * M_PI);
        cv.circle(32 + std::cos(a) * 27, 32 + std::sin(a) * 27, rng.range(2, 4), pal::poison, &k);
    }
    return cv;
}

// The puddle a blob leaves, seen from the side: a flat pool that bubbles.
Canvas poisonPuddle(int f) {
    Canvas cv(110, 34);
    Rng rng(520);  // same pool, bubbles move per frame
    Stroke k{pal::poisonDark, 2.5};
    cv.blob(lumpy(rng, 55, 20, 48, 12, 0.12, 0.25), pal::poison.shade(-0.15), &k);
    cv.blob(lumpy(rng, 50, 18, 30, 9, 0.15, 0.22), pal::poison);
    // A second generator, seeded by frame, moves the bubbles without disturbing the pool's fixed
    // sequence.
    Rng bub(530 + f);
    for (int i = 0; i < 4; ++i) {
        // The sine factor runs from 0.2 to 1, so bubbles swell and shrink but the radius never
        // falls to 0. The position is drawn before the radius; swapping the two would change all
        // the frames.
        double bx = bub.range(22, 88), r = bub.range(2.5, 6) * (0.6 + 0.4 * std::sin(f + i));
        // Raising the centre by 0.6 of the radius lets bigger bubbles stand further out of the
        // pool: with r 5 the centre is at 13, the top at 8 and the bottom at 18.
        cv.circle(bx, 16 - r * 0.6, r, pal::poisonLight, &k);
    }
    return cv;
}

Canvas knife() {
    Canvas cv(58, 20);
    Stroke k = ink(2.2);
    cv.polygon({{22, 5}, {50, 5}, {57, 10}, {50, 14}, {22, 14}}, pal::metalLight, &k);
    cv.line({{24, 7.5}, {50, 7.5}}, Rgba::hex("#e8edef"), 2);
    cv.rect(17, 2, 5, 16, pal::metalDark, &k);
    // The handle runs to x 18, 1 past the start of the guard, and is painted last to close the
    // joint.
    cv.roundRect(2, 6, 16, 8, 3, Rgba::hex("#3b2a1e"), &k);
    cv.line({{40, 12}, {49, 12}}, Rgba::hex("#8a1212"), 2);  // blood on the edge
    return cv;
}

// Chunks of a trash can: 0 the dented body, 1 the lid.
Canvas trashPiece(int i) {
    Stroke k = ink(2.5);
    // The pieces differ in size, so each branch makes its own canvas. Any index other than 1 gives
    // the body.
    if (i == 1) {
        Canvas cv(60, 24);
        cv.ellipse(30, 14, 27, 7, Rgba::hex("#6f7c6c"), &k);
        cv.roundRect(22, 3, 16, 7, 3, Rgba::hex("#56624f"), &k);
        return cv;
    }
    Canvas cv(52, 56);
    cv.polygon({{6, 6}, {46, 4}, {42, 52}, {28, 46}, {10, 52}}, Rgba::hex("#6f7c6c"), &k);
    // Ribs at x 14, 23, 32 and 41, leaning 1 to the left at the foot.
    for (int x = 14; x < 44; x += 9) cv.line({{double(x), 10}, {double(x) - 1, 44}}, Rgba::hex("#56624f"), 2.5);
    cv.polygon({{28, 46}, {34, 36}, {40, 48}}, Rgba::hex("#3f473c"));
    return cv;
}

Canvas plank(int i) {
    Rng rng(700 + i);
    double len = 30 + i * 8;
    // The canvas follows the length: planks 1 to 3 are 38, 46 and 54 long on canvases 46, 54 and
    // 62 wide. The extra 8 holds the tip at len + 4 and its outline.
    Canvas cv(int(len) + 8, 18);
    Stroke k = ink(2.2);
    std::vector<Pt> p{{3, 5}, {len * 0.6, 3}, {len + 4, 6}, {len + 1, 12}, {len * 0.7, 11}, {len * 0.5, 15}, {3, 13}};
    cv.polygon(p, i == 2 ? Rgba::hex("#b8862c") : pal::wood, &k);
    cv.line({{6, 8}, {len - 2, 8.5}}, pal::woodDark, 1.5);
    if (i == 2) cv.rect(len * 0.3, 4, len * 0.3, 9, Rgba::hex("#e6e0cf"));  // a painted stripe of the barrier
    return cv;
}

Canvas stoneChunk(int i) {
    Rng rng(720 + i);
    int s = 26 + i * 6;
    Canvas cv(s, s);
    Stroke k = ink(2.2);
    std::vector<Pt> p;
    // Stones 1 to 3 get 7, 8 and 9 corners. The shading below reads p[2] and p[3], so n must not
    // drop under 4.
    int n = 6 + i;
    for (int j = 0; j < n; ++j) {
        double a = 2 * M_PI * j / n;
        // Corners stand at equal angles and only their distance varies, which keeps the outline
        // from crossing itself. For stone 1, s is 32 and the distance lies between 9.4 and 13.4,
        // inside the half width of 16.
        double r = s * 0.42 * rng.range(0.7, 1.0);
        p.push_back({s / 2.0 + std::cos(a) * r, s / 2.0 + std::sin(a) * r});
    }
    cv.polygon(p, Rgba::hex("#9a958b"), &k);
    // The last and first corners meet on the right, just above the middle, and take the light
    // tone; corners 2 and 3 lie on the lower side and take the dark one.
    cv.polygon({p[n - 1], p[0], {s * 0.45, s * 0.45}}, Rgba::hex("#bdb8ad"));
    cv.polygon({p[2], p[3], {s * 0.52, s * 0.52}}, Rgba::hex("#6d6961"));
    return cv;
}

// The car's twisted metal: a door panel, a wheel rim, a bent strip.
Canvas carDebris(int i) {
    Stroke k = ink(2.2);
    if (i == 2) {
        Canvas cv(30, 30);
        cv.circle(15, 15, 12, Rgba::hex("#2a2a2a"), &k);
        cv.circle(15, 15, 6, pal::metal, &k);
        return cv;
    }
    if (i == 3) {
        Canvas cv(40, 16);
        cv.polygon({{2, 8}, {14, 3}, {26, 9}, {38, 4}, {37, 10}, {26, 14}, {14, 9}, {3, 13}}, Rgba::hex("#7a3b2a"), &k);
        return cv;
    }
    // Index 1, and any other number not handled above, ends here with the door panel.
    Canvas cv(34, 28);
    cv.polygon({{3, 6}, {30, 3}, {31, 20}, {18, 25}, {4, 22}}, Rgba::hex("#6b4a3a"), &k);
    cv.polygon({{8, 8}, {24, 7}, {22, 14}, {9, 15}}, Rgba::hex("#2b3640"));  // glass gone dark
    cv.line({{4, 18}, {28, 17}}, pal::rust, 2);
    return cv;
}

// Oil drum chunks: the burst drum, a lid, hoops and a torn sheet.
Canvas drumPiece(int i) {
    Stroke k = ink(2.4);
    Rgba red = Rgba::hex("#a23524"), redDark = Rgba::hex("#6e2418");
    switch (i) {
        case 0: {
            Canvas cv(50, 58);
            cv.polygon({{6, 8}, {20, 14}, {30, 4}, {44, 10}, {44, 54}, {6, 54}}, red, &k);
            cv.rect(6, 24, 38, 5, redDark);
            cv.rect(6, 42, 38, 5, redDark);
            // Shares two corners with the torn rim, so the dark inside of the drum shows exactly
            // at the tear.
            cv.polygon({{20, 14}, {30, 4}, {26, 22}}, Rgba::hex("#2a1a14"));
            return cv;
        }
        case 1: {
            Canvas cv(54, 22);
            cv.ellipse(27, 11, 24, 8, Rgba::hex("#8a2c1e"), &k);
            cv.ellipse(33, 9, 4, 2, pal::metalDark, &k);
            return cv;
        }
        case 2: {
            Canvas cv(46, 46);
            // Ink 8 wide under colour 4 wide leaves an edge of 2 inside and outside. The outer
            // edge reaches 19 + 4 = 23, just half the canvas.
            ring(cv, 23, 23, 19, 19, pal::ink, 8);
            ring(cv, 23, 23, 19, 19, redDark, 4);
            return cv;
        }
        case 3: {
            Canvas cv(40, 30);
            cv.polygon({{3, 5}, {34, 3}, {37, 26}, {18, 20}, {5, 27}}, red, &k);
            cv.line({{4, 14}, {35, 13}}, redDark, 4);
            return cv;
        }
        // Serves index 4 and, as the default, makes sure that a canvas is returned for any number.
        default: {
            Canvas cv(32, 26);
            cv.polygon({{3, 4}, {28, 6}, {26, 22}, {6, 20}}, Rgba::hex("#c9a23a"), &k);  // the hazard label
            cv.polygon({{15, 7}, {22, 19}, {8, 19}}, pal::ink);
            return cv;
        }
    }
}

}  // namespace

// Only appends. FrameList does not look for duplicates, so a second call on the same list would
// enter all these names twice.
void addItemFrames(FrameList& out) {
    out.add("zidan.png", bulletStreak(0));
    // The prefix already holds the zero, so i = 1 gives "zd_01.png". It is the same picture as
    // zidan.png, since both use variant 0.
    for (int i = 1; i <= 3; ++i) out.add(num("zd_0", i), bulletStreak(i - 1));
    for (int t = 0; t < 4; ++t) out.add(num("danke_", t), shell(t));
    for (int g = 0; g < kGunCount; ++g) out.add(num("danjia_", g), magazine(g));
    // Icons are numbered from 1 and magazines from 0: dj_gun_1.png and danjia_0.png both belong to
    // gun 0. Changing one loop's start without its argument would pair names with the wrong guns.
    for (int g = 1; g <= kGunCount; ++g) out.add(num("dj_gun_", g), gunIcon(g - 1));
    out.add("dj_lei_2.png", grenade());
    // A pickup is taken when the soldier's feet fall inside its frame, so the frames carry a clear
    // margin around the art: about 80 x 70 to step on, whatever the picture's size.
    for (int v = 0; v < kPickupVariants; ++v) {
        out.add(num("dj_zd_", v), withMargin(ammoBox(v)));
        out.add(num("dj_money_", v), withMargin(coins(v)));
        out.add(num("dj_hp_", v), withMargin(medkit(v)));
    }
    // The frame number is passed straight to food, so hug_4.png comes from its default case.
    for (int f = 1; f <= kFoodKinds; ++f) out.add(num("hug_", f), withMargin(food(f)));
    out.add("t_d.png", joystickDisc());
    out.add("t_u_0.png", joystickKnob());
    out.add("sp_talk.png", speechBubble());
    out.add("ts_gunui.png", slotHighlight());
    out.add("kong.png", emptySlot());
    // Nothing is drawn on this one: a 2 x 2 blank under a name of its own.
    out.add("im_null.png", Canvas(2, 2));
    out.add("gun_zb.png", equippedMark());
    out.add("ever_god.png", diamond());
    out.add("ever_money.png", coinStack());
    for (int f = 0; f < 5; ++f) out.add(num("npc_du_", f), poisonBlob(f));
    for (int f = 0; f < 5; ++f) out.add(num("dushui_", f), poisonPuddle(f));
    out.add("npc_dao.png", knife());
    for (int i = 0; i < 2; ++i) out.add(num("lajitong_", i), trashPiece(i));
    for (int i = 1; i <= 3; ++i) {
        // These families count from 1, and the first two names have no underscore: "wood1.png" and
        // "stone1.png", but "suipian_1.png".
        out.add(num("wood", i), plank(i));
        out.add(num("stone", i), stoneChunk(i));
        out.add(num("suipian_", i), carDebris(i));
    }
    for (int i = 0; i < 5; ++i) out.add(num("npc_tong_", i), drumPiece(i));
}

}  // namespace artgen
