#pragma once

#include "engine/math/Geometry.h"

#include <cstdint>
#include <string>

namespace game {

// A 64-bit FNV-1a hash over a canonical byte stream: every value is fed in a fixed order and a
// fixed width (integers as 8 little-endian bytes, floats by their bits, strings with their length
// first), so equal states hash equal on every run and every machine of the same build.
//
// ofGame() is what the simulator reports as "stateHash": what a replay must reproduce. Two runs
// with the same seed and input give the same hash; any difference in play changes it.
class StateHash {
public:
    void add(std::int64_t v);
    void add(int v) { add(std::int64_t(v)); }
    void add(unsigned v) { add(std::int64_t(v)); }
    void add(bool v) { add(std::int64_t(v)); }
    void add(std::uint64_t v);
    void add(float v);
    void add(eng::Vec2 v) { add(v.x); add(v.y); }
    void add(const std::string& s);
    void add(const char* s) { add(std::string(s)); }
    // Starts a new part (a section name), so values cannot slide from one part into the next.
    void part(const char* name) { add(name); }

    std::uint64_t value() const { return hash_; }
    // The value as 16 lower-case hex digits.
    std::string hex() const;

    // The running game: frame, scene, generator, popups, balances and saved values that change in
    // play, and in a battle the level's script, the world layer, both roles and the five lists.
    static StateHash ofGame();

private:
    void bytes(const void* data, std::size_t size);

    std::uint64_t hash_ = 14695981039346656037ull;  // the FNV-1a 64 offset basis
};

} // namespace game
