#pragma once

#include "engine/math/Geometry.h"
#include "engine/spine/SkeletonParts.h"

#include <cmath>

namespace eng {

// A bone's local transform relative to its parent: what animations change.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;  // what of the parent it takes on (animations may key it)
};

// One bone of a posed skeleton. `pose` is local; the world transform (in the skeleton's space,
// which is the SkeletonAnimation node's own space) is worked out by Skeleton::updateWorldTransform.
class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { setToSetupPose(); }

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int parent() const { return data_->parent; }

    BonePose pose;
    // The pose before the track being applied touched it; tracks blend from here.
    BonePose base;

    void setToSetupPose();

    // World transform: x' = a·x + b·y + worldX, y' = c·x + d·y + worldY.
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    Vec2 worldPosition() const { return {worldX_, worldY_}; }
    // The direction of the bone's x axis in the skeleton's space, degrees counter-clockwise.
    float worldRotationX() const;
    float worldScaleX() const;
    float worldScaleY() const;
    Vec2 localToWorld(Vec2 local) const { return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_}; }

private:
    friend class Skeleton;

    const BoneData* data_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
    // The turn the local axes were last worked out for, and their unscaled directions: a bone
    // whose rotation and shear did not change since needs no trigonometry.
    float turnedFor_[3] = {NAN, NAN, NAN};  // rotation, shearX, shearY
    float cosX_ = 1, sinX_ = 0, cosY_ = 0, sinY_ = 1;
};

} // namespace eng
