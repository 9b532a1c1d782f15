#pragma once

#include "engine/core/SmallBlocks.h"

#include <cstddef>

namespace eng {

// Inherit from PooledAllocation<T> to give T's objects the engine's small-block free lists
// (SmallBlocks.h): objects made and dropped every few frames (schedule and action entries) stop
// reaching the heap once the lists hold the most alive at once.
template <class T>
class PooledAllocation {
public:
    static void* operator new(std::size_t size) { return smallBlocks::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { smallBlocks::free(p, size); }
};

} // namespace eng
