#pragma once

namespace game {

// A process-wide object made on first use and never destroyed (it outlives every scene that
// clears its entries on the way out).
template <class T>
class Singleton {
public:
    static T* instance() {
        static T* object = new T();
        return object;
    }
};

} // namespace game
