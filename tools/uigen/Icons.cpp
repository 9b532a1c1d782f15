// Icons drawn on a 48 × 48 grid: a bold shape with a dark outline, one flat colour each, so every
// one reads at 48 px on a dark panel.
#include "Pictures.h"

#include <cmath>
#include <utility>

namespace uigen {

namespace {
// Cairo centres a stroke on its path, so half of this, 1.5 units, falls outside the shape: the
// coin's radius of 19 reaches 20.5 from the centre.
constexpr double kStroke = 3;

// Works on the path built just before the call, so each shape's path must be complete by then.
void outlined(Painter& p, const Rgba& fill) { p.fillStroke(fill, kOutline, kStroke); }
} // namespace

void drawIconCoin(Painter& p) {
    p.circle(24, 24, 19);
    outlined(p, kGold);
    p.circle(24, 24, 13);
    p.color({0.78, 0.55, 0.08});
    cairo_set_line_width(p.cr(), 2.5);
    cairo_stroke(p.cr());
    p.line(24, 16, 24, 32, 4, {0.78, 0.55, 0.08});
}

void drawIconDiamond(Painter& p) {
    p.polygon({{12, 17}, {18, 8}, {30, 8}, {36, 17}, {24, 40}});
    outlined(p, kBlue);
    p.line(12, 17, 36, 17, 2, {1, 1, 1, 0.6});
    p.line(20, 17, 24, 38, 2, {1, 1, 1, 0.35});
}

// The outline starts and ends at the bottom tip and passes through the notch at (24, 15). The
// right half mirrors the left about x = 24 (10 becomes 38, 6 becomes 42), so a change to one side
// needs its mirror on the other.
void drawIconHeart(Painter& p) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 24, 40);
    cairo_curve_to(cr, 6, 28, 4, 18, 10, 12);
    cairo_curve_to(cr, 16, 6, 22, 9, 24, 15);
    cairo_curve_to(cr, 26, 9, 32, 6, 38, 12);
    cairo_curve_to(cr, 44, 18, 42, 28, 24, 40);
    cairo_close_path(cr);
    outlined(p, kRed);
}

// A drumstick: the hunger read-out and the food buttons.
void drawIconFood(Painter& p) {
    cairo_t* cr = p.cr();
    // An open line gets its outline from two passes, a wide dark one and then a narrower light
    // one: (7 - 3.5) / 2 leaves a border of 1.75 on each side.
    p.line(16, 32, 9, 39, 7, kOutline);
    p.line(16, 32, 9, 39, 3.5, kInk);
    p.circle(8, 40, 4);
    outlined(p, kInk);
    cairo_save(cr);
    cairo_translate(cr, 27, 21);
    cairo_rotate(cr, -M_PI / 4);
    cairo_scale(cr, 1.0, 0.75);
    p.circle(0, 0, 14);
    // Restoring drops the tilt and the squash but keeps the path, which cairo does not hold in the
    // saved state. The ellipse, 14 by 10.5, is therefore stroked with an even line; stroked before
    // the restore, its outline would be thinner along the flattened sides.
    cairo_restore(cr);
    outlined(p, {0.76, 0.42, 0.18});
}

// Both dark bars go down before either light one. Finishing one bar at a time would let the second
// bar's outline cut across the first where they cross.
void drawIconClose(Painter& p) {
    p.line(13, 13, 35, 35, 10, kOutline);
    p.line(35, 13, 13, 35, 10, kOutline);
    p.line(13, 13, 35, 35, 5, kInk);
    p.line(35, 13, 13, 35, 5, kInk);
}

void drawIconBack(Painter& p) {
    p.polygon({{8, 24}, {24, 9}, {24, 18}, {40, 18}, {40, 30}, {24, 30}, {24, 39}});
    outlined(p, kInk);
}

void drawIconPause(Painter& p) {
    p.roundedRect(13, 10, 8, 28, 2);
    outlined(p, kInk);
    p.roundedRect(27, 10, 8, 28, 2);
    outlined(p, kInk);
}

void drawIconPlay(Painter& p) {
    p.polygon({{15, 9}, {38, 24}, {15, 39}});
    outlined(p, kInk);
}

