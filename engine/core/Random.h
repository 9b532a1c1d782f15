#pragma once

#include <cstdint>

namespace eng {

// The C library's 48-bit linear congruential generator (srand48/lrand48), kept here so a seed and
// an input script replay a run exactly on every platform.
class Random48 {
public:
    explicit Random48(long seed = 0) { seed48(seed); }

    // As srand48: the high 32 bits of the state are the seed, the low 16 bits 0x330E.
    void seed48(long seed);
    // As lrand48: the next non-negative 31-bit value.
    long next();
    // next() × 2^-31, uniform in [0, 1).
    double nextUnit();

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = 0;
};

// The generator every game system draws from.
Random48& gameRandom();

// a + (b + 1 - a) × u, u in [0, 1): truncated toward zero it is an integer from a to b (0 ≤ a ≤ b).
float randRange(float a, float b);
// a + (b - a) × u, u in [0, 1): a value in [a, b).
float fgRangeRand(float a, float b);

} // namespace eng
