#pragma once
// Counts the heap allocations made while a counter is open. Include this header in exactly one
// source file of a benchmark binary: it replaces the global operator new and delete for that
// binary (everything else in it, the engine and the game included, allocates through them).
//
//   AllocCounter counter;   // counts from here...
//   frame();
//   counter.stop();          // ...to here: counter.allocations(), counter.bytes()

#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchalloc {

inline bool counting = false;
inline std::size_t allocations = 0;
inline std::size_t bytes = 0;

inline void* allocate(std::size_t size) {
    if (counting) {
        ++allocations;
        bytes += size;
    }
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) {
        ++allocations;
        bytes += size;
    }
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

} // namespace benchalloc

class AllocCounter {
public:
    AllocCounter() { start(); }
    void start() {
        startAllocations_ = benchalloc::allocations;
        startBytes_ = benchalloc::bytes;
        benchalloc::counting = true;
    }
    void stop() {
        benchalloc::counting = false;
        allocations_ += benchalloc::allocations - startAllocations_;
        bytes_ += benchalloc::bytes - startBytes_;
    }
    std::size_t allocations() const { return allocations_; }
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t startAllocations_ = 0, startBytes_ = 0;
    std::size_t allocations_ = 0, bytes_ = 0;
};

void* operator new(std::size_t size) { return benchalloc::allocate(size); }
void* operator new[](std::size_t size) { return benchalloc::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return benchalloc::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return benchalloc::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return benchalloc::allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return benchalloc::allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
