#pragma once

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace game {

// A fixed-size table of the game's globals (guns, levels, drop groups, saved lists) whose every
// index is checked. An index outside the table comes from bad data (a corrupt save, a data file
// asking for more than the table holds): the access is refused, said once, and the caller gets a
// scratch entry holding default values, so nothing is ever written out of range.
template <class T, int N>
class FixedTable {
public:
    static constexpr int kSize = N;

    FixedTable() = default;
    explicit FixedTable(const char* name) : name_(name) {}

    static constexpr int size() { return N; }
    static constexpr bool contains(int i) { return i >= 0 && i < N; }

    T& operator[](int i) { return contains(i) ? items_[std::size_t(i)] : refused(i); }
    const T& operator[](int i) const { return contains(i) ? items_[std::size_t(i)] : refused(i); }
    // Null for an index outside the table, without a message: for callers that test first.
    T* find(int i) { return contains(i) ? &items_[std::size_t(i)] : nullptr; }
    const T* find(int i) const { return contains(i) ? &items_[std::size_t(i)] : nullptr; }

    void fill(const T& value) { items_.fill(value); }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + N; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + N; }
    const char* name() const { return name_; }

private:
    T& refused(int i) const {
        eng::logErrorOnce(std::string("index:") + name_ + ":" + std::to_string(i),
                          std::string(name_) + "[" + std::to_string(i) + "] is outside the table of " +
                              std::to_string(N) + " entries; the access is refused");
        scratch_ = T();
        return scratch_;
    }

    std::array<T, N> items_{};
    mutable T scratch_{};
    const char* name_ = "table entry";
};

} // namespace game
