#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::get() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed, like the director
    return *pool;
}

void AutoreleasePool::drain() {
    // A destructor that drains again leaves it to this loop, which is still walking its batch.
    if (inDrain_) return;
    inDrain_ = true;
    while (!objects_.empty()) {
        // The two buffers trade places, so neither is given up and a steady frame allocates
        // nothing here; objects autoreleased by the destructors land in the other one.
        draining_.swap(objects_);
        for (Ref* object : draining_) object->release();
        draining_.clear();
    }
    inDrain_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace eng
