#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>
#include <new>

namespace eng {

namespace {
constexpr std::size_t kStep = 16, kLargestPooled = 512;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeLists[kLargestPooled / kStep + 1] = {};

std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }
} // namespace

void* Ref::operator new(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    FreeBlock*& list = freeLists[sizeClass(size)];
    if (!list) return ::operator new(sizeClass(size) * kStep);
    FreeBlock* block = list;
    list = block->next;
    return block;
}

void Ref::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargestPooled) {
        ::operator delete(p);
        return;
    }
    FreeBlock* block = static_cast<FreeBlock*>(p);
    FreeBlock*& list = freeLists[sizeClass(size)];
    block->next = list;
    list = block;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::get().add(this);
    return this;
}

} // namespace eng
