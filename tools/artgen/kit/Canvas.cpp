/*
 * Draws filled and outlined shapes on an in-memory Cairo surface, reads back their extent and
 * saves the result as PNG. The closed shapes drop any leftover path, build their own on cr_ and
 * pass it to finish(), which uses it up; line() strokes directly. Colour and line width stay set
 * on cr_ between calls, so each drawing call sets what it needs. The surface and context are owned
 * and moved as a pair, and a moved-from canvas holds two nulls, fit only to be destroyed or
 * assigned to.
 */
#include "kit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace artkit {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Rgba Rgba::hex(const char* text) {
    if (!text || text[0] != '#') return {};
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return {};
    double v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {};
        // Two digits make one byte: "#14110f" gives red 1 * 16 + 4 = 20, and 20 / 255 is about
        // 0.078.
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

Rgba Rgba::shade(double amount) const {
    // Moves a channel by a fraction of its distance to white or to black: 0.2 becomes 0.2 + 0.8 *
    // 0.5 = 0.6 at amount 0.5, and 0.1 at -0.5. An amount beyond -1..1 would push channels out of
    // range.
    auto f = [amount](double c) { return amount >= 0 ? c + (1 - c) * amount : c * (1 + amount); };
    return {f(r), f(g), f(b), a};
}

void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void blobPath(cairo_t* cr, const std::vector<Pt>& p) {
    size_t n = p.size();
    if (n < 3) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the closed list; adding n before taking 1 away keeps the unsigned
        // index from going below zero at i = 0.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        // The tangent at a point is half the span between its neighbours, and a Bezier handle is a
        // third of the tangent, hence the sixth: neighbours at x 0 and 12 put the handle 2 beyond
        // p1.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the first
    // corner. The straight sides come from the same joining between one arc and the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    clear();
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(std::exchange(o.surface_, nullptr)), cr_(std::exchange(o.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = std::exchange(o.surface_, nullptr);
        cr_ = std::exchange(o.cr_, nullptr);
    }
    return *this;
}

void Canvas::clear(Rgba color) {
    cairo_save(cr_);
    // SOURCE replaces the pixels; under the default operator, painting a transparent colour would
    // leave the old picture in place.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setColor(cr_, color);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// The outline goes on after the fill, centred on the path: a width of 3 covers 1.5 pixels inside
// the shape and adds 1.5 outside it.
void Canvas::finish(Rgba fill, const Stroke* stroke) {
    setColor(cr_, fill);
    if (stroke) {
        cairo_fill_preserve(cr_);
        setColor(cr_, stroke->color);
        cairo_set_line_width(cr_, stroke->width);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
}

void Canvas::rect(double x, double y, double w, double h, Rgba fill, const Stroke* stroke) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    finish(fill, stroke);
}

void Canvas::roundRect(double x, double y, double w, double h, double r, Rgba fill, const Stroke* stroke) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr_);
    roundRectPath(cr_, x, y, w, h, r);
    finish(fill, stroke);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba fill, const Stroke* stroke) {
    // A zero scale cannot be inverted and would put the context into a lasting error state, after
    // which cairo ignores all drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The finished path survives the restore, while the scale is gone before the stroke, so the
    // outline has an even width on a stretched ellipse.
    cairo_restore(cr_);
    finish(fill, stroke);
}

void Canvas::polygon(const std::vector<Pt>& pts, Rgba fill, const Stroke* stroke) {
    if (pts.size() < 3) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    cairo_close_path(cr_);
    finish(fill, stroke);
}

void Canvas::blob(const std::vector<Pt>& p, Rgba fill, const Stroke* stroke) {
    if (p.size() < 3) return;
    cairo_new_path(cr_);
    blobPath(cr_, p);
    finish(fill, stroke);
}

void Canvas::line(const std::vector<Pt>& pts, Rgba color, double width) {
    if (pts.size() < 2) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    setColor(cr_, color);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::limb(Pt a, Pt b, double wa, double wb, Rgba fill, const Stroke* stroke) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    if (len < 1e-6) {
        circle(a.x, a.y, std::max(wa, wb) / 2, fill, stroke);
        return;
    }
    double ang = std::atan2(dy, dx);
    double ra = wa / 2, rb = wb / 2;
    cairo_new_path(cr_);
    // Two half circles face away from each other and cairo joins them with the sides. From (0,0)
    // to (10,0) with widths 4 and 2, the path runs (10,-1), (11,0), (10,1), then (0,2), (-2,0),
    // (0,-2).
    cairo_arc(cr_, b.x, b.y, rb, ang - M_PI / 2, ang + M_PI / 2);
    cairo_arc(cr_, a.x, a.y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
    cairo_close_path(cr_);
    finish(fill, stroke);
}

void Canvas::shape(const std::function<void(cairo_t*)>& path, Rgba fill, const Stroke* stroke) {
    cairo_new_path(cr_);
    path(cr_);
    finish(fill, stroke);
}

void Canvas::blit(const Canvas& other, double x, double y) {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool Canvas::savePng(const std::string& path, const char* program) const {
    cairo_surface_flush(surface_);
    cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

Canvas::Box Canvas::opaqueBounds() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // Starts inside out so the first visible pixel sets all four limits; x1 still at -1 afterwards
    // means there was none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace artkit
