#include "engine/spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Skeleton::Skeleton(SkeletonData* data) : data_(data) {
    bones_.reserve(data->bones().size());
    for (const BoneData& b : data->bones()) bones_.emplace_back(b);
    posed_.assign(bones_.size(), 0);
    posedList_.reserve(bones_.size());
    slots_.reserve(data->slots().size());
    for (const SlotData& s : data->slots()) slots_.emplace_back(s);
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

const Bone* Skeleton::findBone(const std::string& name) const {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    setConstraintsToSetupPose();
}

void Skeleton::setConstraintsToSetupPose() {
    const std::vector<IkConstraintData>& iks = data_->ikConstraints();
    if (iks.empty()) return;
    ikMix.resize(iks.size());
    ikBendPositive.resize(iks.size());
    for (std::size_t i = 0; i < iks.size(); ++i) {
        ikMix[i] = iks[i].mix;
        ikBendPositive[i] = iks[i].bendPositive;
    }
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) b.setToSetupPose();
    for (int i : posedList_) posed_[i] = 0;
    posedList_.clear();
}

void Skeleton::resetPosedBones() {
    for (int i : posedList_) {
        bones_[i].setToSetupPose();
        posed_[i] = 0;
    }
    posedList_.clear();
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = int(i);
        Slot& s = slots_[i];
        s.color = s.base = s.data().color;
        setSlotAttachment(int(i), s.data().attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) updateBoneWorld(bone);
    if (!data_->ikConstraints().empty()) applyIk();
    if (!data_->transformConstraints().empty()) applyTransformConstraints();
    // Mirroring comes last, over the whole result, so that bones that shed their parent's
    // rotation or scale still mirror with the rest.
    if (flipX_)
        for (Bone& b : bones_) { b.a_ = -b.a_; b.b_ = -b.b_; b.worldX_ = -b.worldX_; }
    if (flipY_)
        for (Bone& b : bones_) { b.c_ = -b.c_; b.d_ = -b.d_; b.worldY_ = -b.worldY_; }
}

