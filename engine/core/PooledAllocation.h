#pragma once

#include <cstddef>
#include <new>

namespace eng {

// Inherit from PooledAllocation<T> to give T a free list: a freed T's memory is kept and handed
// to the next T made, so objects made and dropped every few frames (track entries) stop reaching
// the heap once the list has grown to the most alive at once. Objects of classes derived from T,
// being larger, go to the heap as usual. The engine runs on one thread; so does this list. Its
// memory is never given back: it is bounded by the peak count.
template <class T>
class PooledAllocation {
public:
    static void* operator new(std::size_t size) {
        if (size != sizeof(T) || !freeList_) return ::operator new(size);
        FreeBlock* block = freeList_;
        freeList_ = block->next;
        return block;
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        if (!p) return;
        if (size != sizeof(T)) {
            ::operator delete(p);
            return;
        }
        static_assert(sizeof(T) >= sizeof(void*), "a pooled object holds at least a pointer");
        FreeBlock* block = static_cast<FreeBlock*>(p);
        block->next = freeList_;
        freeList_ = block;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static inline FreeBlock* freeList_ = nullptr;
};

} // namespace eng
