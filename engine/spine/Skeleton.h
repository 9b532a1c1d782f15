#pragma once

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/spine/Bone.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/Slot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A posed instance of shared skeleton data: bones, slots, draw order, skin, colour and mirroring.
// Positions are in the skeleton's own space (y up, the root bone's origin at 0, 0).
class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);

    SkeletonData* data() const { return data_.get(); }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Animations mark the bones they pose; the next reset puts only those back to the setup
    // pose, the others being there already.
    void markPosed(int bone) {
        if (!posed_[bone]) {
            posed_[bone] = 1;
            posedList_.push_back(bone);
        }
    }
    void resetPosedBones();
    // Works out every bone's world transform from the local poses, parents first.
    void updateWorldTransform();

    // The skin looked in before the default one. False (nothing changes) if there is no such
    // skin. The slots keep their attachment names and show the new skin's pictures for them.
    bool setSkin(const std::string& name);
    const Skin* skin() const { return skin_; }
    // The attachment `name` for `slot` in the current skin, else the default skin; null if none.
    const RegionAttachment* getAttachment(int slot, const std::string& name) const;
    // Shows `name` in `slot` (empty: nothing). False if the slot or the attachment is unknown.
    bool setAttachment(const std::string& slot, const std::string& name);
    void setSlotAttachment(int slot, const std::string& name);

    // Mirrors the whole skeleton: bone world positions and pictures alike.
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    // A tint over every slot, 0..1.
    Color4F color;

    // Each IK constraint's mix and bend as animated now (the setup values until keyed).
    std::vector<float> ikMix;
    std::vector<bool> ikBendPositive;
    void setConstraintsToSetupPose();

    // The box holding every shown attachment's quad, in the skeleton's space; false if nothing shows.
    bool bounds(Rect& out) const;

private:
    // One bone's world transform from its local pose and its parent's world transform.
    void updateBoneWorld(Bone& bone);
    // Turns the bones of the IK constraints towards their targets, and what hangs from them.
    void applyIk();
    float localRotationAiming(const Bone& bone, float worldAngle) const;
    // Moves the transform constraints' bones towards their targets in world space.
    void applyTransformConstraints();
    bool isDescendant(int bone, int ancestor) const;

    RefPtr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::vector<std::uint8_t> posed_;  // per bone: moved off the setup pose since the last reset
    std::vector<int> posedList_;       // those bones, to reset without walking them all
    const Skin* skin_ = nullptr;
    bool flipX_ = false, flipY_ = false;
    std::vector<std::pair<int, float>> ikSaved_;  // bones the constraints turned, and their rotation before
};

} // namespace eng