namespace {

// The difference of two angles in degrees, brought into -180..180.
float turnBetween(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace

float Skeleton::localRotationAiming(const Bone& bone, float worldAngle) const {
    // The local x axis whose world direction is `worldAngle`: the direction carried back through
    // the parent's linear part (what the bone inherits of it).
    float pa = 1, pb = 0, pc = 0, pd = 1;
    if (bone.parent() >= 0 && bone.data().inherit == BoneInherit::Normal) {
        const Bone& parent = bones_[std::size_t(bone.parent())];
        pa = parent.a_; pb = parent.b_; pc = parent.c_; pd = parent.d_;
    }
    float x = std::cos(worldAngle), y = std::sin(worldAngle);
    float det = pa * pd - pb * pc;
    if (std::fabs(det) < 1e-9f) return bone.pose.rotation;
    float lx = (pd * x - pb * y) / det, ly = (-pc * x + pa * y) / det;
    return std::atan2(ly, lx) / kDegToRad - bone.pose.shearX;
}

void Skeleton::applyIk() {
    // The constraints turn bones for this pose only: the animated rotations come back afterwards,
    // so the next frame's animation starts from what it keyed, not from what the constraint did.
    ikSaved_.clear();
    auto turn = [&](Bone& bone, float worldAngle, float mix) {
        float aimed = localRotationAiming(bone, worldAngle);
        ikSaved_.push_back({int(&bone - bones_.data()), bone.pose.rotation});
        bone.pose.rotation += turnBetween(bone.pose.rotation, aimed) * mix;
        for (std::size_t i = std::size_t(&bone - bones_.data()); i < bones_.size(); ++i) updateBoneWorld(bones_[i]);
    };
    const std::vector<IkConstraintData>& iks = data_->ikConstraints();
    for (std::size_t c = 0; c < iks.size(); ++c) {
        const IkConstraintData& ik = iks[c];
        const float mix = c < ikMix.size() ? ikMix[c] : ik.mix;
        const bool bendPositive = c < ikBendPositive.size() ? bool(ikBendPositive[c]) : ik.bendPositive;
        if (mix == 0) continue;
        const Bone& target = bones_[std::size_t(ik.target)];
        const float tx = target.worldX_, ty = target.worldY_;
        Bone& first = bones_[std::size_t(ik.bones[0])];
        if (ik.bones.size() == 1) {
            turn(first, std::atan2(ty - first.worldY_, tx - first.worldX_), mix);
            continue;
        }
        Bone& child = bones_[std::size_t(ik.bones[1])];
        const float px = first.worldX_, py = first.worldY_;
        const float l1 = std::hypot(child.worldX_ - px, child.worldY_ - py);
        const float l2 = child.data().length * std::hypot(child.a_, child.c_);
        const float d = std::hypot(tx - px, ty - py);
        const float toTarget = std::atan2(ty - py, tx - px);
        if (l1 > 1e-4f && l2 > 1e-4f && d > 1e-4f) {
            // The triangle of the two bones and the target's distance (what is out of reach is
            // reached for in a straight line): the parent turns off the line to the target by the
            // angle at its end, to the side away from the bend.
            float reach = std::min(std::max(d, std::fabs(l1 - l2)), l1 + l2);
            float cosine = (l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach);
            float atParent = std::acos(std::min(1.0f, std::max(-1.0f, cosine)));
            float elbowAngle = toTarget - (bendPositive ? atParent : -atParent);
            // The child sits off the parent's x axis by the angle its position makes.
            float childOff = std::atan2(child.worldY_ - py, child.worldX_ - px) - std::atan2(first.c_, first.a_);
            turn(first, elbowAngle - childOff, mix);
        } else {
            turn(first, toTarget, mix);
        }
        turn(child, std::atan2(ty - child.worldY_, tx - child.worldX_), mix);
    }
    for (auto it = ikSaved_.rbegin(); it != ikSaved_.rend(); ++it) bones_[std::size_t(it->first)].pose.rotation = it->second;
}

void Skeleton::applyTransformConstraints() {
    constexpr float kRadToDeg = 1 / kDegToRad;
    for (const TransformConstraintData& t : data_->transformConstraints()) {
        const Bone& target = bones_[std::size_t(t.target)];
        const float targetTurn = std::atan2(target.c_, target.a_) * kRadToDeg + t.offsetRotation;
        const float tx = target.a_ * t.offsetX + target.b_ * t.offsetY + target.worldX_;
        const float ty = target.c_ * t.offsetX + target.d_ * t.offsetY + target.worldY_;
        const float targetScaleX = std::hypot(target.a_, target.c_) + t.offsetScaleX;
        const float targetScaleY = std::hypot(target.b_, target.d_) + t.offsetScaleY;
        for (int index : t.bones) {
            Bone& bone = bones_[std::size_t(index)];
            if (t.mixRotate != 0) {
                // The whole linear part turns, shear and scale kept.
                float by = turnBetween(std::atan2(bone.c_, bone.a_) * kRadToDeg, targetTurn) * t.mixRotate * kDegToRad;
                float cs = std::cos(by), sn = std::sin(by);
                float a = bone.a_, b = bone.b_, c = bone.c_, d = bone.d_;
                bone.a_ = cs * a - sn * c;
                bone.b_ = cs * b - sn * d;
                bone.c_ = sn * a + cs * c;
                bone.d_ = sn * b + cs * d;
            }
            bone.worldX_ += (tx - bone.worldX_) * t.mixX;
            bone.worldY_ += (ty - bone.worldY_) * t.mixY;
            if (t.mixScaleX != 0) {
                float s = std::hypot(bone.a_, bone.c_);
                if (s > 1e-6f) {
                    float k = (s + (targetScaleX - s) * t.mixScaleX) / s;
                    bone.a_ *= k;
                    bone.c_ *= k;
                }
            }
            if (t.mixScaleY != 0) {
                float s = std::hypot(bone.b_, bone.d_);
                if (s > 1e-6f) {
                    float k = (s + (targetScaleY - s) * t.mixScaleY) / s;
                    bone.b_ *= k;
                    bone.d_ *= k;
                }
            }
            // What hangs from it follows; bones later in the list than it are worked out again.
            for (std::size_t i = std::size_t(index) + 1; i < bones_.size(); ++i)
                if (isDescendant(int(i), index)) updateBoneWorld(bones_[i]);
        }
    }
}

bool Skeleton::isDescendant(int bone, int ancestor) const {
    for (int p = bones_[std::size_t(bone)].parent(); p >= 0; p = bones_[std::size_t(p)].parent())
        if (p == ancestor) return true;
    return false;
}

void Skeleton::updateBoneWorld(Bone& bone) {
    {
        const BonePose& p = bone.pose;
        if (p.rotation != bone.turnedFor_[0] || p.shearX != bone.turnedFor_[1] || p.shearY != bone.turnedFor_[2]) {
            bone.turnedFor_[0] = p.rotation;
            bone.turnedFor_[1] = p.shearX;
            bone.turnedFor_[2] = p.shearY;
            float rx = (p.rotation + p.shearX) * kDegToRad;
            bone.cosX_ = std::cos(rx);
            bone.sinX_ = std::sin(rx);
            if (p.shearY == p.shearX) {
                // The y axis a quarter turn on from the x axis: cos(r + 90°) = −sin r, sin(r + 90°) = cos r.
                bone.cosY_ = -bone.sinX_;
                bone.sinY_ = bone.cosX_;
            } else {
                float ry = (p.rotation + 90.0f + p.shearY) * kDegToRad;
                bone.cosY_ = std::cos(ry);
                bone.sinY_ = std::sin(ry);
            }
        }
        float la = bone.cosX_ * p.scaleX, lc = bone.sinX_ * p.scaleX;
        float lb = bone.cosY_ * p.scaleY, ld = bone.sinY_ * p.scaleY;

        float pa = 1, pb = 0, pc = 0, pd = 1, px = 0, py = 0;
        if (bone.parent() >= 0) {
            const Bone& parent = bones_[bone.parent()];
            pa = parent.a_; pb = parent.b_; pc = parent.c_; pd = parent.d_;
            px = parent.worldX_; py = parent.worldY_;
        }
        // Every bone follows its parent's position in full.
        bone.worldX_ = pa * p.x + pb * p.y + px;
        bone.worldY_ = pc * p.x + pd * p.y + py;

        // What of the parent's linear part this bone takes on.
        switch (bone.data().inherit) {
        case BoneInherit::Normal:
            break;
        case BoneInherit::OnlyTranslation:
            pa = 1; pb = 0; pc = 0; pd = 1;
            break;
        case BoneInherit::NoRotationOrReflection: {
            // Turn the parent's x axis back onto the skeleton's, keeping its scale and shear.
            float angle = std::atan2(pc, pa);
            float cs = std::cos(angle), sn = std::sin(angle);
            float na = cs * pa + sn * pc, nb = cs * pb + sn * pd;
            float nc = -sn * pa + cs * pc, nd = -sn * pb + cs * pd;
            if (nd < 0) { nc = -nc; nd = -nd; }
            pa = na; pb = nb; pc = nc; pd = nd;
            break;
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            float angle = std::atan2(pc, pa);
            float cs = std::cos(angle), sn = std::sin(angle);
            bool reflected = pa * pd - pb * pc < 0;
            if (bone.data().inherit == BoneInherit::NoScale && reflected) {
                pa = cs; pb = sn; pc = sn; pd = -cs;
            } else {
                pa = cs; pb = -sn; pc = sn; pd = cs;
            }
            break;
        }
        }
        bone.a_ = pa * la + pb * lc;
        bone.b_ = pa * lb + pb * ld;
        bone.c_ = pc * la + pd * lc;
        bone.d_ = pc * lb + pd * ld;
    }
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // Slots keep their attachment names; look each one up again in the new skin.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.attachmentName_.empty()) continue;
        s.attachment_ = getAttachment(int(i), s.attachmentName_);
    }
    return true;
}

const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const RegionAttachment* a = skin_->find(slot, name)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->find(slot, name);
    return nullptr;
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& name) {
    int i = data_->findSlot(slot);
    if (i < 0) return false;
    if (!name.empty() && !getAttachment(i, name)) return false;
    setSlotAttachment(i, name);
    return true;
}

void Skeleton::setSlotAttachment(int slot, const std::string& name) {
    if (slot < 0 || std::size_t(slot) >= slots_.size()) return;
    Slot& s = slots_[slot];
    if (s.attachmentName_ == name && (s.attachment_ || name.empty())) return;
    s.attachmentName_ = name;
    s.attachment_ = getAttachment(slot, name);
}

bool Skeleton::bounds(Rect& out) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (int si : drawOrder_) {
        const Slot& s = slots_[si];
        const RegionAttachment* a = s.attachment();
        if (!a || a->clip) continue;  // a clipping polygon draws nothing
        const Bone& b = bones_[s.bone()];
        for (int i = 0; i < 4; ++i) {
            Vec2 p = b.localToWorld({a->offset[i * 2], a->offset[i * 2 + 1]});
            if (!any) { x0 = x1 = p.x; y0 = y1 = p.y; any = true; }
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
    }
    out = any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
    return any;
}

} // namespace eng
