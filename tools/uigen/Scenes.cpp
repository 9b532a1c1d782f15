// Full-screen backdrops of the menus: the ruined street at dusk (title, loading), the safe house
// (hub) and the city map (level select). Windows and rubble come from a fixed-seed generator so
// every run draws the same pictures.
#include "Pictures.h"

#include <cmath>
#include <cstdint>

namespace uigen {

namespace {

// A small fixed-seed generator (the pictures must not change between runs).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24);
    }
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    std::uint32_t state_;
};

void verticalGradient(Painter& p, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(p.cr(), 0, y0, p.width(), y1 - y0);
    cairo_set_source(p.cr(), g);
    cairo_fill(p.cr());
    cairo_pattern_destroy(g);
}

// A row of building silhouettes from x = 0 to the picture's width, with some lit windows.
void skyline(Painter& p, Dice& dice, double baseY, double minH, double maxH, const Rgba& body, double litChance) {
    cairo_t* cr = p.cr();
    double x = -10;
    while (x < p.width()) {
        double w = dice.range(50, 120), h = dice.range(minH, maxH);
        double top = baseY - h;
        cairo_rectangle(cr, x, top, w, h + 2);
        p.color(body);
        cairo_fill(cr);
        // A broken roof line on some: the outbreak's scars.
        if (dice.next() < 0.4) {
            cairo_move_to(cr, x + w * 0.5, top);
            cairo_line_to(cr, x + w * 0.7, top - dice.range(8, 20));
            cairo_line_to(cr, x + w * 0.85, top);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        for (double wy = top + 12; wy < baseY - 16; wy += 22) {
            for (double wx = x + 8; wx < x + w - 12; wx += 16) {
                double roll = dice.next();
                if (roll < litChance) p.color({0.95, 0.72, 0.35, 0.85});
                else if (roll < litChance + 0.25) p.color({0, 0, 0, 0.35});
                else continue;
                cairo_rectangle(cr, wx, wy, 7, 10);
                cairo_fill(cr);
            }
        }
        x += w + dice.range(-6, 10);
    }
}

} // namespace

