/*
 * Joins rectangles by their outer edges; one of zero size still counts, as a point at its origin.
 */
#include "engine/math/Geometry.h"

#include <algorithm>

namespace eng {

Rect Rect::unionWith(const Rect& r) const {
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng
