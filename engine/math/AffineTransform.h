#pragma once

#include "engine/math/Geometry.h"

namespace eng {

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `degrees` clockwise, as nodes rotate on screen.
    static AffineTransform rotationClockwise(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Rect applyToRect(const Rect& r) const;
    // this ∘ other: apply `other` first, then this.
    AffineTransform operator*(const AffineTransform& other) const;
    AffineTransform inverse() const;
};

} // namespace eng