void drawIconMusic(Painter& p) {
    cairo_t* cr = p.cr();
    p.circle(15, 35, 6);
    outlined(p, kInk);
    p.circle(33, 31, 6);
    outlined(p, kInk);
    cairo_move_to(cr, 19, 35);
    cairo_line_to(cr, 19, 12);
    cairo_line_to(cr, 37, 8);
    cairo_line_to(cr, 37, 31);
    p.color(kOutline);
    cairo_set_line_width(cr, 6);
    // Keeps the path, so the narrower light pass runs along the very same line; a plain stroke
    // would clear it.
    cairo_stroke_preserve(cr);
    p.color(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A loudspeaker with two sound waves: the sound effects' switch.
void drawIconSound(Painter& p) {
    cairo_t* cr = p.cr();
    p.polygon({{7, 18}, {15, 18}, {26, 9}, {26, 39}, {15, 30}, {7, 30}});
    outlined(p, kInk);
    for (double r : {8.0, 15.0}) {
        // cairo_arc draws a straight line from the current point if there is one, so each wave
        // starts on an empty path.
        cairo_new_path(cr);
        cairo_arc(cr, 26, 24, r, -M_PI / 4, M_PI / 4);
        p.color(kOutline);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        p.color(kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Four corners pushed out to the edges: the window filling the screen.
void drawIconFullScreen(Painter& p) {
    const double corners[4][2] = {{8, 8}, {40, 8}, {40, 40}, {8, 40}};
    for (const auto& c : corners) {
        // The signs turn both arms of a corner toward the middle: for (40, 8) dx is -1 and dy is
        // 1, so the arms end at (28, 8) and (40, 20).
        double dx = c[0] < 24 ? 1 : -1, dy = c[1] < 24 ? 1 : -1;
        for (auto [width, colour] : {std::pair{8.0, kOutline}, std::pair{4.0, kInk}}) {
            p.line(c[0], c[1], c[0] + 12 * dx, c[1], width, colour);
            p.line(c[0], c[1], c[0], c[1] + 12 * dy, width, colour);
        }
    }
    p.roundedRect(17, 17, 14, 14, 2);
    outlined(p, kAccent);
}

// Laid over the music button when music is off.
void drawIconSlash(Painter& p) {
    // The ring is stroked and not filled, so the icon underneath stays visible. Its dark edge
    // reaches 20 + 3.5 = 23.5 from the centre, just inside the grid's 24.
    p.circle(24, 24, 20);
    p.color(kOutline);
    cairo_set_line_width(p.cr(), 7);
    cairo_stroke_preserve(p.cr());
    p.color(kRed);
    cairo_set_line_width(p.cr(), 4);
    cairo_stroke(p.cr());
    p.line(10, 38, 38, 10, 7, kOutline);
    p.line(10, 38, 38, 10, 4, kRed);
}

void drawIconJoystick(Painter& p) {
    p.circle(24, 28, 15);
    outlined(p, kGreyDark);
    p.circle(24, 22, 8);
    outlined(p, kAccent);
}

// The floating-joystick look: the knob follows the thumb, drawn with motion arcs.
void drawIconJoystickFloat(Painter& p) {
    cairo_t* cr = p.cr();
    p.circle(24, 24, 18);
    p.color(kInk);
    cairo_set_line_width(cr, 2);
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays set on the context; without this reset the knob's outline, and later
    // strokes on the same canvas, would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    p.circle(30, 19, 9);
    outlined(p, kAccent);
}

void drawIconMap(Painter& p) {
    // The top and bottom edges zigzag together, 4 units up or down at each fold, so the sheet is
    // 28 high at both ends and at the folds, x = 17 and x = 31. The fold lines below must keep to
    // those corners.
    p.polygon({{6, 12}, {17, 8}, {31, 12}, {42, 8}, {42, 36}, {31, 40}, {17, 36}, {6, 40}});
    outlined(p, {0.84, 0.78, 0.6});
    p.line(17, 8, 17, 36, 2, {0, 0, 0, 0.4});
    p.line(31, 12, 31, 40, 2, {0, 0, 0, 0.4});
    p.line(20, 28, 28, 20, 3, kRed);
    p.line(20, 20, 28, 28, 3, kRed);
}

void drawIconGift(Painter& p) {
    p.roundedRect(8, 20, 32, 20, 2);
    outlined(p, kRed);
    p.roundedRect(6, 14, 36, 8, 2);
    outlined(p, kRed);
    p.line(24, 14, 24, 40, 5, kGold);
    cairo_t* cr = p.cr();
    // Each loop of the bow leaves the knot at (24, 14) and returns to it. The second move starts a
    // separate subpath, so one stroke draws both.
    cairo_move_to(cr, 24, 14);
    cairo_curve_to(cr, 14, 2, 10, 12, 24, 14);
    cairo_move_to(cr, 24, 14);
    cairo_curve_to(cr, 34, 2, 38, 12, 24, 14);
    p.color(kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawIconBag(Painter& p) {
    cairo_t* cr = p.cr();
    // The handle is drawn first and ends at y = 14, so that the bag's body, which starts at y =
    // 13, covers its open ends.
    cairo_move_to(cr, 17, 14);
    cairo_curve_to(cr, 17, 4, 31, 4, 31, 14);
    p.color(kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    p.color({0.6, 0.45, 0.28});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    p.roundedRect(8, 13, 32, 28, 7);
    outlined(p, {0.6, 0.45, 0.28});
    p.roundedRect(15, 24, 18, 10, 3);
    outlined(p, {0.45, 0.33, 0.2});
}

void drawIconGun(Painter& p) {
    p.polygon({{4, 16}, {44, 16}, {44, 23}, {22, 23}, {19, 38}, {10, 38}, {12, 23}, {4, 23}});
    outlined(p, kInk);
    p.line(22, 23, 26, 29, 3, kOutline);
}

// A supply crate: the supply pack and the supply shop.
void drawIconCrate(Painter& p) {
    p.roundedRect(7, 11, 34, 30, 3);
    outlined(p, {0.42, 0.52, 0.26});
    p.line(7, 22, 41, 22, 3, kOutline);
    p.line(24, 11, 24, 41, 3, kOutline);
    p.roundedRect(19, 27, 10, 8, 1);
    outlined(p, kInk);
}

// A screen with a play mark: watching an advertisement.
void drawIconVideo(Painter& p) {
    p.roundedRect(4, 10, 40, 28, 6);
    outlined(p, kRed);
    cairo_t* cr = p.cr();
    p.polygon({{19, 16}, {31, 24}, {19, 32}});
    p.color(kInk);
    cairo_fill(cr);
}

void drawIconGrenade(Painter& p) {
    p.circle(22, 29, 13);
    outlined(p, {0.36, 0.45, 0.24});
    p.roundedRect(17, 11, 11, 7, 1);
    outlined(p, kGreyDark);
    p.line(28, 13, 38, 8, 3, kInk);
    p.circle(36, 14, 4);
    p.color(kInk);
    cairo_set_line_width(p.cr(), 2.5);
    cairo_stroke(p.cr());
    p.line(13, 29, 31, 29, 2, {0, 0, 0, 0.45});
}

void drawIconAmmo(Painter& p) {
    for (int i = 0; i < 3; ++i) {
        // The rounds stand at x = 10, 21 and 32, each 8 wide. The gap of 3 between them is just
        // filled by the two neighbouring outlines, 1.5 from each.
        double x = 10 + i * 11;
        cairo_t* cr = p.cr();
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x, 18);
        cairo_curve_to(cr, x, 10, x + 8, 10, x + 8, 18);
        cairo_line_to(cr, x + 8, 40);
        cairo_close_path(cr);
        outlined(p, kGold);
        p.line(x, 24, x + 8, 24, 2, {0.6, 0.4, 0.05});
    }
}

void drawIconTick(Painter& p) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 9, 25);
    cairo_line_to(cr, 20, 36);
    cairo_line_to(cr, 40, 12);
    p.color(kOutline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    p.color(kGreen);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void drawIconGear(Painter& p) {
    cairo_t* cr = p.cr();
    // The teeth gather in one path with the disc below and are painted in one go. Each spans 13 to
    // 21 from the centre, so its foot sinks 2 units into the disc of radius 15 and leaves no gap.
    // Saving and restoring around each tooth keeps the rotations from adding up.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, 24, 24);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -4, -21, 8, 8);
        cairo_restore(cr);
    }
    p.circle(24, 24, 15);
    outlined(p, kInk);
    p.circle(24, 24, 6);
    p.color(kOutline);
    cairo_fill(cr);
}

void drawIconDoor(Painter& p) {
    p.roundedRect(10, 6, 22, 36, 2);
    outlined(p, {0.55, 0.38, 0.22});
    p.circle(27, 25, 2.5);
    p.color(kGold);
    cairo_fill(p.cr());
    p.line(34, 24, 44, 24, 7, kOutline);
    p.line(34, 24, 44, 24, 3.5, kAccent);
}

// drawAppIcon also draws this under a scaled context, where coordinates and line widths grow
// together: on a 480-pixel icon one unit is 5.6 pixels. Changes here show in that icon as well.
void drawIconSkull(Painter& p) {
    p.circle(24, 20, 15);
    outlined(p, kInk);
    p.roundedRect(15, 28, 18, 12, 3);
    outlined(p, kInk);
    p.circle(18, 21, 4.5);
    p.circle(30, 21, 4.5);
    p.color(kOutline);
    cairo_fill(p.cr());
    p.line(21, 34, 21, 39, 2, kOutline);
    p.line(27, 34, 27, 39, 2, kOutline);
}

void drawIconStar(Painter& p) {
    cairo_t* cr = p.cr();
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, alternate between radius 20 and 8.5:
        // the first is (24, 5), the second about (29, 18.1). The centre sits at y = 25 because the
        // lower points reach only to about 41.2, which would leave the star looking high.
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 == 0 ? 20 : 8.5;
        double x = 24 + r * std::cos(a), y = 25 + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    outlined(p, kGold);
}

void drawIconPlus(Painter& p) {
    p.circle(24, 24, 18);
    outlined(p, kGreen);
    p.line(24, 14, 24, 34, 5, kInk);
    p.line(14, 24, 34, 24, 5, kInk);
}

// The tutorial's pointing marker: a finger whose tip is the top-left corner region (the layout
// anchors it at (0.16, 0.84) so the tip meets the point it shows).
void drawPointer(Painter& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 13, 13);
    cairo_rotate(cr, -M_PI / 4);
    // The finger is drawn pointing up with its tip at the origin, so the translation alone decides
    // where the tip lands, (13, 13), and the turn swings the shaft down to the right. The shaft's
    // far corners come to about 52.6, so the picture needs more than 48 pixels a side. Moving the
    // tip means changing the layout's anchor too.
    p.polygon({{0, 0}, {16, 26}, {6, 26}, {6, 50}, {-6, 50}, {-6, 26}, {-16, 26}});
    cairo_restore(cr);
    p.fillStroke(kAccent, kOutline, 4);
}

} // namespace uigen
