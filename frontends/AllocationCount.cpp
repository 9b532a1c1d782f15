/*
 * Replaces the global allocation operators so that allocations can be counted. The plain and the
 * aligned forms each go through one helper, which raises the calling thread's counter and then
 * asks the C heap. The delete forms all end in free(), which takes back blocks from malloc and
 * aligned_alloc alike. The count only rises, so the cost of a stretch of code is the difference
 * between two readings.
 */
#include "frontends/AllocationCount.h"

#include <cstdlib>
#include <new>

// Every operator new of the game's binaries comes here: a count per thread (the game thread's
// is the one the frame log reads; a writer thread's allocations are its own), then malloc.
namespace {
// Being per thread, the counter needs no lock or atomic.
thread_local std::uint64_t allocations = 0;

void* allocate(std::size_t size) {
    // Raised before the heap is asked, so a request that fails is counted too.
    ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc expects a multiple of the alignment: 100 bytes at 64 become 128. A size of 0
    // stays 0 here and takes one whole alignment step below.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
} // namespace

std::uint64_t threadAllocations() { return allocations; }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
