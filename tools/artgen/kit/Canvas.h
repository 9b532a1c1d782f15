// A Cairo drawing surface for flat-shaded game art: filled shapes with a dark outline, written as PNG.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artkit {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; anything else is opaque black.
    static Rgba hex(const char* text);
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Lighter (amount > 0) or darker (amount < 0) along the same hue; amount in -1..1.
    Rgba shade(double amount) const;
};

struct Pt {
    double x = 0, y = 0;
};

// The outline every character and prop wears so it stands off the background.
struct Stroke {
    Rgba color = Rgba::hex("#14110f");
    double width = 3.0;  // pixels
};

// Owns an ARGB32 surface. Coordinates are Cairo's: origin top-left, y down, pixels.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }              // for anything the helpers below do not cover
    cairo_surface_t* surface() const { return surface_; }

    void clear(Rgba color = {0, 0, 0, 0});

    // Shapes: each fills with `fill` and, if given, strokes the same path with `stroke`.
    void rect(double x, double y, double w, double h, Rgba fill, const Stroke* stroke = nullptr);
    void roundRect(double x, double y, double w, double h, double radius, Rgba fill, const Stroke* stroke = nullptr);
    void ellipse(double cx, double cy, double rx, double ry, Rgba fill, const Stroke* stroke = nullptr);
    void circle(double cx, double cy, double r, Rgba fill, const Stroke* stroke = nullptr) { ellipse(cx, cy, r, r, fill, stroke); }
    void polygon(const std::vector<Pt>& points, Rgba fill, const Stroke* stroke = nullptr);
    // A closed smooth outline through the points (Catmull-Rom turned into Bezier segments).
    void blob(const std::vector<Pt>& points, Rgba fill, const Stroke* stroke = nullptr);
    // An open line, round caps; for hair strands, cracks, stitches, straps.
    void line(const std::vector<Pt>& points, Rgba color, double width);
    // A limb segment: a capsule from a to b, width wa at a and wb at b.
    void limb(Pt a, Pt b, double wa, double wb, Rgba fill, const Stroke* stroke = nullptr);

    // Any path built by `path` (on cr()), filled then outlined.
    void shape(const std::function<void(cairo_t*)>& path, Rgba fill, const Stroke* stroke = nullptr);
    // Fills the path already built on cr(), then outlines it if `stroke` is given.
    void fillPath(Rgba fill, const Stroke* stroke = nullptr) { finish(fill, stroke); }

    // Draws `other` with its top-left at (x, y).
    void blit(const Canvas& other, double x, double y);

    // Writes a PNG; false (and a message on stderr, under `program`'s name) if the file cannot be written.
    bool savePng(const std::string& path, const char* program = "artgen") const;

    // Smallest rectangle holding every pixel with alpha > 0; {0,0,0,0} when the canvas is empty.
    struct Box { int x = 0, y = 0, w = 0, h = 0; };
    Box opaqueBounds() const;

private:
    void finish(Rgba fill, const Stroke* stroke);

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void setColor(cairo_t* cr, Rgba c);
// Adds a rectangle with corners rounded by `r` to the current path, as a closed sub-path.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds the closed smooth outline through `points` (Catmull-Rom as Bezier segments) to the current
// path; fewer than three points add nothing.
void blobPath(cairo_t* cr, const std::vector<Pt>& points);

}  // namespace artkit
