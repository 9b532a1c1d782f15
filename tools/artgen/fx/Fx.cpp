/*
 * Drawing helpers that build effects and lettering from simple canvas shapes and direct cairo
 * calls. The irregular shapes take their variation from the caller's Rng, so the order and number
 * of draws decide the picture, and adding a draw changes whatever is painted later from the same
 * source. lumpy supplies the outlines for splat and fireball, while scaled and fade work on a
 * finished canvas, the first into a new one and the second in place.
 */
#include "fx/Fx.h"

#include <algorithm>
#include <cmath>

namespace artfx {

Stroke ink(double width) { return Stroke{pal::ink, width}; }
Stroke inkOf(Rgba color, double width) { return Stroke{color, width}; }

void ring(Canvas& cv, double cx, double cy, double rx, double ry, Rgba color, double width) {
    Stroke st{color, width};
    cv.ellipse(cx, cy, rx, ry, Rgba{0, 0, 0, 0}, &st);
}

// The alpha of outer is ignored, since the rim always fades to 0. With an inner alpha of 0.6 and r
// 60, the blended colour at 21 pixels from the centre has alpha 0.33.
void glow(Canvas& cv, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_t* cr = cv.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 0.35, inner.r * 0.5 + outer.r * 0.5, inner.g * 0.5 + outer.g * 0.5,
                                      inner.b * 0.5 + outer.b * 0.5, inner.a * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
    cairo_save(cr);
    // Dropping any leftover path keeps the arc from being joined to it by a line. The source holds
    // its own reference to the pattern, so destroying it at the end only gives up ours.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

std::vector<Pt> lumpy(Rng& rng, double cx, double cy, double r, int lobes, double jag, double squash) {
    std::vector<Pt> pts;
    double start = rng.range(0, 2 * M_PI);
    for (int i = 0; i < lobes; ++i) {
        // Points must stay in angular order or the outline crosses itself. The jitter can bring
        // two neighbours 0.4 radians closer, which holds up to 15 lobes (a step of 0.419) but not
        // for 16 (0.393).
        double a = start + 2 * M_PI * i / lobes + rng.range(-0.2, 0.2);
        double rr = r * (1 + rng.range(-jag, jag));
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * squash});
    }
    return pts;
}

void splat(Canvas& cv, Rng& rng, double cx, double cy, double r, double squash, Rgba fill, Rgba rim, Rgba light,
           int drops) {
    // The rim grows with the splat but stays at least 1 wide: r 10 gives 1 and r 50 gives 4.
    Stroke edge{rim, std::max(1.0, r * 0.08)};
    cv.blob(lumpy(rng, cx, cy, r, 9, 0.35, squash), fill, &edge);
    for (int i = 0; i < drops; ++i) {
        double a = rng.range(0, 2 * M_PI);
        double d = r * rng.range(1.1, 1.8);
        double dr = r * rng.range(0.06, 0.2);
        cv.ellipse(cx + std::cos(a) * d, cy + std::sin(a) * d * squash, dr, dr * std::max(0.5, squash), fill, &edge);
    }
    cv.blob(lumpy(rng, cx - r * 0.3, cy - r * 0.3 * squash, r * 0.25, 6, 0.3, squash), light.withAlpha(light.a * 0.6));
}

void puff(Canvas& cv, Rng& rng, double cx, double cy, double r, Rgba body, Rgba lit, double alpha) {
    // Returning here uses no random numbers, so a puff that becomes too small or clear shifts the
    // shapes drawn after it from the same rng.
    if (r <= 0.5 || alpha <= 0) return;
    Rgba b = body.withAlpha(body.a * alpha), l = lit.withAlpha(lit.a * alpha);
    int n = 5;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n + rng.range(-0.4, 0.4);
        double d = r * rng.range(0.25, 0.5);
        cv.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.range(0.5, 0.7), b);
    }
    cv.circle(cx, cy, r * 0.7, b);
    // the lit cap, offset toward the light (upper left)
    for (int i = 0; i < 3; ++i) {
        // 1.25 pi points to the upper left because y grows downward, making both cosine and sine
        // negative; the spread of 0.5 either way keeps it in that quarter.
        double a = M_PI * 1.25 + rng.range(-0.5, 0.5);
        double d = r * rng.range(0.2, 0.4);
        cv.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.range(0.3, 0.45), l);
    }
}

