#pragma once

#include <vector>

namespace eng {

// Cuts triangles to the inside of a clipping polygon (any simple polygon, convex or not): the
// polygon is split into triangles by ear clipping, and each drawn triangle is cut to each of them.
// Texture coordinates are carried along, exact for a triangle's affine mapping.
class SkeletonClipping {
public:
    struct Point {
        float x, y, u, v;
    };

    // The polygon, x, y pairs, in the space the triangles come in.
    void begin(const std::vector<float>& polygon);
    void end() { active_ = false; }
    bool active() const { return active_; }
    // The pieces of triangle (a, b, c) inside the polygon, as triangles, three points each.
    const std::vector<Point>& clip(const Point& a, const Point& b, const Point& c);

private:
    bool active_ = false;
    std::vector<float> triangles_;  // the polygon's pieces, each three x, y pairs, counter-clockwise
    std::vector<Point> out_, polygon_, next_;
};

} // namespace eng
