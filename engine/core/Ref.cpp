#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/SmallBlocks.h"

#include <cassert>

namespace eng {

void* Ref::operator new(std::size_t size) { return smallBlocks::allocate(size); }

void Ref::operator delete(void* p, std::size_t size) noexcept { smallBlocks::free(p, size); }

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::get().add(this);
    return this;
}

} // namespace eng
