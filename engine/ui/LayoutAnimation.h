#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Widget;

// The animated properties of a layout's widgets.
enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Visible };
// How a value travels from one keyframe to the next (visibility always jumps).
enum class KeyEase { Linear, In, Out, InOut, Step };

struct Keyframe {
    int frame = 0;
    float value[2] = {0, 0};  // position and scale use both; the rest the first
    KeyEase ease = KeyEase::Linear;
};

// One property of one widget (found by name under the layout's root) over time.
struct AnimationTrack {
    std::string widget;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // sorted by frame
};

// A named animation of a layout ("Animation0"), `length` frames at 60 frames per second.
struct AnimationClip {
    std::string name;
    int length = 0;
    std::vector<AnimationTrack> tracks;
};

// The named animations of one loaded layout, bound to its root widget. Playing one applies its
// keyframes to the widgets every frame while the root is in the running scene; a clip that does
// not loop holds its last frame and stops.
class LayoutAnimation : public Ref {
public:
    static constexpr float kFrameRate = 60;

    static LayoutAnimation* create(std::shared_ptr<const std::vector<AnimationClip>> clips);
    bool init(std::shared_ptr<const std::vector<AnimationClip>> clips);
    bool init() { return true; }

    bool hasAnimation(const std::string& name) const { return find(name) != nullptr; }
    std::vector<std::string> animationNames() const;
    const std::vector<AnimationClip>& clips() const { return *clips_; }

    // Starts `name` from its first frame (applied at once). False, said, if there is no such clip.
    bool play(const std::string& name, bool loop);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    const std::string& currentAnimation() const;
    // Frames into the current (or last) clip.
    float currentFrame() const { return frame_; }
    // Shows frame `frame` of `name` without playing (previews, tests).
    bool gotoFrame(const std::string& name, float frame);

    // The value a track gives at `frame` (before its first key: the first key's value).
    static void sample(const AnimationTrack& track, float frame, float out[2]);

    // The root's lifetime: set when the layout is built, cleared when the root goes away.
    void attach(Widget* root) { root_ = root; }
    void detach();

private:
    const AnimationClip* find(const std::string& name) const;
    void apply(const AnimationClip& clip, float frame);
    void step(float dt);

    std::shared_ptr<const std::vector<AnimationClip>> clips_;
    Widget* root_ = nullptr;  // borrowed: the root holds this animation, not the other way
    const AnimationClip* playing_ = nullptr;
    std::string lastName_;
    bool loop_ = false;
    float frame_ = 0;
};

} // namespace eng
