#pragma once

#include <cstdint>

// Heap allocations (operator new) made on the calling thread since it started: the frame log
// writes how many each frame made. The counting operator new is this binary's own.
std::uint64_t threadAllocations();
