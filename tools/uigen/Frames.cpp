// Panels, buttons and bars: flat shapes meant to be 9-sliced by the layouts (their cap insets are
// listed in content/LAYOUTS.md), lit from the top.
#include "Pictures.h"

#include <cmath>

namespace uigen {

namespace {

// Cairo centres a stroke on its path, so the 3 wide outline at inset 1.5 covers 0 to 3 and is not
// cut off at the border. The edge line at inset 4 covers 3.25 to 4.75, just inside it.
void panel(Painter& p, const Rgba& fill, double radius) {
    double w = p.width(), h = p.height();
    p.roundedRect(1.5, 1.5, w - 3, h - 3, radius);
    p.fillStroke(fill, kOutline, 3);
    p.roundedRect(4, 4, w - 8, h - 8, radius - 3);
    p.color(kEdge);
    cairo_set_line_width(p.cr(), 1.5);
    cairo_stroke(p.cr());
}

// A raised button: a darker lip along the bottom, a light streak along the top.
void button(Painter& p, const Rgba& face, const Rgba& lip, bool pressed) {
    double w = p.width(), h = p.height(), r = 16;
    double lipHeight = pressed ? 2 : 6;
    p.roundedRect(1.5, 1.5, w - 3, h - 3, r);
    p.fillStroke(lip, kOutline, 3);
    // Raised, the face runs from 3 to h - 9, leaving 6 of lip above the 3 wide outline. Pressed,
    // it runs from 6 to h - 5: the face moves down by 3 and only 2 of the lip remain.
    p.roundedRect(3, 3 + (pressed ? 3 : 0), w - 6, h - 6 - lipHeight - (pressed ? 3 : 0), r - 2);
    p.color(face);
    cairo_fill(p.cr());
    if (!pressed) {
        p.roundedRect(10, 7, w - 20, 5, 2.5);
        p.color({1, 1, 1, 0.28});
        cairo_fill(p.cr());
    }
}

// A radius of half the height gives round ends, for the streak as well: at h = 20 the bar is 18
// high with radius 9, the streak 6 high with radius 3.
void bar(Painter& p, const Rgba& fill) {
    double w = p.width(), h = p.height();
    p.roundedRect(1, 1, w - 2, h - 2, (h - 2) / 2);
    p.color(fill);
    cairo_fill(p.cr());
    p.roundedRect(5, 3, w - 10, (h - 2) / 3, (h - 2) / 6);
    p.color({1, 1, 1, 0.30});
    cairo_fill(p.cr());
}

} // namespace

void drawPanel(Painter& p) { panel(p, kPanel, 20); }
void drawPanelInner(Painter& p) { panel(p, kPanelInner, 14); }
// For a popup that lies over busy text (a gun's card over the shop): nothing shows through.
void drawPanelSolid(Painter& p) { panel(p, {kPanel.r, kPanel.g, kPanel.b, 1.0}, 20); }

// The ring round the tile of today's reward: an amber edge with a soft glow inside, hollow.
void drawFrameToday(Painter& p) {
    double w = p.width(), h = p.height();
    p.roundedRect(6, 6, w - 12, h - 12, 10);
    p.color({kAccent.r, kAccent.g, kAccent.b, 0.35});
    cairo_set_line_width(p.cr(), 8);
    cairo_stroke(p.cr());
    p.roundedRect(3, 3, w - 6, h - 6, 13);
    p.color(kAccent);
    cairo_set_line_width(p.cr(), 4);
    cairo_stroke(p.cr());
}

void drawButtonAccent(Painter& p) { button(p, kAccent, kAccentDark, false); }
void drawButtonAccentDown(Painter& p) { button(p, kAccentDark, {0.5, 0.27, 0.04}, true); }
void drawButtonGrey(Painter& p) { button(p, kGrey, kGreyDark, false); }
void drawButtonGreyDown(Painter& p) { button(p, kGreyDark, {0.15, 0.16, 0.18}, true); }
// Uses the pressed shape, so a disabled button looks flat and has no streak.
void drawButtonDisabled(Painter& p) { button(p, kDisabled, {0.2, 0.2, 0.2}, true); }

void drawRoundButton(Painter& p) {
    // Centre and radius both come from the width, so the picture has to be square.
    double c = p.width() / 2.0;
    p.circle(c, c, c - 2);
    p.fillStroke(kPanel, kOutline, 3);
    p.circle(c, c, c - 6);
    p.color({kAccent.r, kAccent.g, kAccent.b, 0.85});
    cairo_set_line_width(p.cr(), 3);
    cairo_stroke(p.cr());
}

// Same disc as the raised one, so swapping the two does not shift the edge; the accent ring is
// left out and the fill darkens instead.
void drawRoundButtonDown(Painter& p) {
    double c = p.width() / 2.0;
    p.circle(c, c, c - 2);
    p.fillStroke(kAccentDark, kOutline, 3);
}

void drawBarBack(Painter& p) {
    double w = p.width(), h = p.height();
    // Same outline as bar(), so a fill of equal size laid over it matches its ends.
    p.roundedRect(1, 1, w - 2, h - 2, (h - 2) / 2);
    p.fillStroke({0.03, 0.03, 0.04, 0.85}, {1, 1, 1, 0.14}, 2);
}

void drawBarAccent(Painter& p) { bar(p, kAccent); }
void drawBarRed(Painter& p) { bar(p, kRed); }
void drawBarGreen(Painter& p) { bar(p, kGreen); }
void drawBarYellow(Painter& p) { bar(p, kYellow); }
void drawBarBlue(Painter& p) { bar(p, kBlue); }

void drawSolidBlack(Painter& p) {
    p.color({0, 0, 0, 1});
    // Paint covers the whole surface and needs no path.
    cairo_paint(p.cr());
}

void drawWhite(Painter& p) {
    p.color({1, 1, 1, 1});
    cairo_paint(p.cr());
}

// Soft rays that turn behind a button to draw the eye to it.
void drawHalo(Painter& p) {
    cairo_t* cr = p.cr();
    double c = p.width() / 2.0;
    for (int i = 0; i < 12; ++i) {
        // Rays start every 30 degrees and are about 13 wide, leaving gaps of about 17.
        double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 1, a0, a1);
        cairo_close_path(cr);
    }
    // Alpha falls from 0.75 at the centre to 0 at radius c, so the rays fade out before the
    // picture's edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85, 0.45, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.70, 0.20, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases the one from its creation.
    cairo_pattern_destroy(g);
}

// The story dialogue's box; the tail on its left points at the speaker's portrait.
void drawTalkBox(Painter& p) {
    double w = p.width(), h = p.height();
    // The box starts at 18 to leave room for the tail, whose tip is at 2 and whose base reaches
    // 20, slightly into the box. On the right it ends at w - 1.5, half the outline's width from
    // the border.
    p.roundedRect(18, 1.5, w - 19.5, h - 3, 18);
    p.polygon({{20, h * 0.42}, {2, h * 0.55}, {20, h * 0.62}});
    p.fillStroke({0.93, 0.91, 0.85, 0.96}, kOutline, 3);
}

void drawPortraitFrame(Painter& p) {
    double w = p.width(), h = p.height();
    // The inset of 2 is half the stroke of 4, which keeps the whole frame inside the picture.
    p.roundedRect(2, 2, w - 4, h - 4, 14);
    p.fillStroke({0.1, 0.11, 0.13, 0.85}, kAccent, 4);
}

} // namespace uigen
