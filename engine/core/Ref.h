#pragma once

#include <cstddef>

namespace eng {

// Intrusive reference count. A new object starts owned once (count 1); `autorelease` hands that
// first ownership to the release pool, which gives it up at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    // Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // Engine objects come and go by the thousand in a fight (effects, their actions, track
    // entries): their memory comes from the small-block free lists (SmallBlocks.h), so a steady
    // fight allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned refs_ = 1;
};

// The engine's create pattern: construct, initialise, hand to the release pool. A failed `init`
// frees the object and yields null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
