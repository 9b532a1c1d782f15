#include "engine/core/SmallBlocks.h"

#include <new>

namespace eng::smallBlocks {

namespace {
constexpr std::size_t kStep = 16;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeLists[kLargest / kStep + 1] = {};

std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

#if defined(__SANITIZE_ADDRESS__)
#define ZOMBIE_BLOCKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOMBIE_BLOCKS_CHECKED 1
#endif
#endif

// A list ran dry: the most blocks of that size alive at once grew. Room for several is taken at
// once, so a fight whose crowd grows by one now and then reaches the heap a fraction as often.
// Under the address sanitizer each block is its own allocation, so a leaked object is still seen.
FreeBlock* newBlocks(std::size_t blockSize) {
#ifdef ZOMBIE_BLOCKS_CHECKED
    constexpr std::size_t kRoom = 0;
#else
    constexpr std::size_t kRoom = 4096;
#endif
    std::size_t count = kRoom / blockSize > 0 ? kRoom / blockSize : 1;
    char* room = static_cast<char*>(::operator new(count * blockSize));
    FreeBlock* head = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(room + i * blockSize);
        block->next = head;
        head = block;
    }
    return head;
}
} // namespace

void* allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    if (size == 0) size = 1;
    FreeBlock*& list = freeLists[sizeClass(size)];
    if (!list) list = newBlocks(sizeClass(size) * kStep);
    FreeBlock* block = list;
    list = block->next;
    return block;
}

void free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    if (size == 0) size = 1;
    FreeBlock* block = static_cast<FreeBlock*>(p);
    FreeBlock*& list = freeLists[sizeClass(size)];
    block->next = list;
    list = block;
}

} // namespace eng::smallBlocks
