#pragma once

#include <vector>

namespace eng {

class Ref;

// Objects handed over by `Ref::autorelease`; `drain` (end of every frame) releases each once.
class AutoreleasePool {
public:
    static AutoreleasePool& get();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything queued so far, including objects queued by destructors it runs.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;  // the batch being released; kept, with its room, for the next
    bool inDrain_ = false;
};

} // namespace eng
