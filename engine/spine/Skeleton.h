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
    // False for a bone that needs a skin listing it while none is shown (or under such a bone):
    // it is not posed, its slots are not drawn and constraints using it do not apply.
    bool boneActive(int bone) const { return allBonesOn_ || boneOn_[std::size_t(bone)]; }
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

    // Each IK constraint's mix, bend, softness and scaling as animated now (the setup values
    // until keyed).
    std::vector<float> ikMix;
    std::vector<bool> ikBendPositive;
    std::vector<float> ikSoftness;
    std::vector<bool> ikCompress, ikStretch;
    // Each transform constraint's mixes, and each path constraint's mixes, position and
    // spacing, as animated now.
    std::vector<ConstraintMix> transformMix, pathMix;
    std::vector<float> pathPosition, pathSpacing;
    void setConstraintsToSetupPose();

    // The box holding every shown attachment's quad, in the skeleton's space; false if nothing shows.
    bool bounds(Rect& out) const;

private:
    // One bone's world transform from its local pose and its parent's world transform.
    void updateBoneWorld(Bone& bone);
    // Applies every constraint in the editor's order; the bones' own poses come back afterwards.
    void applyConstraints();
    // Turns the bones of an IK constraint towards its target, and what hangs from them.
    void applyIk(int constraint);
    float localRotationAiming(const Bone& bone, float worldAngle) const;
    // Moves a transform constraint's bones towards its target, in world space or in their own.
    void applyWorldTransform(const TransformConstraintData& t, const ConstraintMix& mix);
    void applyLocalTransform(const TransformConstraintData& t, const ConstraintMix& mix);
    // Places a path constraint's bones along the path its slot shows.
    void applyPath(int constraint);
    // The point `distance` along the path sampled into pathCurves_ / pathTable_: x, y and the
    // direction of travel there in radians.
    void pathPoint(float distance, float total, bool closed, float* out) const;
    void rework(const std::vector<int>& bones) {
        for (int i : bones) updateBoneWorld(bones_[std::size_t(i)]);
    }
    void savePose(int bone) { saved_.push_back({bone, bones_[std::size_t(bone)].pose}); }
    // Which constraints apply with the skin shown, in their order (those that need a skin listing them).
    void chooseConstraints();

    RefPtr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::vector<std::uint8_t> posed_;  // per bone: moved off the setup pose since the last reset
    std::vector<int> posedList_;       // those bones, to reset without walking them all
    const Skin* skin_ = nullptr;
    bool flipX_ = false, flipY_ = false;
    std::vector<std::uint8_t> constraintOn_;
    std::vector<std::uint8_t> boneOn_;  // per bone, when some bone needs a skin
    bool allBonesOn_ = true;
    std::vector<std::pair<int, BonePose>> saved_;  // bones the constraints changed, and their pose before
    // Path scratch, kept to spare allocations: the path's vertices, its curves' control points,
    // the running length at each sample, and the bones' points along it.
    std::vector<float> pathVertices_, pathCurves_, pathTable_, pathSpacings_, pathPoints_;
};

} // namespace eng
