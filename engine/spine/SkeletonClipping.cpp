/*
 * Keeps a clipping polygon as counter-clockwise triangles and cuts drawn triangles to them. begin
 * must run before clip: it turns the polygon into pieces, and clip then cuts each triangle to
 * every piece in turn and gathers what remains. The working lists are members, so their storage is
 * reused between calls, and the list clip returns holds only until the next clip.
 */
#include "engine/spine/SkeletonClipping.h"

#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b. For (0,0),
// (1,0), (0,1) it is 1.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

// With fewer than three corners clipping is still active but has no pieces, so clip then returns
// nothing.
void SkeletonClipping::begin(const std::vector<float>& polygon) {
    active_ = true;
    triangles_.clear();
    const std::size_t n = polygon.size() / 2;
    if (n < 3) return;
    // Counter-clockwise order, so a piece's inside is to the left of each of its edges.
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        area += polygon[i * 2] * polygon[j * 2 + 1] - polygon[j * 2] * polygon[i * 2 + 1];
    }
    std::vector<std::size_t> left;
    // A negative area means clockwise, so the corners are taken backwards.
    for (std::size_t i = 0; i < n; ++i) left.push_back(area >= 0 ? i : n - 1 - i);
    auto x = [&](std::size_t k) { return polygon[left[k] * 2]; };
    auto y = [&](std::size_t k) { return polygon[left[k] * 2 + 1]; };
    // Ear clipping: cut off a convex corner with no other corner inside it, until a triangle is left.
    std::size_t guard = n * n + 8;
    // The guard bounds the loop whatever the input.
    while (left.size() > 3 && guard-- > 0) {
        bool cut = false;
        const std::size_t m = left.size();
        for (std::size_t k = 0; k < m && !cut; ++k) {
            std::size_t p = (k + m - 1) % m, q = (k + 1) % m;
            if (cross(x(p), y(p), x(k), y(k), x(q), y(q)) <= 0) continue;  // a reflex corner
            bool empty = true;
            for (std::size_t o = 0; o < m && empty; ++o) {
                if (o == p || o == k || o == q) continue;
                // A corner on the border counts as inside, so it blocks the ear.
                if (cross(x(p), y(p), x(k), y(k), x(o), y(o)) >= 0 && cross(x(k), y(k), x(q), y(q), x(o), y(o)) >= 0 &&
                    cross(x(q), y(q), x(p), y(p), x(o), y(o)) >= 0)
                    empty = false;
            }
            if (!empty) continue;
            triangles_.insert(triangles_.end(), {x(p), y(p), x(k), y(k), x(q), y(q)});
            left.erase(left.begin() + std::ptrdiff_t(k));
            cut = true;
        }
        if (!cut) break;  // not a simple polygon: what is left is taken as one fan below
    }
    for (std::size_t k = 1; k + 1 < left.size(); ++k)
        triangles_.insert(triangles_.end(), {x(0), y(0), x(k), y(k), x(k + 1), y(k + 1)});
}

const std::vector<SkeletonClipping::Point>& SkeletonClipping::clip(const Point& a, const Point& b, const Point& c) {
    out_.clear();
    for (std::size_t t = 0; t + 5 < triangles_.size(); t += 6) {
        polygon_.assign({a, b, c});
        // Sutherland-Hodgman: keep what lies left of each edge of the piece.
        for (int e = 0; e < 3 && !polygon_.empty(); ++e) {
            float ex = triangles_[t + std::size_t(e) * 2], ey = triangles_[t + std::size_t(e) * 2 + 1];
            int f = (e + 1) % 3;
            float fx = triangles_[t + std::size_t(f) * 2], fy = triangles_[t + std::size_t(f) * 2 + 1];
            next_.clear();
            for (std::size_t i = 0; i < polygon_.size(); ++i) {
                const Point& p = polygon_[i];
                const Point& q = polygon_[(i + 1) % polygon_.size()];
                float sp = cross(ex, ey, fx, fy, p.x, p.y), sq = cross(ex, ey, fx, fy, q.x, q.y);
                if (sp >= 0) next_.push_back(p);
                if ((sp >= 0) != (sq >= 0)) {
                    // The signs differ here, so the divisor is not zero: sp 3 and sq -1 give k =
                    // 0.75.
                    float k = sp / (sp - sq);
                    next_.push_back({p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k, p.u + (q.u - p.u) * k, p.v + (q.v - p.v) * k});
                }
            }
            polygon_.swap(next_);
        }
        // Cutting a convex shape by a line leaves it convex, so a fan from its first point covers
        // it.
        for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) out_.insert(out_.end(), {polygon_[0], polygon_[i], polygon_[i + 1]});
    }
    return out_;
}

} // namespace eng