void fireball(Canvas& cv, Rng& rng, double cx, double cy, double r, double heat, double alpha) {
    if (r <= 0.5) return;
    auto A = [alpha](Rgba c) { return c.withAlpha(c.a * alpha); };
    // tongues
    for (int i = 0; i < 7; ++i) {
        double a = -M_PI / 2 + rng.range(-1.6, 1.6);
        double len = r * rng.range(1.05, 1.45);
        double w = r * rng.range(0.25, 0.4);
        Pt tip{cx + std::cos(a) * len, cy + std::sin(a) * len};
        Pt l{cx + std::cos(a + 1.4) * w, cy + std::sin(a + 1.4) * w};
        Pt rr{cx + std::cos(a - 1.4) * w, cy + std::sin(a - 1.4) * w};
        cv.polygon({l, tip, rr}, A(pal::fireRed));
    }
    cv.blob(lumpy(rng, cx, cy, r, 10, 0.18), A(pal::fireRed));
    cv.blob(lumpy(rng, cx, cy - r * 0.05, r * 0.82, 9, 0.2), A(pal::fireOrange));
    // heat shrinks the two inner layers and then drops them, the core at 0.4 and the yellow at
    // 0.05. With r 40 and heat 0.5 their radii are 12.4 and 7.
    if (heat > 0.05) cv.blob(lumpy(rng, cx - r * 0.08, cy - r * 0.1, r * 0.62 * heat, 8, 0.22), A(pal::fireYellow));
    if (heat > 0.4) cv.blob(lumpy(rng, cx - r * 0.12, cy - r * 0.15, r * 0.35 * heat, 7, 0.2), A(pal::fireCore));
}

void flash(Canvas& cv, Rng& rng, double cx, double cy, double r, int spikes, double stretch, Rgba outer, Rgba inner) {
    std::vector<Pt> star;
    for (int i = 0; i < spikes * 2; ++i) {
        double a = M_PI * i / spikes + rng.range(-0.12, 0.12);
        double rr = (i % 2 == 0) ? r * rng.range(0.7, 1.0) : r * rng.range(0.22, 0.35);
        double ca = std::cos(a), sa = std::sin(a);
        // Only points right of the centre are stretched, so the flash reaches out to the right.
        // The core below is a copy of this star at 0.55 size and keeps the same spikes.
        star.push_back({cx + ca * rr * (ca > 0 ? stretch : 1.0), cy + sa * rr});
    }
    cv.polygon(star, outer);
    std::vector<Pt> core;
    for (const Pt& p : star) core.push_back({cx + (p.x - cx) * 0.55, cy + (p.y - cy) * 0.55});
    cv.polygon(core, inner);
}

void text(Canvas& cv, const std::string& s, double cx, double baseline, double size, Rgba fill, Rgba outline,
          double outlineWidth, bool bold) {
    cairo_t* cr = cv.cr();
    // The cast matters where char is signed, since UTF-8 bytes above 127 would then be negative
    // and pass as ASCII. One such byte switches the font for the whole string.
    bool ascii = std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    cairo_save(cr);
    cairo_select_font_face(cr, ascii ? "DejaVu Sans" : "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_new_path(cr);
    // Subtracting the bearing centres the visible ink: with cx 100, width 40 and bearing 3 the pen
    // starts at 77 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
    cairo_text_path(cr, s.c_str());
    // The outline is stroked first and the fill then covers its inner half, so about half of
    // outlineWidth shows.
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void crack(Canvas& cv, Rng& rng, Pt from, Pt to, double width, Rgba color, int depth) {
    std::vector<Pt> pts{from};
    int steps = 6;
    for (int i = 1; i < steps; ++i) {
        double t = double(i) / steps;
        pts.push_back({from.x + (to.x - from.x) * t + rng.range(-width * 2, width * 2),
                       from.y + (to.y - from.y) * t + rng.range(-width * 2, width * 2)});
    }
    pts.push_back(to);
    cv.line(pts, color, width);
    if (depth <= 0) return;
    // Only inner points branch. Each level cuts the width to 0.6 and depth by one, which ends the
    // recursion: width 4 at depth 2 gives 4, 2.4 and 1.44.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        if (!rng.chance(0.45)) continue;
        double dx = to.x - from.x, dy = to.y - from.y;
        double len = std::hypot(dx, dy) * rng.range(0.2, 0.4);
        double a = std::atan2(dy, dx) + (rng.chance(0.5) ? 1 : -1) * rng.range(0.5, 1.1);
        crack(cv, rng, pts[i], {pts[i].x + std::cos(a) * len, pts[i].y + std::sin(a) * len}, width * 0.6, color,
              depth - 1);
    }
}

Canvas scaled(const Canvas& src, double scale) {
    Canvas out(static_cast<int>(std::lround(src.width() * scale)), static_cast<int>(std::lround(src.height() * scale)));
    cairo_t* cr = out.cr();
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the surface
    // becomes the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    return out;
}

void fade(Canvas& cv, double a) {
    cairo_surface_t* s = cv.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cv.height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < cv.width(); ++x) {
            uint32_t p = row[x];
            auto ch = [&](int shift) { return static_cast<uint32_t>(std::lround(((p >> shift) & 0xff) * a)) << shift; };
            // a must stay within 0 to 1, because a channel above 255 would spill into its
            // neighbour. At 0.5 the pixel 0x80402010 becomes 0x40201008.
            row[x] = ch(24) | ch(16) | ch(8) | ch(0);  // premultiplied: every channel scales
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace artfx
