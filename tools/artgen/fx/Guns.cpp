/*
 * Paints side-on guns and their magazines from vector shapes, driven by one table of sizes,
 * colours and feature flags indexed by gun id. The three public functions clamp the id and read
 * the same row, so type, picture and magazine agree even for an id out of range. drawGun paints
 * from back to front in a fixed 300 x 150 space that a cairo transform fits to the target, and
 * later shapes hide the joints of earlier ones. drawMagazine works directly in target pixels and
 * takes just the magazine kind and body colour from the row.
 */
#include "fx/Guns.h"

#include "fx/Fx.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artfx {

namespace {

// How each gun looks. Lengths are in the 300 x 150 drawing box, muzzle at the right.
struct GunLook {
    // Also steers the drawing: 0 gives the long grip and slide grooves, 1 leaves out the
    // handguard, 3 adds a muzzle brake or, together with magazine 5, the coils.
    int type;
    Rgba body, trim;        // main metal, furniture (grip, stock, handguard)
    double barrelFrom, barrelY, barrelH;
    double bodyX0, bodyX1, bodyTop, bodyBottom;
    int stock;              // 0 none, 1 fixed, 2 skeleton, 3 wooden
    int mag;                // 0 none (in grip), 1 straight, 2 curved, 3 drum, 4 tube (pump), 5 cell
    bool scope, pump, twin, bipod;
    bool gatling = false;  // a bundle of turning barrels
};

// The position of a row is the gun id, so rows must not be reordered. Values match fields by
// order: a field inserted before the end shifts the values of existing rows.
const GunLook kLooks[kGunCount] = {
    // 0 sidearm: a compact black pistol
    {0, Rgba::hex("#3c4044"), Rgba::hex("#23262a"), 150, 50, 12, 95, 205, 42, 68, 0, 0, false, false, false, false},
    // 1 heavy pistol, brushed steel
    {0, Rgba::hex("#9aa0a4"), Rgba::hex("#4b3424"), 150, 50, 14, 85, 225, 40, 70, 0, 0, false, false, false, false},
    // 2 pump shotgun, wooden furniture
    {1, Rgba::hex("#404548"), Rgba::hex("#7b4a26"), 120, 56, 12, 70, 150, 46, 76, 3, 4, false, true, false, false},
    // 3 submachine gun
    {2, Rgba::hex("#34383b"), Rgba::hex("#1f2123"), 170, 55, 10, 80, 200, 44, 76, 2, 1, false, false, false, false},
    // 4 assault rifle, wood and steel
    {2, Rgba::hex("#3d4143"), Rgba::hex("#7a4524"), 180, 52, 10, 70, 190, 42, 74, 3, 2, false, false, false, false},
    // 5 semi-automatic combat shotgun, black, folding stock
    {1, Rgba::hex("#2f3235"), Rgba::hex("#1d1f21"), 120, 54, 12, 70, 160, 44, 76, 2, 4, false, true, false, false},
    // 6 marksman rifle that punches through
    {3, Rgba::hex("#4a5a3c"), Rgba::hex("#2c3524"), 175, 54, 8, 60, 180, 44, 72, 1, 1, true, false, false, true},
    // 7 carbine, desert tan
    {2, Rgba::hex("#9c8a66"), Rgba::hex("#3a3a36"), 185, 52, 10, 70, 190, 40, 72, 1, 1, true, false, false, false},
    // 8 hand-held gatling: six turning barrels, an ammunition box
    {2, Rgba::hex("#4a4e50"), Rgba::hex("#2a2c2e"), 150, 46, 22, 60, 160, 34, 80, 0, 6, false, false, false, false, true},
    // 9 rail gun, prototype
    {3, Rgba::hex("#5b6770"), Rgba::hex("#20262b"), 160, 48, 16, 50, 210, 34, 80, 1, 5, true, false, false, false},
};

}  // namespace

// Clamping makes -1 answer for gun 0 and 12 for gun 9.
int gunType(int gunId) { return kLooks[std::clamp(gunId, 0, kGunCount - 1)].type; }

