#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A frame-by-frame animation: frames shown `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    // Over a list shared with other animations (SpriteFrameCache::numberedFrames): nothing copied.
    static Animation* create(std::shared_ptr<const FrameList> frames, float delayPerUnit, unsigned loops = 1);

    const FrameList& frames() const;
    float delayPerUnit() const { return delay_; }
    unsigned loops() const { return loops_; }
    float duration() const { return delay_ * float(frames().size()) * float(loops_); }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

    bool init() { return true; }

private:
    std::shared_ptr<const FrameList> frames_;  // never changed once made, so it may be shared
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

} // namespace eng
