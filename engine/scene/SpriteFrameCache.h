#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Sprite frames by name, as sprite sheets add them.
class SpriteFrameCache {
public:
    void addSpriteFrame(const std::string& name, SpriteFrame* frame) {
        frames_[name] = frame;
        numbered_.clear();
    }
    // Null if no sheet added such a frame. Any text will do: a name is looked up as it stands.
    SpriteFrame* getSpriteFrame(std::string_view name) const;
    void removeSpriteFrame(const std::string& name) {
        frames_.erase(name);
        numbered_.clear();
    }
    void removeAll() {
        frames_.clear();
        framesBySheet_.clear();
        numbered_.clear();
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

    // The frames "<prefix><n>.png" for n from `first` to `last` that the loaded sheets have (the
    // others left out), as one list shared by every animation made of them: effects and bullets
    // start frame animations by the dozen a frame. Looked up again once the frames change.
    std::shared_ptr<const FrameList> numberedFrames(const char* prefix, int first, int last);

private:
    struct Numbered {
        std::string prefix;
        int first = 0, last = 0;
        bool operator<(const Numbered& o) const {
            return prefix != o.prefix ? prefix < o.prefix : first != o.first ? first < o.first : last < o.last;
        }
    };

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::map<std::string, std::vector<std::string>> framesBySheet_;
    std::map<Numbered, std::shared_ptr<const FrameList>> numbered_;
    Numbered probe_;  // the key looked up, kept so a look-up allocates nothing
};

} // namespace eng
