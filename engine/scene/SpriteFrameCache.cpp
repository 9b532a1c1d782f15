/*
 * Looks frames up by name and drops a sheet's frames together, using the list of names kept for
 * that sheet.
 */
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, frame] : frames_) names.push_back(name);
    return names;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = framesBySheet_.find(plistPath);
    if (it == framesBySheet_.end()) return;
    // This releases only the cache's reference; a sprite showing the frame holds its own.
    for (const std::string& name : it->second) frames_.erase(name);
    framesBySheet_.erase(it);
}

} // namespace eng
