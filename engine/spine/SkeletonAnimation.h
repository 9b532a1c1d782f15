#pragma once

#include "engine/scene/Node.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonClipping.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

// A skeleton in the scene graph, animated by tracks. The node's origin is the skeleton's origin;
// bone positions are in the node's own space. Time advances in the node's own update by the
// frame's (already time-scaled) dt times the node's time scale; pausing the node stops it.
//
// Listeners run after the frame's pose is applied, never in the middle of it: a listener may set
// or clear animations, change listeners or remove the node. Completion is reported at the end of
// every loop of a looping entry and at the end of a non-looping one.
//
// Tracks: each frame the bones start from the setup pose and tracks 0, 1, 2... pose them in turn,
// a higher track overriding what it keys. A one-shot entry that has played out holds its last
// frame on track 0 and leaves its track on higher ones (see TrackEntry::holdsAtEnd).
//
// Mirroring: setFlippedX mirrors the skeleton itself, so findBone positions mirror with the
// picture (what a gun muzzle needs). A negative scaleX mirrors only through the node's transform:
// the picture and bounding box mirror, bone positions stay in the unmirrored node space.
class SkeletonAnimation : public Node {
public:
    using EventListener = std::function<void(int trackIndex, const SpineEvent& event)>;
    using TrackListener = std::function<void(int trackIndex)>;

    // A node showing `data` in its setup pose; null if data is null.
    static SkeletonAnimation* createWithData(SkeletonData* data);
    using Node::init;
    bool init(SkeletonData* data);

    // Whoever takes the skeleton to change it may move what shows: the cached extent goes.
    Skeleton& skeleton() {
        boundsValid_ = false;
        return *skeleton_;
    }
    const Skeleton& skeleton() const { return *skeleton_; }
    SkeletonData* data() const { return skeleton_ ? skeleton_->data() : nullptr; }
    AnimationState& state() { return state_; }

    // --- Tracks -------------------------------------------------------------------------------
    // Null (and said) if the skeleton has no such animation.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const { return state_.current(track); }
    void clearTrack(int track = 0);
    void clearTracks();
    // Crossfade seconds from one animation to the other; false (said) if either is missing.
    bool setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { state_.setDefaultMix(seconds); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // --- Pose ---------------------------------------------------------------------------------
    // False (nothing changes) if the skeleton has no such skin.
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slot, const std::string& attachment);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // The bone after the latest pose, or null. Its world position is in this node's space.
    Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
    const Bone* findBone(const std::string& name) const { return skeleton_->findBone(name); }
    Slot* findSlot(const std::string& name) {
        poseChanged();
        return skeleton_->findSlot(name);
    }
    // The bone's position in this node's space; (0, 0), said once, if there is no such bone.
    Vec2 bonePosition(const std::string& name) const;

    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;

    // The shown attachments' extent in the parent's space (the node's position, empty, if
    // nothing shows).
    Rect boundingBox() const override;

    // --- Listeners ----------------------------------------------------------------------------
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }
    void setCompleteListener(TrackListener listener) { onComplete_ = std::move(listener); }
    void setStartListener(TrackListener listener) { onStart_ = std::move(listener); }
    void setEndListener(TrackListener listener) { onEnd_ = std::move(listener); }

    // --- Node ---------------------------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const RenderState& state) override;

    SkeletonAnimation() = default;

protected:
    ~SkeletonAnimation() override;

private:
    const SpineAnimation* findAnimation(const std::string& name) const;
    // Hands queued notices to the listeners; more queued meanwhile are delivered too.
    void deliverNotices();
    // The pose changed: the extent is worked out again when next asked for.
    void poseChanged() { boundsValid_ = false; }

    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    float timeScale_ = 1;
    bool delivering_ = false;
    std::vector<float> meshVertices_;  // a mesh's posed vertices while drawing, its room kept
    SkeletonClipping clipping_;       // the clipping polygon on while drawing
    std::vector<float> clipPolygon_;
    // The shown attachments' extent in the skeleton's space, kept between pose changes: bullets
    // ask every enemy for it every frame.
    mutable Rect bounds_;
    mutable bool boundsShow_ = false;  // something shows at all
    mutable bool boundsValid_ = false;
    // And that extent in the parent's space, kept while neither the pose nor the node moves: a
    // crowd's every bullet tests it against every enemy near it.
    mutable Rect box_;
    mutable std::uint32_t boxVersion_ = 0;
    mutable bool boxValid_ = false;
    std::vector<AnimationState::Notice> delivery_;  // the notices being handed out, kept for its room
    EventListener onEvent_;
    TrackListener onComplete_, onStart_, onEnd_;
};

} // namespace eng
