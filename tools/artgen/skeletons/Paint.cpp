/*
 * Shapes are closures that hold a copy of their geometry and append it to the current cairo path
 * when called. That lets the painting functions replay one shape several times, for the clip, the
 * fill and the outline. Each replay follows a cairo_new_path, since leftover segments would
 * otherwise join the shape.
 */
#include "skeletons/Paint.h"

#include <cmath>

namespace artgen {

const Rgba kInk = Rgba::hex("#16120f");

PathFn capsule(Pt a, Pt b, double wa, double wb) {
    return [=](cairo_t* cr) {
        double dx = b.x - a.x, dy = b.y - a.y;
        double ang = std::atan2(dy, dx);
        cairo_new_sub_path(cr);
        // Half a circle around b, then half around a; cairo joins the arcs with straight lines,
        // which become the sides. Differing widths give a taper.
        cairo_arc(cr, b.x, b.y, wb / 2, ang - M_PI / 2, ang + M_PI / 2);
        cairo_arc(cr, a.x, a.y, wa / 2, ang + M_PI / 2, ang + 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

PathFn ellipse(Pt c, double rx, double ry, double rotationDeg) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, rotationDeg * M_PI / 180);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        // Restored before anyone strokes the path, so the outline keeps an even width instead of
        // being stretched by rx and ry. The radii must not be zero, as cairo rejects such a scale.
        cairo_restore(cr);
    };
}

PathFn poly(const std::vector<Pt>& pts) {
    return [=](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

PathFn blob(const std::vector<Pt>& p) {
    return [=](cairo_t* cr) { artkit::blobPath(cr, p); };
}

PathFn roundBox(double x0, double y0, double x1, double y1, double r) {
    return [=](cairo_t* cr) {
        // Keeps opposite corners from overlapping: a 30 by 10 box with r = 8 gets 5.
        double rr = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x1 - rr, y0 + rr, rr, -M_PI / 2, 0);
        cairo_arc(cr, x1 - rr, y1 - rr, rr, 0, M_PI / 2);
        cairo_arc(cr, x0 + rr, y1 - rr, rr, M_PI / 2, M_PI);
        cairo_arc(cr, x0 + rr, y0 + rr, rr, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

void cel(artkit::Canvas& c, const PathFn& path, Rgba base, double shade, double light, double outline) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The whole clipped shape gets the shade colour first; the shifted base copy then leaves a
    // band of it at the lower right.
    artkit::setColor(cr, base.shade(shade));
    cairo_paint(cr);
    // The lit copy is shifted toward the upper left (y up in skeleton space).
    cairo_translate(cr, -light, light);
    cairo_new_path(cr);
    path(cr);
    artkit::setColor(cr, base);
    cairo_fill(cr);
    cairo_restore(cr);
    // Stroked after the restore, without clip or shift, so the line follows the true edge and
    // keeps its outer half.
    if (outline > 0) {
        cairo_new_path(cr);
        path(cr);
        artkit::setColor(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

void flat(artkit::Canvas& c, const PathFn& path, Rgba color) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    path(cr);
    artkit::setColor(cr, color);
    cairo_fill(cr);
}

void within(artkit::Canvas& c, const PathFn& clip, const std::function<void()>& inside) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    clip(cr);
    cairo_clip(cr);
    inside();
    cairo_restore(cr);
}

void stroke(artkit::Canvas& c, const std::vector<Pt>& pts, Rgba color, double width) { c.line(pts, color, width); }

}  // namespace artgen
