/*
 * Paints the flat layers of a scenery picture with y growing downward, each function covering
 * whatever was painted before it, so callers work from the far layers to the near ones. No state
 * is kept between calls: positions and colours come from the caller and variation comes from the
 * Rng passed in, which makes the order of random draws part of the picture. Shapes may run past
 * the left and right edges, because the passes made by wrapped bring the overhang back on the
 * other side.
 */
#include "backgrounds/Painter.h"

#include <algorithm>
#include <cmath>

namespace artbg {

using namespace artfx;

void wrapped(Canvas& cv, uint64_t seed, const std::function<void(Canvas&, Rng&)>& draw) {
    for (int shift : {-1, 0, 1}) {
        cairo_save(cv.cr());
        cairo_translate(cv.cr(), shift * cv.width(), 0);
        // The generator is made anew in each pass. One shared across the three would give each
        // copy different shapes, and the edges would not meet. With a width of 1024, something
        // drawn from 1000 to 1060 appears in the first pass from -24 to 36. For the same reason
        // draw must not change anything that its next call depends on.
        Rng rng(seed);
        draw(cv, rng);
        cairo_restore(cv.cr());
    }
}

void bands(Canvas& cv, const std::vector<Rgba>& colours, const std::vector<double>& edges) {
    // N colours need N + 1 edges; a colour without a lower edge is left out, and empty lists paint
    // nothing. Each band is three widths wide and starts one width to the left, so it fills the
    // picture under any shift.
    for (size_t i = 0; i < colours.size() && i + 1 < edges.size(); ++i)
        cv.rect(-cv.width(), edges[i], cv.width() * 3, edges[i + 1] - edges[i], colours[i]);
}

void skyline(Canvas& cv, Rng& rng, double base, double minH, double maxH, Rgba colour, Rgba lights, double litShare) {
    double x = 0;
    while (x < cv.width()) {
        double w = rng.range(40, 110), h = rng.range(minH, maxH);
        cv.rect(x, base - h, w, h + 2, colour);
        if (rng.chance(0.3)) cv.rect(x + w * 0.4, base - h - rng.range(10, 30), 3, 30, colour);  // antenna
        if (rng.chance(0.25)) cv.polygon({{x, base - h}, {x + w / 2, base - h - 14}, {x + w, base - h}}, colour);
        // Windows stand on a grid of 9 by 11 pixels, kept clear of the roof and sides. A tower 40
        // wide has four columns, at 5, 14, 23 and 32 from its left side.
        for (double wy = base - h + 8; wy < base - 8; wy += 11)
            for (double wx = x + 5; wx < x + w - 6; wx += 9)
                if (rng.chance(litShare)) cv.rect(wx, wy, 4, 5, lights);
        // The next tower overlaps this one by up to 10 or leaves a gap of up to 6. As a tower is
        // at least 40 wide, x always advances and the loop ends.
        x += w + rng.range(-10, 6);
    }
}

void building(Canvas& cv, Rng& rng, double x, double w, double top, double bottom, const BuildingStyle& s) {
    Stroke edge{s.wall.shade(-0.55), 1.5};
    cv.rect(x, top, w, bottom - top, s.wall, &edge);
    cv.rect(x + w - 7, top, 7, bottom - top, s.wall.shade(-0.25));  // shade away from the light
    cv.rect(x - 3, top - 6, w + 6, 8, s.trim, &edge);                 // cornice
    cv.rect(x, top + 2, w - 7, 3, s.wall.shade(0.15));
    // Fits as many whole windows as possible, then centres them. With the default sizes and a wall
    // 200 wide, (200 - 14) / 32 gives 5 columns; they span 146, so the first starts 27 from the
    // side. A wall too narrow for one window gets none but keeps its ledge lines.
    double cols = std::floor((w - s.gapX) / (s.winW + s.gapX));
    double offset = x + (w - cols * (s.winW + s.gapX) + s.gapX) / 2;
    Stroke frame{s.trim.shade(-0.3), 1.5};
    for (double wy = top + s.gapY; wy + s.winH < bottom - 10; wy += s.winH + s.gapY) {
        cv.rect(x + 2, wy + s.winH + 3, w - 9, 2.5, s.wall.shade(-0.15));  // ledge line
        for (int c = 0; c < cols; ++c) {
            double wx = offset + c * (s.winW + s.gapX);
            // One draw decides the look, with the shares stacked as rising limits. With the
            // defaults, below 0.1 is lit, below 0.3 broken, below 0.4 boarded and the rest dark; a
            // green share of 0 leaves that branch an empty interval. Shares adding up to more than
            // 1 squeeze out the later looks.
            double r = rng.unit();
            WindowLook look = WindowLook::Dark;
            if (r < s.litShare) look = WindowLook::Lit;
            else if (r < s.litShare + s.greenShare) look = WindowLook::Green;
            else if (r < s.litShare + s.greenShare + s.brokenShare) look = WindowLook::Broken;
            else if (r < s.litShare + s.greenShare + s.brokenShare + s.boardedShare) look = WindowLook::Boarded;
            cv.rect(wx - 2, wy - 2, s.winW + 4, s.winH + 4, s.trim, &frame);
            switch (look) {
                case WindowLook::Lit: cv.rect(wx, wy, s.winW, s.winH, s.lit); break;
                case WindowLook::Green: cv.rect(wx, wy, s.winW, s.winH, Rgba::hex("#5fbf72").shade(-0.2)); break;
                case WindowLook::Broken:
                    cv.rect(wx, wy, s.winW, s.winH, s.window.shade(-0.4));
                    cv.polygon({{wx, wy}, {wx + s.winW * 0.6, wy}, {wx + s.winW * 0.2, wy + s.winH * 0.5}}, s.window.shade(0.25));
                    cv.polygon({{wx + s.winW, wy + s.winH}, {wx + s.winW, wy + s.winH * 0.4}, {wx + s.winW * 0.6, wy + s.winH}},
                               s.window.shade(0.2));
                    break;
                case WindowLook::Boarded:
                    cv.rect(wx, wy, s.winW, s.winH, s.window.shade(-0.3));
                    cv.line({{wx - 2, wy + 5}, {wx + s.winW + 2, wy + 8}}, pal::wood.shade(-0.2), 5);
                    cv.line({{wx - 2, wy + s.winH - 7}, {wx + s.winW + 2, wy + s.winH - 4}}, pal::wood.shade(-0.3), 5);
                    break;
                default:
                    cv.rect(wx, wy, s.winW, s.winH, s.window);
                    cv.rect(wx, wy, s.winW * 0.35, s.winH, s.window.shade(0.12));
                    break;
            }
        }
    }
    // stains running down from the cornice
    for (int i = 0; i < 3; ++i) {
        // Stains start at the lower edge of the cornice and are painted last, so they run over
        // windows as well as wall.
        double sx = x + rng.range(4, w - 12);
        cv.rect(sx, top + 2, rng.range(3, 8), rng.range(20, (bottom - top) * 0.6), s.wall.shade(-0.12).withAlpha(0.6));
    }
}

void pavement(Canvas& cv, Rng& rng, double kerb, double depth, Rgba slab, Rgba kerbColour) {
    cv.rect(0, kerb - depth, cv.width(), depth, slab);
    // Joints 64 apart divide a 1024 tile evenly, so the rhythm carries on across the seam. No
    // random numbers are used here, so calling this does not alter what later pieces draw.
    for (double x = 0; x < cv.width(); x += 64) cv.line({{x, kerb - depth}, {x - 10, kerb}}, slab.shade(-0.2), 1.5);
    cv.rect(0, kerb - depth, cv.width(), 2, slab.shade(-0.3));
    cv.rect(0, kerb - 4, cv.width(), 6, kerbColour);
    cv.rect(0, kerb + 2, cv.width(), 2, kerbColour.shade(-0.5));
    (void)rng;
}

void street(Canvas& cv, Rng& rng, double from, Rgba asphalt, Rgba marking, bool dashes) {
    double h = cv.height() - from;
    cv.rect(0, from, cv.width(), h, asphalt);
    cv.rect(0, from, cv.width(), 12, asphalt.shade(-0.18));  // gutter shade under the kerb
    cv.rect(0, cv.height() - h * 0.22, cv.width(), h * 0.22, asphalt.shade(-0.12));  // nearer is darker
    if (dashes) {
        double y = from + h * 0.5;
        // A period of 128 fits the tile eight times, with 70 of paint and 58 of gap, so the dashes
        // also continue over the seam.
        for (double x = 16; x < cv.width(); x += 128)
            cv.polygon({{x, y}, {x + 70, y}, {x + 66, y + 7}, {x - 4, y + 7}}, marking.withAlpha(0.75));
    }
    (void)rng;
}

void streetWear(Canvas& cv, Rng& rng, double from, Rgba asphalt) {
    // The ranges for y leave margins of up to 20 above and 10 below, so the street has to be
    // deeper than 30 pixels for them to run upward.
    double h = cv.height() - from;
    for (int i = 0; i < 10; ++i) {  // patches and oil
        double x = rng.range(0, cv.width()), y = from + rng.range(20, h - 10);
        cv.blob(lumpy(rng, x, y, rng.range(14, 40), 8, 0.3, 0.3), asphalt.shade(rng.chance(0.5) ? -0.2 : 0.08));
    }
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(0, cv.width()), y = from + rng.range(16, h - 10);
        crack(cv, rng, {x, y}, {x + rng.range(40, 120), y + rng.range(-10, 10)}, 1.6, asphalt.shade(-0.45), 1);
    }
    for (int i = 0; i < 8; ++i) {  // paper and rubble
        double x = rng.range(0, cv.width()), y = from + rng.range(8, h - 6);
        if (rng.chance(0.5))
            cv.polygon({{x, y}, {x + 9, y - 2}, {x + 11, y + 4}, {x + 2, y + 5}}, Rgba::hex("#c9c1ae").withAlpha(0.8));
        else
            cv.ellipse(x, y, rng.range(2, 5), rng.range(1.5, 3), asphalt.shade(0.25));
    }
    // a dried blood trail: this street has seen the outbreak
    double bx = rng.range(0, cv.width()), by = from + h * rng.range(0.3, 0.7);
    // The spots advance 14 pixels each, 70 in all, and only their height and size vary, which
    // makes them read as one trail.
    for (int i = 0; i < 6; ++i)
        cv.blob(lumpy(rng, bx + i * 14, by + rng.range(-3, 3), rng.range(4, 9), 7, 0.35, 0.4), Rgba::hex("#4a1414").withAlpha(0.8));
}

void lampPost(Canvas& cv, double x, double foot, double height, Rgba colour) {
    Stroke edge{colour.shade(-0.6), 1.5};
    cv.rect(x - 3, foot - height, 6, height, colour, &edge);
    cv.rect(x - 6, foot - 10, 12, 10, colour, &edge);
    // The same path is drawn twice, 6 wide in dark and then 3 wide in the post's colour, leaving
    // an outline of 1.5 on each side. The arm rises 10 above height and the lamp reaches 34 to the
    // right of x.
    cv.line({{x, foot - height}, {x + 6, foot - height - 10}, {x + 26, foot - height - 10}}, colour.shade(-0.6), 6);
    cv.line({{x, foot - height}, {x + 6, foot - height - 10}, {x + 26, foot - height - 10}}, colour, 3);
    cv.rect(x + 18, foot - height - 10, 16, 6, colour, &edge);
}

}  // namespace artbg
