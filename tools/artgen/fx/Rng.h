// A small seeded generator for the art: the same seed draws the same picture on every machine
// (std::uniform_*_distribution is free to differ between standard libraries, this is not).
#pragma once

#include <cstdint>

namespace artfx {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint64_t bits() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return (bits() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * unit(); }
    int irange(int a, int b) { return a + static_cast<int>(unit() * (b - a + 1)); }  // a..b inclusive
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

}  // namespace artfx
