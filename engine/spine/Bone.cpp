/*
 * Copies the setup values into a bone's local pose, and reads angle and lengths back from the axes
 * of its world matrix.
 */
#include "engine/spine/Bone.h"

#include <cmath>

namespace eng {

void Bone::setToSetupPose() {
    pose.x = data_->x;
    pose.y = data_->y;
    pose.rotation = data_->rotation;
    pose.scaleX = data_->scaleX;
    pose.scaleY = data_->scaleY;
    pose.shearX = data_->shearX;
    pose.shearY = data_->shearY;
    pose.inherit = data_->inherit;
    // Tracks blend from base, so it must start equal to the new pose.
    base = pose;
}

float Bone::worldRotationX() const { return std::atan2(c_, a_) * 180.0f / 3.14159265358979323846f; }
float Bone::worldScaleX() const { return std::sqrt(a_ * a_ + c_ * c_); }
float Bone::worldScaleY() const { return std::sqrt(b_ * b_ + d_ * d_); }

} // namespace eng
