/*
 * Looks up parts of a loaded skeleton by name: bones and slots go through hash maps filled while
 * reading, the rest through a linear search that returns the first match.
 */
#include "engine/spine/SkeletonData.h"

namespace eng {

int SkeletonData::findBone(const std::string& name) const {
    auto it = boneIndex_.find(name);
    return it == boneIndex_.end() ? -1 : it->second;
}

int SkeletonData::findSlot(const std::string& name) const {
    auto it = slotIndex_.find(name);
    return it == slotIndex_.end() ? -1 : it->second;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    // The returned pointer belongs to this data and lives as long as it does.
    for (const auto& s : skins_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const SpineEventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& e : events_)
        if (e.name == name) return &e;
    return nullptr;
}

const SpineAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations_)
        if (a->name() == name) return a.get();
    return nullptr;
}

} // namespace eng
