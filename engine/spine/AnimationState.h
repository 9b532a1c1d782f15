#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/SmallBlocks.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/TrackEntry.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace eng {

// Plays animations on numbered tracks over one skeleton. Each track has a current entry, at most
// one entry fading out under it, and a queue. Tracks pose the skeleton in index order, so a
// higher track overrides what a lower one keys. Notices (starts, events, completions, ends) are
// collected while time advances and handed out afterwards by takeNotices, so whoever delivers
// them can let listeners change the state freely.
class AnimationState {
public:
    enum class NoticeType { Start, Event, Complete, End };
    struct Notice {
        NoticeType type;
        int track;
        RefPtr<TrackEntry> entry;
        const SpineEvent* event = nullptr;  // for NoticeType::Event: the key in the animation's data
    };

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Crossfade time from one animation to another (one direction). Unset pairs use the default.
    void setMix(const SpineAnimation* from, const SpineAnimation* to, float seconds);
    float mix(const SpineAnimation* from, const SpineAnimation* to) const;
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float defaultMix() const { return defaultMix_; }

    // Plays `animation` on `track` now, fading over what played there; drops the track's queue.
    TrackEntry* setAnimation(int track, const SpineAnimation* animation, bool loop);
    // Queues `animation` after the track's last entry: it takes over once that entry has played
    // `delay` seconds, or with delay ≤ 0 when that entry ends (its current loop, if looping) less
    // the mix, plus delay. On an empty track it starts after `delay`. If the entry before it has
    // already played past `delay`, it takes over at the end of the next update and starts at its
    // own time 0; time played past a delay reached within an update carries into it, wrapped by
    // its loop if it loops.
    TrackEntry* addAnimation(int track, const SpineAnimation* animation, bool loop, float delay);
    TrackEntry* current(int track) const;
    void clearTrack(int track);
    void clearTracks();
    int trackCount() const { return int(tracks_.size()); }

    // Advances every track by `delta` seconds.
    void update(float delta);
    // Poses `skeleton` (bones from the setup pose, slot colours from the setup colours) from the
    // tracks. The world transform is the caller's to update.
    void apply(Skeleton& skeleton);

    bool hasNotices() const { return !notices_.empty(); }
    std::vector<Notice> takeNotices() {
        std::vector<Notice> out;
        out.swap(notices_);
        return out;
    }
    // The same into `out` (emptied first), which hands its room back for the next notices: a
    // deliverer that keeps one buffer allocates nothing once both have grown.
    void takeNotices(std::vector<Notice>& out) {
        out.clear();
        out.swap(notices_);
    }

private:
    struct Track {
        RefPtr<TrackEntry> current;
        RefPtr<TrackEntry> from;  // fading out under `current`
        std::deque<RefPtr<TrackEntry>> queue;
    };

    Track& track(int index);
    TrackEntry* newEntry(int track, const SpineAnimation* animation, bool loop);
    // Makes `entry` current, fading over the old current entry if that has been seen.
    void setCurrent(int index, TrackEntry* entry);
    // Plays `entry` on from its track time by `delta`, noting completions and, unless it is
    // fading out, its events.
    void advance(TrackEntry& entry, float delta, bool withEvents = true);
    void notify(NoticeType type, TrackEntry* entry, const SpineEvent* event = nullptr);

    std::vector<Track> tracks_;
    struct Mix {
        const SpineAnimation* from;
        const SpineAnimation* to;
        float seconds;
    };
    // Sorted by from, then to. Every enemy sets a dozen or more as it comes in: one list from
    // the small blocks, not a heap node each.
    std::vector<Mix, SmallBlockAllocator<Mix>> mixes_;
    float defaultMix_ = 0;
    std::vector<Notice> notices_;
    std::vector<const SpineEvent*> scratch_;
};

} // namespace eng
