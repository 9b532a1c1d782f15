#pragma once

#include "engine/core/Ref.h"
#include "engine/spine/SpineAnimation.h"

namespace eng {

// One animation played on one track: what it plays, whether it loops, and where it is. Returned
// by setAnimation/addAnimation; the state holds it while it is current, queued or fading out,
// so hold a RefPtr to keep it longer. Every hand-off makes one; like every Ref they reuse memory.
class TrackEntry : public Ref {
public:
    const SpineAnimation* animation() const { return animation_; }
    const std::string& animationName() const { return animation_->name(); }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Seconds this entry has played (scaled by its own and the node's time scale).
    float trackTime() const { return trackTime_; }
    // Where in its animation it is now: wrapped when looping, held at the end when not.
    float animationTime() const;
    // True once the animation has played to its end at least once.
    bool isComplete() const { return completions_ > 0; }

    // A queued entry takes over once the entry before it has played `delay` seconds.
    float delay() const { return delay_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Whether a non-looping entry keeps showing its last frame once it has played through. On
    // track 0 it does (a body that died stays down); on higher tracks, overlays such as a reload
    // or a flinch, it leaves its track instead (reporting its end), handing the bones it keyed
    // back to the tracks below. Entries queued after it take over as usual either way.
    bool holdsAtEnd() const { return holdAtEnd_; }
    void setHoldsAtEnd(bool hold) { holdAtEnd_ = hold; }
    // How long it fades in over the entry it replaced.
    float mixDuration() const { return mixDuration_; }
    void setMixDuration(float seconds) { mixDuration_ = seconds; }
    float mixTime() const { return mixTime_; }

    bool init() { return true; }

private:
    friend class AnimationState;

    const SpineAnimation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0;
    float wait_ = 0;          // current but not yet playing: seconds left (added to an empty track)
    float trackTime_ = 0;
    bool fresh_ = true;       // nothing played yet: events keyed at 0 are still due
    bool applied_ = false;    // has posed the skeleton at least once
    bool endApplied_ = false; // a non-looping entry has posed its last frame
    bool holdAtEnd_ = false;
    int completions_ = 0;
    float timeScale_ = 1;
    float mixDuration_ = 0;
    float mixTime_ = 0;
};

} // namespace eng