void drawGun(Canvas& cv, int gunId, double x, double y, double w, double h, double outline) {
    const GunLook& g = kLooks[std::clamp(gunId, 0, kGunCount - 1)];
    cairo_t* cr = cv.cr();
    // The smaller ratio keeps the proportions and the spare room is split evenly: a 600 x 150 box
    // gives s = 1 and moves the gun right by 150.
    double s = std::min(w / 300.0, h / 150.0);
    cairo_save(cr);
    cairo_translate(cr, x + (w - 300 * s) / 2, y + (h - 150 * s) / 2);
    cairo_scale(cr, s, s);
    // Divided by s because the transform scales line widths too: an outline of 2 at s = 0.2 is 10
    // here and 2 on the canvas. So w and h must be above zero.
    Stroke k = ink(outline / s);
    Rgba lit = g.body.shade(0.25), dark = g.body.shade(-0.35), trimLit = g.trim.shade(0.2);
    bool pistol = g.type == 0;

    // stock (behind everything)
    double by = g.bodyTop, bb = g.bodyBottom;
    if (g.stock == 1)
        cv.polygon({{g.bodyX0 + 4, by + 4}, {g.bodyX0 - 58, by + 8}, {g.bodyX0 - 62, bb + 16}, {g.bodyX0 - 40, bb + 16},
                    {g.bodyX0 + 4, bb - 2}},
                   g.trim, &k);
    // The same line drawn twice makes an outlined bar: ink 9 wide, then trim 4.5 wide, leaves a
    // rim of 2.25 on each side. These widths shrink with the gun, unlike that of k.
    if (g.stock == 2) {
        cv.line({{g.bodyX0, by + 8}, {g.bodyX0 - 55, by + 12}, {g.bodyX0 - 55, bb + 10}, {g.bodyX0, bb - 4}}, pal::ink,
                9);
        cv.line({{g.bodyX0, by + 8}, {g.bodyX0 - 55, by + 12}, {g.bodyX0 - 55, bb + 10}, {g.bodyX0, bb - 4}}, g.trim,
                4.5);
    }
    if (g.stock == 3)
        cv.polygon({{g.bodyX0 + 6, by + 6}, {g.bodyX0 - 70, by + 10}, {g.bodyX0 - 78, bb + 22}, {g.bodyX0 - 60, bb + 24},
                    {g.bodyX0 + 6, bb}},
                   g.trim, &k);

    // magazine under the body
    double mx = g.bodyX0 + (g.bodyX1 - g.bodyX0) * (pistol ? 0.0 : 0.55);
    // Starts 2 above the body's lower edge so that the body, painted later, covers the joint. For
    // gun 3, mx is 80 + 120 * 0.55 = 146.
    if (g.mag == 1) cv.polygon({{mx, bb - 2}, {mx + 18, bb - 2}, {mx + 24, bb + 42}, {mx + 6, bb + 44}}, dark, &k);
    if (g.mag == 2)
        cv.shape(
            [&](cairo_t* c) {
                cairo_move_to(c, mx, bb - 2);
                cairo_line_to(c, mx + 20, bb - 2);
                cairo_curve_to(c, mx + 24, bb + 20, mx + 36, bb + 38, mx + 48, bb + 46);
                cairo_line_to(c, mx + 32, bb + 58);
                cairo_curve_to(c, mx + 16, bb + 44, mx + 4, bb + 24, mx, bb - 2);
                cairo_close_path(c);
            },
            dark, &k);
    if (g.mag == 3) {
        cv.circle(mx + 14, bb + 22, 24, dark, &k);
        cv.circle(mx + 14, bb + 22, 12, g.body, &k);
    }
    if (g.mag == 5) cv.roundRect(mx - 6, bb - 4, 40, 26, 5, Rgba::hex("#2a8fd0"), &k);
    if (g.mag == 6) {
        cv.rect(g.bodyX0 + 5, bb - 2, 60, 40, Rgba::hex("#556238"), &k);
        // The belt leaves the right side of the box and climbs to the barrel's lower edge at the
        // front of the body: for gun 8 from (125, 90) through (150, 84) to (160, 68).
        cv.line({{g.bodyX0 + 65, bb + 10}, {g.bodyX0 + 90, bb + 4}, {g.bodyX1, g.barrelY + g.barrelH}}, pal::brass, 6);
    }

    // barrel
    if (g.gatling) {
        // Three stacked tubes stand for the bundle, the middle one lit to look nearest. With
        // barrelH 22 each is about 7.3 high.
        for (int i = 0; i < 3; ++i)
            cv.rect(g.barrelFrom, g.barrelY + i * (g.barrelH / 3), 290 - g.barrelFrom, g.barrelH / 3, i == 1 ? lit : g.body,
                    &k);
        for (double rx : {g.barrelFrom + 20, 200.0, 272.0})
            cv.roundRect(rx, g.barrelY - 5, 12, g.barrelH + 10, 3, dark, &k);
        // Carrying handle: with y down, the angles from pi to 2 pi trace the upper half circle.
        // The fill is transparent, so only the outline shows.
        cv.shape([&](cairo_t* c) { cairo_arc(c, g.bodyX0 + 60, by - 2, 22, M_PI, 2 * M_PI); }, Rgba{0, 0, 0, 0}, &k);
    } else if (g.twin) {
        cv.rect(g.barrelFrom, g.barrelY - g.barrelH, 290 - g.barrelFrom, g.barrelH, g.body, &k);
        cv.rect(g.barrelFrom, g.barrelY, 290 - g.barrelFrom, g.barrelH, dark, &k);
    } else {
        cv.rect(g.barrelFrom, g.barrelY, 288 - g.barrelFrom, g.barrelH, g.body, &k);
        cv.rect(g.barrelFrom, g.barrelY + 1, 288 - g.barrelFrom, g.barrelH * 0.3, lit);
    }
    // Gun 9 gets coils at x = 172, 190, 208, 226, 244 and 262. The body, painted later and
    // reaching x = 214, hides the first two and most of the third.
    if (g.type == 3 && g.mag == 5) {
        // rail gun: coils along the barrel
        for (double cx = g.barrelFrom + 12; cx < 270; cx += 18)
            cv.roundRect(cx, g.barrelY - 6, 9, g.barrelH + 12, 3, Rgba::hex("#b87333"), &k);
        cv.rect(270, g.barrelY - 3, 22, g.barrelH + 6, dark, &k);
    }
    if (g.bipod) cv.line({{250, g.barrelY + g.barrelH}, {238, g.barrelY + 46}}, pal::ink, 5);

    // pump or handguard
    if (g.pump) cv.roundRect(g.barrelFrom + 40, g.barrelY + g.barrelH - 2, 70, 16, 5, g.trim, &k);
    if (g.mag == 4) cv.rect(g.barrelFrom, g.barrelY + g.barrelH, 150, 7, dark, &k);
    // Reaches from just inside the body to 54 past barrelFrom, but is at least 30 wide: gun 4 gets
    // 180 - 190 + 60 = 50, gun 3 gets 30.
    if (!pistol && !g.pump && g.type != 1 && g.mag != 5 && !g.gatling)
        cv.roundRect(g.bodyX1 - 6, g.barrelY - 5, std::max(30.0, (g.barrelFrom - g.bodyX1) + 60), g.barrelH + 12, 4,
                     g.trim, &k);

    // body / receiver / slide
    cv.polygon({{g.bodyX0, by}, {g.bodyX1, by}, {g.bodyX1 + 4, by + 6}, {g.bodyX1, bb}, {g.bodyX0, bb}}, g.body, &k);
    cv.rect(g.bodyX0 + 4, by + 3, g.bodyX1 - g.bodyX0 - 8, 5, lit);
    // Pistols get four grooves at the rear of the slide, 8, 14, 20 and 26 from its end.
    if (pistol)
        for (double sx = g.bodyX0 + 8; sx < g.bodyX0 + 30; sx += 6) cv.line({{sx, by + 9}, {sx, by + 20}}, dark, 2);
    else
        cv.rect(g.bodyX0 + 35, by + 10, 30, 6, dark);  // ejection port

    // grip
    double gx = pistol ? g.bodyX0 + 10 : g.bodyX0 + 12;
    // A pistol's grip is longer because it holds the magazine, whose base is painted near its
    // foot.
    double gh = pistol ? 62 : 40;
    cv.polygon({{gx, bb - 2}, {gx + 32, bb - 2}, {gx + 24, bb + gh}, {gx - 4, bb + gh - 4}}, pistol ? g.trim : trimLit,
               &k);
    if (pistol) cv.rect(gx + 2, bb + gh - 10, 22, 6, dark);  // magazine base
    // trigger guard
    cv.shape(
        [&](cairo_t* c) {
            // With y down, 0 to pi is the lower half circle, which hangs just in front of the
            // grip: it starts at gx + 33 and the grip's top ends at gx + 32.
            cairo_arc(c, gx + 44, bb + 6, 11, 0, M_PI);
        },
        Rgba{0, 0, 0, 0}, &k);

    // sights and scope
    if (pistol) cv.rect(g.bodyX1 - 8, by - 6, 6, 6, dark);
    else cv.rect(268, g.barrelY - 7, 5, 7, dark);  // front sight on the barrel
    // The tube comes first so that the two end pieces, each overlapping it by 6, cover its ends.
    if (g.scope) {
        cv.roundRect(g.bodyX0 + 20, by - 22, 90, 16, 7, pal::metalDark, &k);
        cv.roundRect(g.bodyX0 + 8, by - 25, 18, 22, 5, pal::metalDark, &k);
        cv.roundRect(g.bodyX0 + 104, by - 25, 18, 22, 5, pal::metalDark, &k);
        cv.rect(g.bodyX0 + 110, by - 22, 4, 16, Rgba::hex("#66c3ff"));
        cv.line({{g.bodyX0 + 50, by - 6}, {g.bodyX0 + 50, by}}, pal::ink, 5);
    }
    if (g.type == 3 && g.mag != 5) cv.rect(284, g.barrelY - 3, 12, g.barrelH + 6, dark, &k);  // muzzle brake
    // Gives the caller back its own coordinates; a return placed before this would leave the
    // canvas scaled.
    cairo_restore(cr);
}

