#include "Painter.h"

#include <cmath>
#include <cstdio>

namespace uigen {

Painter::Painter(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Painter::~Painter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Painter::color(const Rgba& c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Painter::roundedRect(double x, double y, double w, double h, double r) const {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Painter::fillStroke(const Rgba& fill, const Rgba& outline, double lineWidth) const {
    color(fill);
    if (lineWidth > 0) {
        cairo_fill_preserve(cr_);
        color(outline);
        cairo_set_line_width(cr_, lineWidth);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
}

void Painter::circle(double cx, double cy, double r) const {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Painter::line(double x0, double y0, double x1, double y1, double width, const Rgba& c) const {
    color(c);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
}

bool Painter::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "zombie-uigen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace uigen
