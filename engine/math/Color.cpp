/*
 * Turns floating colours into bytes, clamped and rounded to nearest: 0.5 becomes 128, 1.7 becomes
 * 255.
 */
#include "engine/math/Color.h"

#include <algorithm>

namespace eng {

static std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color4B Color4F::toBytes() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

} // namespace eng
