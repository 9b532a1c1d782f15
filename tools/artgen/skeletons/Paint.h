// Flat cel-shaded painting for characters and props: a base colour, one shade on the side away
// from the light (the light comes from the upper left, the same in every picture), and a dark
// outline. All in skeleton space (y up) on a Rig part's canvas.
#pragma once

#include "kit/Canvas.h"

#include <functional>
#include <vector>

namespace artgen {

using artkit::Pt;
using artkit::Rgba;

using PathFn = std::function<void(cairo_t*)>;

inline Rgba hex(const char* h) { return Rgba::hex(h); }
extern const Rgba kInk;      // outline colour
constexpr double kLine = 4;  // outline width in skeleton units (about 2 px on screen at 0.56)

PathFn capsule(Pt a, Pt b, double wa, double wb);
PathFn ellipse(Pt c, double rx, double ry, double rotationDeg = 0);
PathFn poly(const std::vector<Pt>& pts);
PathFn blob(const std::vector<Pt>& pts);  // smooth closed curve through the points
PathFn roundBox(double x0, double y0, double x1, double y1, double r);

// Base colour, shade band (shade < 0 darkens), outline. `light` is how far the lit copy of the
// shape is shifted toward the light; a wider shift gives a wider shade band.
void cel(artkit::Canvas& c, const PathFn& path, Rgba base, double shade = -0.3, double light = 5, double outline = kLine);
// Flat fill, no outline (details drawn inside a shape: stains, stripes, eyes).
void flat(artkit::Canvas& c, const PathFn& path, Rgba color);
// Clip to `clip` while `inside` draws (patterns that must stay within a shape).
void within(artkit::Canvas& c, const PathFn& clip, const std::function<void()>& inside);
void stroke(artkit::Canvas& c, const std::vector<Pt>& pts, Rgba color, double width);

// Deterministic pseudo-random numbers for scatter (stains, cracks): same seed, same picture.
class Dice {
public:
    explicit Dice(unsigned seed) : s_(seed * 2654435761u + 1) {}
    double next() {  // [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ & 0xffffff) / double(0x1000000);
    }
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned s_;
};

}  // namespace artgen
