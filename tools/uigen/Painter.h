#pragma once

#include "Palette.h"
#include "kit/Canvas.h"

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace uigen {

// One picture being drawn on the art kit's canvas: y-down pixels, saved as PNG when done. The
// helpers build paths for the caller to fill, as the interface's shapes are layered by hand.
class Painter {
public:
    Painter(int width, int height);

    cairo_t* cr() const { return canvas_.cr(); }
    int width() const { return canvas_.width(); }
    int height() const { return canvas_.height(); }

    void color(const Rgba& c) const { artkit::setColor(cr(), c); }
    void roundedRect(double x, double y, double w, double h, double r) const {
        artkit::roundRectPath(cr(), x, y, w, h, r);
    }
    // Fills the current path, then strokes it with `outline` at `lineWidth` (0: no stroke).
    void fillStroke(const Rgba& fill, const Rgba& outline, double lineWidth);
    void circle(double cx, double cy, double r) const;
    // A closed outline through `points`, corner to corner.
    void polygon(std::initializer_list<artkit::Pt> points) const;
    void line(double x0, double y0, double x1, double y1, double width, const Rgba& c);

    // False, with the reason on stderr, if the file cannot be written.
    bool save(const std::string& path) const { return canvas_.savePng(path, "zombie-uigen"); }

private:
    artkit::Canvas canvas_;
};

} // namespace uigen
