#pragma once

#include "engine/core/RefPtr.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace game {

// A battle list (counted references in order, a slot may be empty) whose erase moves whichever
// side of the erased slot is shorter. Shots leave their list oldest first: a volley that ends its
// flight in one frame costs each shot a step instead of a shift of every shot fired after it.
template <class T>
class ShotList {
public:
    using value_type = eng::RefPtr<T>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    std::size_t size() const { return slots_.size() - first_; }
    bool empty() const { return size() == 0; }
    value_type& operator[](std::size_t i) { return slots_[first_ + i]; }
    const value_type& operator[](std::size_t i) const { return slots_[first_ + i]; }
    value_type& back() { return slots_.back(); }
    iterator begin() { return slots_.data() + first_; }
    iterator end() { return slots_.data() + slots_.size(); }
    const_iterator begin() const { return slots_.data() + first_; }
    const_iterator end() const { return slots_.data() + slots_.size(); }

    void push_back(value_type item) { slots_.push_back(std::move(item)); }
    void pop_back() { slots_.pop_back(); }
    void clear() {
        slots_.clear();
        first_ = 0;
    }
    iterator erase(iterator at) {
        std::size_t i = std::size_t(at - begin());
        if (i < size() / 2) {
            std::move_backward(begin(), at, at + 1);
            slots_[first_++].reset();
            // The room before the first slot is given back once it outgrows what the list holds,
            // so a list fed at the back and emptied at the front stays in the room it has.
            if (first_ >= size()) {
                slots_.erase(slots_.begin(), slots_.begin() + long(first_));
                first_ = 0;
            }
        } else {
            std::move(at + 1, end(), at);
            slots_.pop_back();
        }
        return begin() + i;
    }

private:
    std::vector<value_type> slots_;
    std::size_t first_ = 0;  // slots before it are left over from erases at the front
};

} // namespace game
