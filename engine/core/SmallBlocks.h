#pragma once

#include <cstddef>

namespace eng {

// The engine's free lists of small blocks: a freed block is kept on a list of its size (in steps
// of 16 bytes up to 1 KiB, per thread) and handed to the next request of that size, so what a fight
// makes and drops by the thousand (effects, their actions and the lists inside them) stops
// reaching the heap once the lists hold the most alive at once. The lists keep what they hold.
// Larger requests go to the heap. A block goes back with the size it was asked for. A list that
// runs dry takes room for several blocks at once.
namespace smallBlocks {
constexpr std::size_t kLargest = 1024;
void* allocate(std::size_t size);
void free(void* p, std::size_t size) noexcept;
} // namespace smallBlocks

// A standard allocator over the small blocks, for the containers inside short-lived engine
// objects: std::vector<T, SmallBlockAllocator<T>>.
template <class T>
struct SmallBlockAllocator {
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(smallBlocks::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { smallBlocks::free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const SmallBlockAllocator<U>&) const noexcept { return false; }
};

} // namespace eng
