#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A huge step over a very short loop must not spin: beyond this many wraps in one update the
// remaining loops pass unreported.
constexpr int kMaxLoopsPerStep = 1000;
} // namespace

AnimationState::~AnimationState() = default;

namespace {
template <class Mixes>
auto findMix(Mixes& mixes, const SpineAnimation* from, const SpineAnimation* to) {
    return std::lower_bound(mixes.begin(), mixes.end(), std::pair{from, to}, [](const auto& m, const auto& key) {
        return std::less<>()(m.from, key.first) || (m.from == key.first && std::less<>()(m.to, key.second));
    });
}
} // namespace

void AnimationState::setMix(const SpineAnimation* from, const SpineAnimation* to, float seconds) {
    if (!from || !to) return;
    auto at = findMix(mixes_, from, to);
    if (at != mixes_.end() && at->from == from && at->to == to) at->seconds = seconds;
    else mixes_.insert(at, {from, to, seconds});
}

float AnimationState::mix(const SpineAnimation* from, const SpineAnimation* to) const {
    auto at = findMix(mixes_, from, to);
    return at != mixes_.end() && at->from == from && at->to == to ? at->seconds : defaultMix_;
}

AnimationState::Track& AnimationState::track(int index) {
    if (index >= int(tracks_.size())) tracks_.resize(std::size_t(index) + 1);
    return tracks_[index];
}

TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || index >= int(tracks_.size())) return nullptr;
    return tracks_[index].current.get();
}

TrackEntry* AnimationState::newEntry(int track, const SpineAnimation* animation, bool loop) {
    TrackEntry* e = createAutoreleased<TrackEntry>();
    e->animation_ = animation;
    e->track_ = track;
    e->loop_ = loop;
    e->holdAtEnd_ = track == 0;
    return e;
}

void AnimationState::notify(NoticeType type, TrackEntry* entry, const SpineEvent* event) {
    notices_.push_back(Notice{type, entry->track_, entry, event});
}

void AnimationState::setCurrent(int index, TrackEntry* entry) {
    Track& t = track(index);
    RefPtr<TrackEntry> old = t.current;
    t.current = entry;
    if (old) {
        // An entry that never posed the skeleton is dropped outright; the fade starts from
        // what was really on screen.
        if (old->applied_) t.from = old;
        entry->mixDuration_ = t.from ? mix(t.from->animation_, entry->animation_) : 0;
        if (entry->mixDuration_ <= 0) t.from.reset();
        notify(NoticeType::End, old.get());
    }
    notify(NoticeType::Start, entry);
}

TrackEntry* AnimationState::setAnimation(int index, const SpineAnimation* animation, bool loop) {
    if (index < 0 || !animation) return nullptr;
    TrackEntry* e = newEntry(index, animation, loop);
    track(index).queue.clear();
    setCurrent(index, e);
    return e;
}

TrackEntry* AnimationState::addAnimation(int index, const SpineAnimation* animation, bool loop, float delay) {
    if (index < 0 || !animation) return nullptr;
    Track& t = track(index);
    TrackEntry* e = newEntry(index, animation, loop);
    if (!t.current) {
        e->wait_ = std::max(0.0f, delay);
        setCurrent(index, e);
        return e;
    }
    TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
    float mixDuration = mix(last->animation_, animation);
    if (delay <= 0) {
        float duration = last->animation_->duration();
        float end = duration;
        if (last == t.current.get() && last->loop_ && duration > 0)
            end = std::max(duration, std::ceil(last->trackTime_ / duration) * duration);
        delay = std::max(0.0f, end - mixDuration + delay);
    }
    e->delay_ = delay;
    t.queue.push_back(e);
    return e;
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || index >= int(tracks_.size())) return;
    Track& t = tracks_[index];
    RefPtr<TrackEntry> old = t.current;
    t.current.reset();
    t.from.reset();
    t.queue.clear();
    if (old) notify(NoticeType::End, old.get());
}

void AnimationState::clearTracks() {
    for (int i = 0; i < int(tracks_.size()); ++i) clearTrack(i);
}

