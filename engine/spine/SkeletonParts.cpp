/*
 * Turns a region's size, trim offsets, scale, rotation and position into four bone-space corners,
 * each paired with its texture coordinate.
 */
#include "engine/spine/SkeletonParts.h"

#include "engine/spine/SpineAtlas.h"

#include <cmath>

namespace eng {

void RegionAttachment::place(const AtlasRegion& region) {
    // The attachment's size is the untrimmed picture's; a trimmed region covers only part of it.
    float regionScaleX = width / float(region.originalWidth) * scaleX;
    float regionScaleY = height / float(region.originalHeight) * scaleY;
    // Measured from the untrimmed picture's centre: width 100 over 50 original pixels at scaleX 1
    // gives 2 units a pixel, so offsetX 5 puts left at -40.
    float left = -width * 0.5f * scaleX + region.offsetX * regionScaleX;
    float bottom = -height * 0.5f * scaleY + region.offsetY * regionScaleY;
    float right = left + region.width * regionScaleX;
    float top = bottom + region.height * regionScaleY;

    float rad = rotation * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    const float corners[8] = {left, bottom, right, bottom, right, top, left, top};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[i * 2], cy = corners[i * 2 + 1];
        // Turning before adding x and y pivots the picture on its own centre, not the bone's
        // origin.
        offset[i * 2] = cx * cs - cy * sn + x;
        offset[i * 2 + 1] = cx * sn + cy * cs + y;
        uv[i * 2] = region.u[i];
        uv[i * 2 + 1] = region.v[i];
    }
}

} // namespace eng