void drawTitleBackground(Painter& p) {
    cairo_t* cr = p.cr();
    double w = p.width(), h = p.height();
    verticalGradient(p, 0, h * 0.75, {0.10, 0.06, 0.07}, {0.46, 0.20, 0.10});
    // A low, sick sun behind the haze.
    cairo_pattern_t* sun = cairo_pattern_create_radial(w * 0.68, h * 0.62, 10, w * 0.68, h * 0.62, 230);
    cairo_pattern_add_color_stop_rgba(sun, 0, 0.98, 0.70, 0.30, 0.85);
    cairo_pattern_add_color_stop_rgba(sun, 0.25, 0.85, 0.40, 0.15, 0.45);
    cairo_pattern_add_color_stop_rgba(sun, 1, 0.5, 0.2, 0.1, 0.0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);

    Dice dice(20261223u);
    skyline(p, dice, h * 0.78, 120, 260, {0.16, 0.10, 0.10}, 0.03);
    skyline(p, dice, h * 0.84, 60, 170, {0.07, 0.05, 0.06}, 0.05);
    // The street.
    verticalGradient(p, h * 0.84, h, {0.09, 0.08, 0.08}, {0.03, 0.03, 0.03});
    for (int i = 0; i < 9; ++i) {
        double x = i * 110 + 20;
        cairo_rectangle(cr, x, h * 0.91, 60, 5);
        p.color({0.55, 0.48, 0.30, 0.5});
        cairo_fill(cr);
    }
    // A burnt-out car and a leaning street lamp in silhouette.
    p.color({0.02, 0.02, 0.02});
    p.roundedRect(90, h * 0.80, 150, 34, 8);
    cairo_fill(cr);
    p.roundedRect(120, h * 0.76, 80, 26, 10);
    cairo_fill(cr);
    p.circle(120, h * 0.87, 13);
    p.circle(210, h * 0.87, 13);
    cairo_fill(cr);
    p.line(700, h * 0.88, 724, h * 0.44, 7, {0.02, 0.02, 0.02});
    p.line(724, h * 0.44, 760, h * 0.43, 6, {0.02, 0.02, 0.02});
    // Darken the edges so captions stay readable.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, w * 0.62);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.65);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

void drawHubBackground(Painter& p) {
    cairo_t* cr = p.cr();
    double w = p.width(), h = p.height();
    // Plank wall.
    verticalGradient(p, 0, h, {0.20, 0.15, 0.11}, {0.13, 0.10, 0.08});
    Dice dice(7001u);
    for (double y = 0; y < h * 0.72; y += 34) {
        p.line(0, y, w, y, 2, {0, 0, 0, 0.35});
        for (double x = dice.range(0, 120); x < w; x += dice.range(140, 260)) p.line(x, y, x, y + 34, 2, {0, 0, 0, 0.25});
    }
    // A boarded window with the dusk outside.
    double wx = 400, wy = 70, ww = 220, wh = 150;
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, wy, 0, wy + wh);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.30, 0.12, 0.10);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.70, 0.35, 0.15);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_rectangle(cr, wx, wy, ww, wh);
    p.color(kOutline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    p.line(wx - 10, wy + 30, wx + ww + 10, wy + 60, 16, {0.42, 0.30, 0.18});
    p.line(wx - 10, wy + 110, wx + ww + 10, wy + 85, 16, {0.38, 0.27, 0.16});
    // Floor.
    verticalGradient(p, h * 0.72, h, {0.16, 0.14, 0.12}, {0.08, 0.07, 0.06});
    p.line(0, h * 0.72, w, h * 0.72, 4, {0, 0, 0, 0.6});
    // Supply crates stacked in the corner, below the weapon slots.
    const double crates[][4] = {{14, 404, 92, 76}, {100, 418, 78, 62}};
    for (const auto& c : crates) {
        p.roundedRect(c[0], c[1], c[2], c[3], 4);
        p.fillStroke({0.36, 0.28, 0.18}, kOutline, 3);
        p.line(c[0] + 4, c[1] + c[3] / 2, c[0] + c[2] - 4, c[1] + c[3] / 2, 3, {0, 0, 0, 0.45});
        p.line(c[0] + 6, c[1] + 6, c[0] + c[2] - 6, c[1] + c[3] - 6, 4, {0.28, 0.2, 0.12});
    }
}

void drawMapBackground(Painter& p) {
    cairo_t* cr = p.cr();
    double w = p.width(), h = p.height();
    p.color({0.17, 0.18, 0.16});
    cairo_paint(cr);
    Dice dice(4242u);
    // City blocks between streets.
    for (double x = 0; x < w; x += 120) {
        for (double y = 0; y < h; y += 96) {
            double bw = 120 - 22, bh = 96 - 22;
            cairo_rectangle(cr, x + 11, y + 11, bw, bh);
            double shade = dice.range(0.22, 0.30);
            p.color({shade, shade * 0.98, shade * 0.9});
            cairo_fill(cr);
            if (dice.next() < 0.25) {  // burnt blocks
                p.circle(x + 11 + dice.range(20, bw - 20), y + 11 + dice.range(20, bh - 20), dice.range(10, 24));
                p.color({0.08, 0.06, 0.05, 0.7});
                cairo_fill(cr);
            }
        }
    }
    // A river and the main road the story follows.
    cairo_move_to(cr, 0, h * 0.8);
    cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.6, h * 1.0, w, h * 0.75);
    p.color({0.16, 0.26, 0.30});
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, h * 0.45);
    cairo_curve_to(cr, w * 0.25, h * 0.35, w * 0.5, h * 0.55, w, h * 0.4);
    p.color({0.55, 0.50, 0.38, 0.8});
    cairo_set_line_width(cr, 10);
    const double dashes[] = {18, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace uigen