void AnimationState::advance(TrackEntry& e, float delta, bool withEvents) {
    const SpineAnimation& anim = *e.animation_;
    float from = e.trackTime_;
    float to = from + delta;
    bool fresh = e.fresh_;
    e.trackTime_ = to;
    e.fresh_ = false;
    if (to < from) return;  // negative time scales rewind silently

    float duration = anim.duration();
    scratch_.clear();
    if (duration <= 0) {
        if (fresh) {
            if (withEvents) anim.collectEvents(0, 0, true, scratch_);
            for (const SpineEvent* ev : scratch_) notify(NoticeType::Event, &e, ev);
            ++e.completions_;
            notify(NoticeType::Complete, &e);
        }
        return;
    }
    if (!e.loop_) {
        float end = std::min(to, duration);
        if (withEvents && (end > from || fresh)) anim.collectEvents(from, end, fresh, scratch_);
        for (const SpineEvent* ev : scratch_) notify(NoticeType::Event, &e, ev);
        if (from < duration && to >= duration) {
            ++e.completions_;
            notify(NoticeType::Complete, &e);
        }
        return;
    }
    // Looping: walk every loop the step touches, so each event fires once per pass and every
    // loop's end is reported, however large the step.
    double firstLoop = fresh ? 0 : std::floor(double(from) / duration);
    double lastLoop = std::min(std::floor(double(to) / duration), firstLoop + kMaxLoopsPerStep);
    for (double k = firstLoop; k <= lastLoop; k += 1) {
        bool wrapped = k < lastLoop || to >= (k + 1) * double(duration);
        float start = k == firstLoop ? float(from - k * duration) : 0.0f;
        float end = wrapped ? duration : float(to - k * duration);
        scratch_.clear();
        if (withEvents) anim.collectEvents(start, end, k != firstLoop || fresh, scratch_);
        for (const SpineEvent* ev : scratch_) notify(NoticeType::Event, &e, ev);
        if (wrapped) {
            ++e.completions_;
            notify(NoticeType::Complete, &e);
        }
    }
}

void AnimationState::update(float delta) {
    if (!std::isfinite(delta)) return;  // a broken clock must not poison every track time
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.current) continue;
        RefPtr<TrackEntry> cur = t.current;
        if (cur->endApplied_ && !cur->holdAtEnd_ && t.queue.empty()) {
            clearTrack(int(i));
            continue;
        }
        float d = delta * cur->timeScale_;
        if (cur->wait_ > 0) {
            cur->wait_ -= d;
            if (cur->wait_ > 0) continue;
            d = -cur->wait_;
            cur->wait_ = 0;
        }
        // Where the current entry stood before this step: a queued entry never takes over
        // earlier than that, so only time played in this step carries into it.
        float stepStart = cur->trackTime_;
        advance(*cur, d);
        if (t.from) {
            // A fading-out entry still reports reaching its end, but its events are left out:
            // what it keyed there is no longer what the player sees.
            advance(*t.from, delta * t.from->timeScale_, false);
            cur->mixTime_ += d;
            if (cur->mixTime_ >= cur->mixDuration_) t.from.reset();
        }
        // Queued entries take over once the one before has played its delay. When the delay
        // fell inside this step, the time played past it carries into the new entry (wrapped
        // by its loop, never replayed loop by loop). An entry queued behind one that had already
        // played past its delay takes over at the end of this step and starts at its own time
        // 0: carrying the old entry's play time would replay every event and loop end of it in
        // the new one.
        while (!t.queue.empty() && t.current->trackTime_ >= t.queue.front()->delay_) {
            RefPtr<TrackEntry> next = t.queue.front();
            t.queue.pop_front();
            float over = next->delay_ > stepStart ? t.current->trackTime_ - next->delay_ : 0.0f;
            stepStart = 0;  // the next queued entry's delay counts from this one's start
            float duration = next->animation_->duration();
            if (next->loop_ && duration > 0 && over >= duration) over = std::fmod(over, duration);
            t.current->applied_ = true;  // it has been on screen; fade from it
            setCurrent(int(i), next.get());
            advance(*next, over);
            next->mixTime_ = over;
            if (t.from && next->mixTime_ >= next->mixDuration_) t.from.reset();
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // Only bones an animation posed last time are off the setup pose; the rest are left as
    // they are.
    skeleton.resetPosedBones();
    skeleton.setConstraintsToSetupPose();
    for (Slot& s : skeleton.slots()) {
        s.color = s.data().color;
        if (s.data().hasDark) s.dark = s.data().dark;
        if (!s.deform.empty()) s.deform.clear();  // meshes back to their setup shape
        s.sequenceIndex = -1;
    }
    std::vector<Bone>& bones = skeleton.bones();
    std::vector<Slot>& slots = skeleton.slots();
    for (Track& t : tracks_) {
        TrackEntry* cur = t.current.get();
        if (!cur || cur->wait_ > 0) continue;
        // Each track blends from the pose the tracks under it left; only what its animations
        // key reads that.
        for (const SpineAnimation* a : {t.from ? t.from->animation_ : nullptr, cur->animation_}) {
            if (!a) continue;
            for (int b : a->keyedBones()) {
                bones[b].base = bones[b].pose;
                skeleton.markPosed(b);
            }
            for (int s : a->keyedSlotColors()) {
                slots[s].base = slots[s].color;
                slots[s].darkBase = slots[s].dark;
            }
        }
        float alpha = 1;
        if (t.from && cur->mixDuration_ > 0) {
            alpha = std::clamp(cur->mixTime_ / cur->mixDuration_, 0.0f, 1.0f);
            t.from->animation_->apply(skeleton, t.from->animationTime(), 1 - alpha);
            t.from->applied_ = true;
        }
        cur->animation_->apply(skeleton, cur->animationTime(), alpha);
        cur->applied_ = true;
        if (!cur->loop_ && cur->trackTime_ >= cur->animation_->duration()) cur->endApplied_ = true;
    }
}

} // namespace eng
