#pragma once

#include "engine/spine/SkeletonParts.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A set of attachments by slot and attachment name. A skeleton looks a name up in its current
// skin first, then in the default skin, so a skin only lists what it changes.
class Skin {
public:
    Skin(std::string name, std::size_t slotCount) : name_(std::move(name)), slots_(slotCount) {}

    const std::string& name() const { return name_; }
    const RegionAttachment* find(int slot, const std::string& attachment) const;
    void add(int slot, RegionAttachment attachment);
    // The constraints that apply only while a skin listing them is shown, by name.
    void addConstraint(std::string name) { constraints_.push_back(std::move(name)); }
    bool hasConstraint(const std::string& name) const {
        for (const std::string& c : constraints_)
            if (c == name) return true;
        return false;
    }
    // The bones posed only while a skin listing them is shown, by index.
    void addBone(int bone) { bones_.push_back(bone); }
    bool hasBone(int bone) const {
        for (int b : bones_)
            if (b == bone) return true;
        return false;
    }
    // Every attachment, for tools that list what a skin holds: (slot, attachment) pairs.
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t s = 0; s < slots_.size(); ++s)
            for (const auto& entry : slots_[s]) f(int(s), entry.second);
    }

private:
    std::string name_;
    std::vector<std::unordered_map<std::string, RegionAttachment>> slots_;  // by slot index
    std::vector<std::string> constraints_;
    std::vector<int> bones_;
};

} // namespace eng
