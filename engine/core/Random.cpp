#include "engine/core/Random.h"

#include <cmath>

namespace eng {

namespace {
constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

// Rounding a double into a float can land on the open upper bound; step back below it so a
// truncated result never leaves its range.
float belowBound(double value, double bound) {
    float f = static_cast<float>(value);
    if (static_cast<double>(f) >= bound && value < bound) f = std::nextafter(static_cast<float>(bound), -INFINITY);
    return f;
}
} // namespace

void Random48::seed48(long seed) {
    state_ = ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330E) & kMask;
}

long Random48::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<long>(state_ >> 17);
}

double Random48::nextUnit() { return static_cast<double>(next()) * (1.0 / 2147483648.0); }

Random48& gameRandom() {
    static Random48 generator;
    return generator;
}

float randRange(float a, float b) {
    double span = static_cast<double>(b) + 1.0 - a;
    double value = a + span * gameRandom().nextUnit();
    return span > 0 ? belowBound(value, static_cast<double>(b) + 1.0) : static_cast<float>(value);
}

float fgRangeRand(float a, float b) {
    double value = a + (static_cast<double>(b) - a) * gameRandom().nextUnit();
    return b > a ? belowBound(value, b) : static_cast<float>(value);
}

} // namespace eng
