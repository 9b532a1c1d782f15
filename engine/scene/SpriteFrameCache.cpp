/*
 * Looks frames up by name and builds numbered runs of them as shared lists, kept until the set of
 * frames changes.
 */
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

SpriteFrame* SpriteFrameCache::getSpriteFrame(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    for (const auto& [name, frame] : frames_) names.push_back(name);
    return names;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = framesBySheet_.find(plistPath);
    if (it == framesBySheet_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    framesBySheet_.erase(it);
    // Cached lists hold references to their frames, so without this the removed ones would stay
    // alive and still be handed out.
    numbered_.clear();
}

std::shared_ptr<const FrameList> SpriteFrameCache::numberedFrames(const char* prefix, int first, int last) {
    probe_.prefix = prefix;
    probe_.first = first;
    probe_.last = last;
    auto found = numbered_.find(probe_);
    if (found != numbered_.end()) return found->second;
    auto list = std::make_shared<FrameList>();
    std::string name;
    for (int n = first; n <= last; ++n) {
        name = prefix;
        name += std::to_string(n);
        name += ".png";
        // Gaps close up: for 1 to 3 with no 2, the list holds frames 1 and 3.
        if (SpriteFrame* f = getSpriteFrame(name)) list->push_back(f);
    }
    // An empty list is cached too. The key is copied, so probe_ keeps its string's room.
    return numbered_.emplace(probe_, std::move(list)).first->second;
}

} // namespace eng
