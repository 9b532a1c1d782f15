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
} // namespace

void* allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    if (size == 0) size = 1;
    FreeBlock*& list = freeLists[sizeClass(size)];
    if (!list) return ::operator new(sizeClass(size) * kStep);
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