// No transform here: width and height stretch independently, and the 1.5 outline stays the same at
// any size.
void drawMagazine(Canvas& cv, int gunId, double x, double y, double w, double h) {
    const GunLook& g = kLooks[std::clamp(gunId, 0, kGunCount - 1)];
    Stroke k = ink(1.5);
    Rgba dark = g.body.shade(-0.3);
    if (g.mag == 3) {
        // The 1.5 inset keeps the outline inside the box: at 24 x 24 the radius is 10.5 and the
        // stroke reaches 11.25 of the available 12.
        cv.circle(x + w / 2, y + h / 2, std::min(w, h) / 2 - 1.5, dark, &k);
        cv.circle(x + w / 2, y + h / 2, std::min(w, h) / 4, g.body, &k);
    } else if (g.mag == 6) {
        cv.rect(x + 1.5, y + h * 0.25, w - 3, h * 0.6, Rgba::hex("#556238"), &k);
        cv.rect(x + w * 0.3, y + h * 0.15, w * 0.4, h * 0.12, pal::brass);
    } else if (g.mag == 5) {
        cv.roundRect(x + 1.5, y + h * 0.2, w - 3, h * 0.6, 3, Rgba::hex("#2a8fd0"), &k);
        cv.rect(x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.4, Rgba::hex("#9fe3ff"));
    } else if (g.mag == 2) {
        cv.shape(
            [&](cairo_t* c) {
                cairo_move_to(c, x + 2, y + 2);
                cairo_line_to(c, x + w * 0.5, y + 2);
                cairo_curve_to(c, x + w * 0.55, y + h * 0.5, x + w * 0.8, y + h * 0.8, x + w - 2, y + h * 0.85);
                cairo_line_to(c, x + w * 0.65, y + h - 2);
                cairo_curve_to(c, x + w * 0.3, y + h * 0.8, x + 4, y + h * 0.5, x + 2, y + 2);
                cairo_close_path(c);
            },
            dark, &k);
    } else {
        // Handles kinds 0, 1 and 4, so pistols and pump guns share this straight magazine with the
        // rifles.
        cv.polygon({{x + w * 0.2, y + 2}, {x + w * 0.7, y + 2}, {x + w * 0.85, y + h - 2}, {x + w * 0.3, y + h - 2}},
                   dark, &k);
        // This band and the brass one have fixed pixel heights, so they need h of at least 13 to
        // stay apart.
        cv.rect(x + w * 0.26, y + h - 7, w * 0.62, 4, g.body.shade(0.2));
        cv.rect(x + w * 0.28, y + 3, w * 0.34, 3, pal::brass);  // the top round
    }
}

}  // namespace artfx
