/*
 * Plain colour values that start as white, opaque where they have an alpha, with exact comparison
 * for the byte forms.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Floating colour, components 0..1, as particle and skeleton colours are kept.
struct Color4F {
    // Nothing here holds the components to 0..1, so sums may leave that range; toBytes clamps
    // them.
    float r = 1, g = 1, b = 1, a = 1;
    Color4B toBytes() const;
};

} // namespace eng
