/*
 * Implements the path and stroke helpers on top of the art kit's canvas; circle and polygon only
 * add to the current path, while fillStroke and line paint.
 */
#include "Painter.h"

#include <cmath>

namespace uigen {

Painter::Painter(int width, int height) : canvas_(width, height) {
    cairo_set_antialias(cr(), CAIRO_ANTIALIAS_GOOD);
}

void Painter::fillStroke(const Rgba& fill, const Rgba& outline, double lineWidth) {
    artkit::Stroke stroke{outline, lineWidth};
    canvas_.fillPath(fill, lineWidth > 0 ? &stroke : nullptr);
}

void Painter::circle(double cx, double cy, double r) const {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the circle.
    cairo_new_sub_path(cr());
    cairo_arc(cr(), cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr());
}

void Painter::polygon(std::initializer_list<artkit::Pt> points) const {
    // Needs at least one point, as the first is read unchecked.
    const artkit::Pt* p = points.begin();
    cairo_move_to(cr(), p->x, p->y);
    for (++p; p != points.end(); ++p) cairo_line_to(cr(), p->x, p->y);
    cairo_close_path(cr());
}

void Painter::line(double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    canvas_.line({{x0, y0}, {x1, y1}}, c, width);
}

} // namespace uigen
