#pragma once

#include "Palette.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace uigen {

// One picture being drawn: a Cairo ARGB surface in y-down pixels, saved as PNG when done.
class Painter {
public:
    Painter(int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void color(const Rgba& c) const;
    void roundedRect(double x, double y, double w, double h, double r) const;
    // Fills the current path, then strokes it with `outline` at `lineWidth` (0: no stroke).
    void fillStroke(const Rgba& fill, const Rgba& outline, double lineWidth) const;
    void circle(double cx, double cy, double r) const;
    void line(double x0, double y0, double x1, double y1, double width, const Rgba& c) const;

    // False, with the reason on stderr, if the file cannot be written.
    bool save(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace uigen
