/*
 * Plays keyframed clips on the widgets under a root. play picks a clip, shows frame 0 and
 * schedules step on the root; step advances frame_ by the elapsed time, and apply samples the
 * clip's tracks at that frame and writes the values to widgets found by name. playing_ points into
 * the list held by clips_, so that list must outlive playback, and detach has to run before the
 * root is destroyed, since root_ is a plain pointer.
 */
#include "engine/ui/LayoutAnimation.h"

#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const char* kStepKey = "layout-animation";

// Maps t in 0..1 to eased progress: at 0.5, In gives 0.25, Out 0.75 and InOut 0.5. Step stays at
// 0, so the earlier key's value holds until the next key is reached.
float eased(KeyEase ease, float t) {
    switch (ease) {
    case KeyEase::Linear: return t;
    case KeyEase::In: return t * t;
    case KeyEase::Out: return 1 - (1 - t) * (1 - t);
    case KeyEase::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case KeyEase::Step: return 0;
    }
    return t;
}
} // namespace

LayoutAnimation* LayoutAnimation::create(std::shared_ptr<const std::vector<AnimationClip>> clips) {
    return createAutoreleased<LayoutAnimation>(std::move(clips));
}

bool LayoutAnimation::init(std::shared_ptr<const std::vector<AnimationClip>> clips) {
    // A null list becomes an empty one, because the lookups dereference clips_ unchecked.
    clips_ = clips ? std::move(clips) : std::make_shared<const std::vector<AnimationClip>>();
    return true;
}

std::vector<std::string> LayoutAnimation::animationNames() const {
    std::vector<std::string> names;
    for (const AnimationClip& c : *clips_) names.push_back(c.name);
    return names;
}

const AnimationClip* LayoutAnimation::find(const std::string& name) const {
    for (const AnimationClip& c : *clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& LayoutAnimation::currentAnimation() const { return lastName_; }

bool LayoutAnimation::play(const std::string& name, bool loop) {
    const AnimationClip* clip = find(name);
    if (!clip) {
        logError("layout \"" + (root_ ? root_->name() : std::string("?")) + "\" has no animation \"" + name + "\"");
        return false;
    }
    playing_ = clip;
    lastName_ = name;
    loop_ = loop;
    frame_ = 0;
    apply(*clip, 0);
    // Playing another clip while one runs reuses the scheduled step, so time is not advanced twice
    // per frame.
    if (root_ && !root_->isScheduled(kStepKey)) root_->schedule([this](float dt) { step(dt); }, 0, kStepKey);
    return true;
}

void LayoutAnimation::stop() {
    playing_ = nullptr;
    if (root_) root_->unschedule(kStepKey);
}

bool LayoutAnimation::gotoFrame(const std::string& name, float frame) {
    const AnimationClip* clip = find(name);
    if (!clip) return false;
    // Stopped only once the name is known, so a wrong name leaves a running clip alone.
    stop();
    lastName_ = name;
    frame_ = std::clamp(frame, 0.0f, float(clip->length));
    apply(*clip, frame_);
    return true;
}

void LayoutAnimation::detach() {
    if (root_) root_->unschedule(kStepKey);
    root_ = nullptr;
    playing_ = nullptr;
}

void LayoutAnimation::step(float dt) {
    if (!playing_) {
        if (root_) root_->unschedule(kStepKey);
        return;
    }
    const AnimationClip& clip = *playing_;
    frame_ += dt * kFrameRate;
    // Frames counted from 1/60 s steps drift by a hair; snap so a keyframe is met exactly.
    float nearest = std::round(frame_);
    if (std::fabs(frame_ - nearest) < 1e-3f) frame_ = nearest;
    if (frame_ >= float(clip.length)) {
        // Wrapping keeps the overshoot: at length 60, frame 61.5 becomes 1.5. A looping clip of
        // length 0 takes the other branch, since fmod by zero gives NaN.
        if (loop_ && clip.length > 0) {
            frame_ = std::fmod(frame_, float(clip.length));
        } else {
            frame_ = float(clip.length);
            apply(clip, frame_);
            stop();
            return;
        }
    }
    apply(clip, frame_);
}

void LayoutAnimation::sample(const AnimationTrack& track, float frame, float out[2]) {
    const std::vector<Keyframe>& keys = track.keys;
    if (keys.empty()) return;
    if (frame <= keys.front().frame) {
        out[0] = keys.front().value[0];
        out[1] = keys.front().value[1];
        return;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        // Keys must be sorted for this search. With keys at 0, 10 and 20, frame 10 skips the first
        // pair and meets the second at t = 0, giving key 10's exact value.
        if (frame >= b.frame) continue;
        float span = float(b.frame - a.frame);
        float t = span > 0 ? (frame - a.frame) / span : 1;
        KeyEase ease = track.property == AnimatedProperty::Visible ? KeyEase::Step : a.ease;
        t = eased(ease, t);
        out[0] = a.value[0] + (b.value[0] - a.value[0]) * t;
        out[1] = a.value[1] + (b.value[1] - a.value[1]) * t;
        return;
    }
    out[0] = keys.back().value[0];
    out[1] = keys.back().value[1];
}

void LayoutAnimation::apply(const AnimationClip& clip, float frame) {
    if (!root_) return;
    for (const AnimationTrack& track : clip.tracks) {
        // Looked up every time: the game may have removed or replaced a widget since the last frame.
        Widget* w = Widget::seekWidgetByName(root_, track.widget);
        if (!w || track.keys.empty()) continue;
        float v[2] = {0, 0};
        sample(track, frame, v);
        switch (track.property) {
        case AnimatedProperty::Position: w->setPosition(v[0], v[1]); break;
        case AnimatedProperty::Scale: w->setScale(v[0], v[1]); break;
        case AnimatedProperty::Rotation: w->setRotation(v[0]); break;
        // Keys may hold numbers beyond 0..255, and converting such a float to a byte is undefined,
        // hence the clamp; adding 0.5 rounds to nearest.
        case AnimatedProperty::Opacity: w->setOpacity(std::uint8_t(std::clamp(v[0], 0.0f, 255.0f) + 0.5f)); break;
        case AnimatedProperty::Visible: w->setVisible(v[0] >= 0.5f); break;
        }
    }
}

} // namespace eng
