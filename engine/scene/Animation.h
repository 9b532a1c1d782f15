/*
 * Keeps counted references to the frames, with one delay shared by them and a loop count, for
 * whoever plays them.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

// A frame-by-frame animation: frames shown `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    unsigned loops() const { return loops_; }
    // Covers all the loops: 6 frames at 0.1 seconds, looped twice, give 1.2 seconds. With no
    // frames it is 0.
    float duration() const { return delay_ * float(frames_.size()) * float(loops_); }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

    bool init() { return true; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

} // namespace eng
