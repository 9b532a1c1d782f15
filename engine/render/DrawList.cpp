/*
 * Expands a rectangle into corners, counter-clockwise from bottom-left to match the texture
 * coordinate arrays, and passes them to the corner-based addQuad; solid fills go the same way with
 * a null texture.
 */
#include "engine/render/DrawList.h"

namespace eng {

void DrawList::addQuad(const AffineTransform& world, const Rect& rect, const float (&u)[4], const float (&v)[4],
                       Color4B tint, const Texture* texture) {
    const Vec2 corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
                             {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    addQuad(world, corners, u, v, tint, texture);
}

void DrawList::addSolid(const AffineTransform& world, const Rect& rect, Color4B fill) {
    static constexpr float zero[4] = {0, 0, 0, 0};
    addQuad(world, rect, zero, zero, fill, nullptr);
}

} // namespace eng
