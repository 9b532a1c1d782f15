#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// Sprite frames by name, as sprite sheets add them.
class SpriteFrameCache {
public:
    void addSpriteFrame(const std::string& name, SpriteFrame* frame) { frames_[name] = frame; }
    // Null if no sheet added such a frame.
    SpriteFrame* getSpriteFrame(const std::string& name) const;
    void removeSpriteFrame(const std::string& name) { frames_.erase(name); }
    void removeAll() {
        frames_.clear();
        framesBySheet_.clear();
    }
    std::vector<std::string> frameNames() const;
    std::size_t size() const { return frames_.size(); }

    // Adds every frame of a plist sprite sheet (content-relative path). False, with the reason
    // said, if the sheet or its texture cannot be read; a frame reaching outside its texture is
    // said and left out, the others are added, and the call returns false. A sheet already added
    // is not read again.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Removes the frames a sheet added.
    void removeSpriteFramesFromFile(const std::string& plistPath);

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesBySheet_;
};

} // namespace eng
