/*
 * Builds a posed skeleton from shared data and turns its local bone poses into world matrices. The
 * constructor creates bones and slots, chooses which bones and constraints are active, then sets
 * the setup pose and works out the first transforms. On an update, bones are computed from their
 * parents, constraints run in the data's order, and mirroring is applied last. Ik and local
 * transform constraints edit local poses, which are put back afterwards, while world transform and
 * path constraints write the matrices directly. Slots keep attachment names, so a change of skin
 * can look them up again.
 */
#include "engine/spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// Order matters here: the active flags are read by updateWorldTransform, and the setup pose needs
// the bones and slots in place. Bones and slots are added in data order, so an index into the data
// also serves for bones_ and slots_.
Skeleton::Skeleton(SkeletonData* data) : data_(data) {
    bones_.reserve(data->bones().size());
    for (const BoneData& b : data->bones()) bones_.emplace_back(b);
    posed_.assign(bones_.size(), 0);
    posedList_.reserve(bones_.size());
    slots_.reserve(data->slots().size());
    for (const SlotData& s : data->slots()) slots_.emplace_back(s);
    chooseConstraints();
    setToSetupPose();
    updateWorldTransform();
}

// Decides which bones and constraints take part under the current skin. An item marked
// skinRequired needs to be listed by the current skin or the default skin. setSkin runs this
// again, since the answer depends on skin_.
void Skeleton::chooseConstraints() {
    const Skin* fallback = data_->defaultSkin();
    // Bones first: parents come before their children, so one pass settles each from its parent.
    const std::vector<BoneData>& boneData = data_->bones();
    allBonesOn_ = true;
    boneOn_.assign(boneData.size(), 1);
    for (std::size_t i = 0; i < boneData.size(); ++i) {
        const BoneData& b = boneData[i];
        bool on = !b.skinRequired || (skin_ && skin_->hasBone(int(i))) || (fallback && fallback->hasBone(int(i)));
        // A bone whose parent is off goes off too, even if a skin lists it, because its world
        // transform would have no current parent to build on.
        if (on && b.parent >= 0 && !boneOn_[std::size_t(b.parent)]) on = false;
        boneOn_[i] = on;
        allBonesOn_ = allBonesOn_ && on;
    }
    // A constraint can run when its target and the bones it moves are on. With no bone switched
    // off the answer is known without a search.
    auto allOn = [&](const std::vector<int>& bones, int target) {
        if (allBonesOn_) return true;
        if (target >= 0 && !boneOn_[std::size_t(target)]) return false;
        for (int b : bones)
            if (!boneOn_[std::size_t(b)]) return false;
        return true;
    };

    const std::vector<SkeletonData::ConstraintRef>& order = data_->constraintOrder();
    constraintOn_.assign(order.size(), 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const SkeletonData::ConstraintRef& c = order[i];
        const std::string* name = nullptr;
        bool required = false;
        switch (c.kind) {
        case SkeletonData::ConstraintKind::Ik: {
            const IkConstraintData& ik = data_->ikConstraints()[std::size_t(c.index)];
            name = &ik.name;
            required = ik.skinRequired;
            constraintOn_[i] = allOn(ik.bones, ik.target);
            break;
        }
        case SkeletonData::ConstraintKind::Transform: {
            const TransformConstraintData& t = data_->transformConstraints()[std::size_t(c.index)];
            name = &t.name;
            required = t.skinRequired;
            constraintOn_[i] = allOn(t.bones, t.target);
            break;
        }
        case SkeletonData::ConstraintKind::Path: {
            const PathConstraintData& p = data_->pathConstraints()[std::size_t(c.index)];
            name = &p.name;
            required = p.skinRequired;
            // A path constraint targets a slot, so the bone that carries the slot stands in as its
            // target.
            constraintOn_[i] = allOn(p.bones, data_->slots()[std::size_t(p.targetSlot)].bone);
            break;
        }
        }
        // The skin test can just switch a constraint off: one already ruled out by an inactive
        // bone stays out, whatever the skin lists.
        if (required && constraintOn_[i])
            constraintOn_[i] = (skin_ && skin_->hasConstraint(*name)) || (fallback && fallback->hasConstraint(*name));
    }
}

// Gives null for an unknown name, which the data reports as a negative index.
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

// These arrays run parallel to the data's constraint lists of the same kind, so the index in a
// ConstraintRef picks both the fixed data and its current values. A kind without constraints
// leaves its arrays as they are.
void Skeleton::setConstraintsToSetupPose() {
    const std::vector<IkConstraintData>& iks = data_->ikConstraints();
    if (!iks.empty()) {
        ikMix.resize(iks.size());
        ikBendPositive.resize(iks.size());
        ikSoftness.resize(iks.size());
        ikCompress.resize(iks.size());
        ikStretch.resize(iks.size());
        for (std::size_t i = 0; i < iks.size(); ++i) {
            ikMix[i] = iks[i].mix;
            ikBendPositive[i] = iks[i].bendPositive;
            ikSoftness[i] = iks[i].softness;
            ikCompress[i] = iks[i].compress;
            ikStretch[i] = iks[i].stretch;
        }
    }
    const std::vector<TransformConstraintData>& transforms = data_->transformConstraints();
    if (!transforms.empty()) {
        transformMix.resize(transforms.size());
        for (std::size_t i = 0; i < transforms.size(); ++i) transformMix[i] = transforms[i].mix;
    }
    const std::vector<PathConstraintData>& paths = data_->pathConstraints();
    if (!paths.empty()) {
        pathMix.resize(paths.size());
        pathPosition.resize(paths.size());
        pathSpacing.resize(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            pathMix[i] = paths[i].mix;
            pathPosition[i] = paths[i].position;
            pathSpacing[i] = paths[i].spacing;
        }
    }
}

// Since the whole set of bones is reset, the record of posed bones is emptied with it; stale flags
// would claim bones as changed when they are back at setup.
void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) b.setToSetupPose();
    for (int i : posedList_) posed_[i] = 0;
    posedList_.clear();
}

// The cheaper reset: it visits just the bones entered in posedList_. A bone whose pose was changed
// without being entered there keeps that change.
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
        // The draw order goes back to the data's slot order, undoing any reordering.
        drawOrder_[i] = int(i);
        Slot& s = slots_[i];
        // The blend starting colours are reset together with the visible ones, so that a later
        // blend does not start from an old colour.
        s.color = s.base = s.data().color;
        s.dark = s.darkBase = s.data().dark;
        setSlotAttachment(int(i), s.data().attachment);
    }
}

// Works from the current local poses, so it has to be called after they change for the matrices to
// follow. Bones are taken in index order, parents before children, because each one reads its
// parent's finished matrix.
void Skeleton::updateWorldTransform() {
    if (allBonesOn_) {
        for (Bone& bone : bones_) updateBoneWorld(bone);
    } else {
        for (std::size_t i = 0; i < bones_.size(); ++i)
            if (boneOn_[i]) updateBoneWorld(bones_[i]);
    }
    // Constraints read world positions and axes of their targets, so they wait until the plain
    // transforms are done.
    if (!data_->constraintOrder().empty()) applyConstraints();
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
    // fmod leaves a value between -360 and 360, so one correction is enough. From 170 to -170 the
    // difference is -340, which becomes a turn of 20 rather than most of a circle backwards.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

} // namespace

// Takes the wanted direction in radians and returns a local rotation in degrees. shearX is taken
// off at the end because updateBoneWorld adds it to the rotation when it places the x axis.
float Skeleton::localRotationAiming(const Bone& bone, float worldAngle) const {
    // The local x axis whose world direction is `worldAngle`: the direction carried back through
    // the parent's linear part (what the bone inherits of it).
    float pa = 1, pb = 0, pc = 0, pd = 1;
    if (bone.parent() >= 0 && bone.pose.inherit == BoneInherit::Normal) {
        const Bone& parent = bones_[std::size_t(bone.parent())];
        pa = parent.a_; pb = parent.b_; pc = parent.c_; pd = parent.d_;
    }
    float x = std::cos(worldAngle), y = std::sin(worldAngle);
    float det = pa * pd - pb * pc;
    // A parent squashed flat has no inverse. Returning the present rotation makes the caller's
    // turn zero instead of dividing by almost nothing.
    if (std::fabs(det) < 1e-9f) return bone.pose.rotation;
    // This is the inverse of the parent's matrix applied to the direction. With a parent turned by
    // 90° and a wanted angle of 90°, (0, 1) becomes (1, 0), a local angle of 0.
    float lx = (pd * x - pb * y) / det, ly = (-pc * x + pa * y) / det;
    return std::atan2(ly, lx) / kDegToRad - bone.pose.shearX;
}

void Skeleton::applyConstraints() {
    // Constraints change bones for this pose only: the animated poses come back afterwards, so
    // the next frame's animation starts from what it keyed, not from what a constraint did.
    saved_.clear();
    const std::vector<SkeletonData::ConstraintRef>& order = data_->constraintOrder();
    // The order is part of the result: a later constraint sees the bones as earlier ones left
    // them.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!constraintOn_[i]) continue;
        const SkeletonData::ConstraintRef& c = order[i];
        switch (c.kind) {
        case SkeletonData::ConstraintKind::Ik:
            applyIk(c.index);
            break;
        case SkeletonData::ConstraintKind::Transform: {
            const TransformConstraintData& t = data_->transformConstraints()[std::size_t(c.index)];
            const ConstraintMix& mix = transformMix[std::size_t(c.index)];
            if (t.local) applyLocalTransform(t, mix);
            else applyWorldTransform(t, mix);
            break;
        }
        case SkeletonData::ConstraintKind::Path:
            applyPath(c.index);
            break;
        }
    }
    // Put back from last to first, so if a bone was saved more than once its earliest pose, the
    // animated one, is written last and stays. The matrices are not put back and keep the
    // constrained result.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) bones_[std::size_t(it->first)].pose = it->second;
}

// Turns one bone to point at the target, or bends a pair so that the child's tip reaches for it.
// The changes go into local rotation and scale, then the affected subtree is reworked before its
// matrices are read again.
void Skeleton::applyIk(int c) {
    const IkConstraintData& ik = data_->ikConstraints()[std::size_t(c)];
    const float mix = ikMix[std::size_t(c)];
    if (mix == 0) return;
    const bool bendPositive = ikBendPositive[std::size_t(c)];
    const bool compress = ikCompress[std::size_t(c)], stretch = ikStretch[std::size_t(c)];
    const Bone& target = bones_[std::size_t(ik.target)];
    // Copies of the target's position, since the softness step moves this point without moving the
    // target bone.
    float tx = target.worldX_, ty = target.worldY_;
    auto turn = [&](Bone& bone, float worldAngle) {
        float aimed = localRotationAiming(bone, worldAngle);
        // The mix scales the shorter way round. From 10° towards 350° with a mix of 0.5 the turn
        // is -20 · 0.5, which ends at 0°.
        bone.pose.rotation += turnBetween(bone.pose.rotation, aimed) * mix;
    };
    Bone& first = bones_[std::size_t(ik.bones[0])];
    // The pose must be saved before its first edit, or applyConstraints would restore a
    // constrained one.
    savePose(ik.bones[0]);
    if (ik.bones.size() == 1) {
        turn(first, std::atan2(ty - first.worldY_, tx - first.worldX_));
        rework(ik.firstSubtree);
        if ((compress || stretch) && first.data().length > 0) {
            // Scaled along its length so that its tip ends on the target, by the mix.
            const float reach = first.data().length * std::hypot(first.a_, first.c_);
            const float d = std::hypot(tx - first.worldX_, ty - first.worldY_);
            if (reach > 1e-4f && ((compress && d < reach) || (stretch && d > reach))) {
                // With a reach of 100, a target at 150 and a mix of 0.5, s is 1.25 and the tip
                // ends at 125, halfway there. A mix of 1 puts it on the target.
                const float s = (d / reach - 1) * mix + 1;
                first.pose.scaleX *= s;
                if (ik.uniform) first.pose.scaleY *= s;
                rework(ik.firstSubtree);
            }
        }
        return;
    }
    Bone& child = bones_[std::size_t(ik.bones[1])];
    savePose(ik.bones[1]);
    const float px = first.worldX_, py = first.worldY_;
    // The first length is measured between the two joints as they stand, so a child set off to the
    // side of its parent's axis counts correctly. The second is the child's own length at its
    // present world scale.
    float l1 = std::hypot(child.worldX_ - px, child.worldY_ - py);
    float l2 = child.data().length * std::hypot(child.a_, child.c_);
    const float d = std::hypot(tx - px, ty - py);
    bool stretched = false;
    // Stretching a pair asks for equal x and y scale on the parent, within a small tolerance, as
    // well as a target beyond the joint reach.
    if (stretch && d > l1 + l2 && l1 + l2 > 1e-4f && std::fabs(first.pose.scaleX - first.pose.scaleY) < 1e-5f) {
        // Out of reach: the parent grows along its length (and what hangs from it with it) until
        // the straightened pair reaches, by the mix.
        const float s = (d / (l1 + l2) - 1) * mix + 1;
        first.pose.scaleX *= s;
        if (ik.uniform) first.pose.scaleY *= s;
        rework(ik.firstSubtree);
        // The triangle below works with the grown lengths. For a reach of 100, a target at 130 and
        // a mix of 0.5, s is 1.15 and the two lengths add up to 115.
        l1 *= s;
        l2 *= s;
        stretched = true;
    }
    const float softness = ikSoftness[std::size_t(c)];
    // A stretched pair skips softness, which would otherwise draw the target in again from the
    // reach just gained.
    if (!stretched && softness > 0 && d > 1e-4f) {
        // Near full reach the target is drawn in along its line, approaching the reach without
        // ever arriving: the pair straightens ever more slowly instead of snapping straight.
        const float reach = l1 + l2;
        // Capped at the reach so that the soft zone cannot begin at a negative distance.
        const float soft = std::min(softness, reach);
        const float start = reach - soft;
        if (d > start && soft > 1e-4f) {
            // With a reach of 100 and a softness of 20 the zone starts at 80. A target at 80 stays
            // at 80, so there is no jump on entry, and one at 100 is drawn in to about 92.6.
            const float drawn = start + soft * (1 - std::exp(-(d - start) / soft));
            tx = px + (tx - px) * drawn / d;
            ty = py + (ty - py) * drawn / d;
        }
    }
    const float dd = std::hypot(tx - px, ty - py);
    const float toTarget = std::atan2(ty - py, tx - px);
    if (l1 > 1e-4f && l2 > 1e-4f && dd > 1e-4f) {
        // The triangle of the two bones and the target's distance (what is out of reach is
        // reached for in a straight line): the parent turns off the line to the target by the
        // angle at its end, to the side away from the bend.
        float reach = std::min(std::max(dd, std::fabs(l1 - l2)), l1 + l2);
        // The law of cosines gives the angle at the parent. Two lengths of 50 and a target 50 away
        // give a cosine of 0.5, so the parent turns 60° off the line to the target.
        float cosine = (l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach);
        // Rounding can push the cosine slightly past 1, where acos would return NaN and spoil the
        // pose.
        float atParent = std::acos(std::min(1.0f, std::max(-1.0f, cosine)));
        float elbowAngle = toTarget - (bendPositive ? atParent : -atParent);
        // The child sits off the parent's x axis by the angle its position makes.
        float childOff = std::atan2(child.worldY_ - py, child.worldX_ - px) - std::atan2(first.c_, first.a_);
        // turn aims the parent's x axis, but it is the child's joint that has to lie at
        // elbowAngle, so the angle between the two is taken off.
        turn(first, elbowAngle - childOff);
    } else {
        turn(first, toTarget);
    }
    rework(ik.firstSubtree);
    // The child is aimed from its new joint position, so this has to follow the rework of the
    // parent's subtree.
    turn(child, std::atan2(ty - child.worldY_, tx - child.worldX_));
    rework(ik.secondSubtree);
}

// Moves the listed bones' matrices towards the target's, or by the target's values when relative.
// The local poses are not edited, so nothing is saved here. The target's values are read before
// the loop, so changes made in it do not alter what later bones aim for.
void Skeleton::applyWorldTransform(const TransformConstraintData& t, const ConstraintMix& mix) {
    constexpr float kRadToDeg = 1 / kDegToRad;
    const Bone& target = bones_[std::size_t(t.target)];
    const float targetAngle = std::atan2(target.c_, target.a_);
    const float targetTurn = targetAngle * kRadToDeg + t.offsetRotation;
    // The offset is measured along the target's own axes, so it turns and scales with the target.
    const float tx = target.a_ * t.offsetX + target.b_ * t.offsetY + target.worldX_;
    const float ty = target.c_ * t.offsetX + target.d_ * t.offsetY + target.worldY_;
    const float targetScaleX = std::hypot(target.a_, target.c_) + t.offsetScaleX;
    const float targetScaleY = std::hypot(target.b_, target.d_) + t.offsetScaleY;
    // The angle from the target's x axis to its y axis, less a quarter turn: its shear.
    const float targetShear = std::atan2(target.d_, target.b_) - targetAngle;
    for (int index : t.bones) {
        Bone& bone = bones_[std::size_t(index)];
        if (mix.rotate != 0) {
            // The whole linear part turns, shear and scale kept.
            float byDegrees = t.relative ? targetTurn : turnBetween(std::atan2(bone.c_, bone.a_) * kRadToDeg, targetTurn);
            float by = byDegrees * mix.rotate * kDegToRad;
            float cs = std::cos(by), sn = std::sin(by);
            float a = bone.a_, b = bone.b_, c = bone.c_, d = bone.d_;
            bone.a_ = cs * a - sn * c;
            bone.b_ = cs * b - sn * d;
            bone.c_ = sn * a + cs * c;
            bone.d_ = sn * b + cs * d;
        }
        if (t.relative) {
            bone.worldX_ += tx * mix.x;
            bone.worldY_ += ty * mix.y;
        } else {
            bone.worldX_ += (tx - bone.worldX_) * mix.x;
            bone.worldY_ += (ty - bone.worldY_) * mix.y;
        }
        auto scaleAxis = [&](float& u, float& v, float toward, float m) {
            if (m == 0) return;
            // An axis with no length has no direction to grow along, and dividing by its length
            // would fail, so it is left alone.
            float s = std::hypot(u, v);
            if (s <= 1e-6f) return;
            // An axis of length 2 going towards 4 with a mix of 0.5 gets k = 1.5 and ends at 3.
            // The relative form multiplies by the target's scale instead: there k is 2.5.
            float k = t.relative ? ((toward - 1) * m + 1) : (s + (toward - s) * m) / s;
            u *= k;
            v *= k;
        };
        scaleAxis(bone.a_, bone.c_, targetScaleX, mix.scaleX);
        scaleAxis(bone.b_, bone.d_, targetScaleY, mix.scaleY);
        // Shear comes after rotation and scaling because it starts from the axes they have just
        // written.
        if (mix.shearY != 0) {
            // The y axis turns about the origin so that its angle off the x axis moves towards
            // the target's (or by it, when relative), its length kept.
            const float xAngle = std::atan2(bone.c_, bone.a_);
            const float shear = std::atan2(bone.d_, bone.b_) - xAngle;
            const float wanted = targetShear + t.offsetShearY * kDegToRad;
            float by = t.relative ? wanted - 3.14159265358979323846f / 2
                                  : turnBetween(shear * kRadToDeg, wanted * kRadToDeg) * kDegToRad;
            const float yAngle = xAngle + shear + by * mix.shearY;
            const float len = std::hypot(bone.b_, bone.d_);
            bone.b_ = std::cos(yAngle) * len;
            bone.d_ = std::sin(yAngle) * len;
        }
    }
    // Comes after the loop, so the followers are worked out from the constrained matrices in their
    // final state.
    rework(t.followers);
}

// Blends local pose values without regard to the parents, so the bones are saved first and their
// matrices come from the rework at the end. shearX is not touched.
void Skeleton::applyLocalTransform(const TransformConstraintData& t, const ConstraintMix& mix) {
    // Copied by value, so edits to poses in the loop cannot change the target's values halfway.
    const BonePose target = bones_[std::size_t(t.target)].pose;
    for (const int index : t.bones) {
        savePose(index);
        BonePose& p = bones_[std::size_t(index)].pose;
        if (t.relative) {
            p.rotation += (target.rotation + t.offsetRotation) * mix.rotate;
            p.x += (target.x + t.offsetX) * mix.x;
            p.y += (target.y + t.offsetY) * mix.y;
            // Scale is neutral at 1, so the target's distance from 1 is what gets mixed. A target
            // scale of 1.5 with no offset and a mix of 0.5 multiplies by 1.25.
            p.scaleX *= (target.scaleX - 1 + t.offsetScaleX) * mix.scaleX + 1;
            p.scaleY *= (target.scaleY - 1 + t.offsetScaleY) * mix.scaleY + 1;
            p.shearY += (target.shearY + t.offsetShearY) * mix.shearY;
        } else {
            p.rotation += turnBetween(p.rotation, target.rotation + t.offsetRotation) * mix.rotate;
            p.x += (target.x + t.offsetX - p.x) * mix.x;
            p.y += (target.y + t.offsetY - p.y) * mix.y;
            // A bone scaled to exactly zero stays at zero, so the constraint does not bring back
            // one that was collapsed.
            if (p.scaleX != 0) p.scaleX += (target.scaleX + t.offsetScaleX - p.scaleX) * mix.scaleX;
            if (p.scaleY != 0) p.scaleY += (target.scaleY + t.offsetScaleY - p.scaleY) * mix.scaleY;
            p.shearY += turnBetween(p.shearY, target.shearY + t.offsetShearY) * mix.shearY;
        }
    }
    rework(t.followers);
}

namespace {
// Samples per Bézier curve of a path when its length is measured.
constexpr int kPathSamples = 16;

// Gives the point at parameter s, from 0 to 1, and the curve's derivative there. The slope is not
// brought to unit length; the callers use its direction. At s = 0.5 the four points weigh 1/8,
// 3/8, 3/8 and 1/8.
void bezierAt(const float* c, float s, float* point, float* slope) {
    // c: x0, y0, x1, y1, x2, y2, x3, y3.
    const float r = 1 - s;
    const float w0 = r * r * r, w1 = 3 * r * r * s, w2 = 3 * r * s * s, w3 = s * s * s;
    point[0] = w0 * c[0] + w1 * c[2] + w2 * c[4] + w3 * c[6];
    point[1] = w0 * c[1] + w1 * c[3] + w2 * c[5] + w3 * c[7];
    const float d0 = 3 * r * r, d1 = 6 * r * s, d2 = 3 * s * s;
    slope[0] = d0 * (c[2] - c[0]) + d1 * (c[4] - c[2]) + d2 * (c[6] - c[4]);
    slope[1] = d0 * (c[3] - c[1]) + d1 * (c[5] - c[3]) + d2 * (c[7] - c[5]);
    if (std::fabs(slope[0]) + std::fabs(slope[1]) < 1e-6f) {
        // A handle on its knot: the direction from knot to knot stands in.
        slope[0] = c[6] - c[0];
        slope[1] = c[7] - c[1];
    }
}
} // namespace

// Turns a distance along the path into x, y and a direction in radians, written to out[0] to
// out[2]. It reads pathCurves_ and pathTable_, which applyPath must have filled for the path at
// hand.
void Skeleton::pathPoint(float distance, float total, bool closed, float* out) const {
    const int curves = int(pathCurves_.size() / 8);
    float point[2], slope[2];
    if (closed && total > 0) {
        // fmod keeps the sign of the distance, hence the correction: -10 on a closed path of
        // length 100 becomes 90.
        distance = std::fmod(distance, total);
        if (distance < 0) distance += total;
    } else if (distance < 0 || distance > total) {
        // Past an open path's ends: on along the line it leaves by.
        const bool before = distance < 0;
        bezierAt(&pathCurves_[before ? 0 : std::size_t(curves - 1) * 8], before ? 0.0f : 1.0f, point, slope);
        const float angle = std::atan2(slope[1], slope[0]);
        // Negative before the start, so the point runs backwards from the first knot. A distance
        // of 110 on a path of 100 gives 10 past the last one.
        const float over = before ? distance : distance - total;
        out[0] = point[0] + std::cos(angle) * over;
        out[1] = point[1] + std::sin(angle) * over;
        out[2] = angle;
        return;
    }
    // The sample span holding the distance, then the curve parameter by the length within it.
    auto it = std::upper_bound(pathTable_.begin(), pathTable_.end(), distance);
    // upper_bound finds the first entry beyond the distance, and the span starts one before it.
    // With entries 0, 10, 25 and a distance of 12 that is entry 1, and within is 2/15.
    std::size_t j = std::size_t(std::max<std::ptrdiff_t>(it - pathTable_.begin() - 1, 0));
    // A distance equal to the full length lands on the last entry, which starts no span. One step
    // back uses the last span, with within at 1.
    if (j >= pathTable_.size() - 1) j = pathTable_.size() - 2;
    const float span = pathTable_[j + 1] - pathTable_[j];
    const float within = span > 1e-6f ? std::clamp((distance - pathTable_[j]) / span, 0.0f, 1.0f) : 0.0f;
    // Each curve owns 16 spans: span 20 is the fifth span of the second curve, so s is (4 +
    // within) / 16.
    const std::size_t curve = j / kPathSamples;
    const float s = (float(j % kPathSamples) + within) / kPathSamples;
    bezierAt(&pathCurves_[curve * 8], s, point, slope);
    out[0] = point[0];
    out[1] = point[1];
    out[2] = std::atan2(slope[1], slope[0]);
}

// Measures the posed path, spaces a point along it for each bone, then moves and turns the bones'
// matrices towards those points by the mix. Without path data on the slot's current attachment it
// does nothing.
void Skeleton::applyPath(int c) {
    constexpr float kRadToDeg = 1 / kDegToRad;
    const PathConstraintData& p = data_->pathConstraints()[std::size_t(c)];
    const ConstraintMix& mix = pathMix[std::size_t(c)];
    if (mix.rotate == 0 && mix.x == 0 && mix.y == 0) return;
    const Slot& slot = slots_[std::size_t(p.targetSlot)];
    const RegionAttachment* att = slot.attachment();
    if (!att || !att->pathData) return;
    const PathData& path = *att->pathData;
    const MeshData& shape = path.shape;
    // A deform counts only if it was made for this attachment and has the right length; values
    // left from another shape would bend the path wrongly.
    const bool deformed = slot.deformFor == att && slot.deform.size() == std::size_t(shape.deformLength);
    shape.worldVertices(bones_, slot.bone(), pathVertices_, deformed ? slot.deform.data() : nullptr);

    // The curves: knot i (vertex 3i + 1) by its out-handle and the next knot's in-handle to the
    // next knot; a closed path also runs from the last knot back to the first.
    const int vertexCount = shape.vertexCount;
    // Three vertices belong to each knot. Twelve vertices make four knots, so four curves when
    // closed and three when open.
    const int curves = path.closed ? vertexCount / 3 : vertexCount / 3 - 1;
    if (curves < 1) return;
    pathCurves_.resize(std::size_t(curves) * 8);
    for (int i = 0; i < curves; ++i)
        for (int k = 0; k < 4; ++k) {
            // The remainder carries a closed path's last curve round to the start: with twelve
            // vertices it takes 10, 11, 0 and 1.
            const int v = (3 * i + 1 + k) % vertexCount;
            pathCurves_[std::size_t(i) * 8 + std::size_t(k) * 2] = pathVertices_[std::size_t(v) * 2];
            pathCurves_[std::size_t(i) * 8 + std::size_t(k) * 2 + 1] = pathVertices_[std::size_t(v) * 2 + 1];
        }
    // Its length as it is posed now, measured along the curves, so that bones keep an even pace.
    pathTable_.resize(std::size_t(curves) * kPathSamples + 1);
    // The table holds the running length, starting at 0 and adding one entry per sample. It does
    // not decrease, which the binary search in pathPoint depends on.
    pathTable_[0] = 0;
    float total = 0;
    {
        float prev[2], point[2], slope[2];
        for (int i = 0; i < curves; ++i) {
            bezierAt(&pathCurves_[std::size_t(i) * 8], 0, prev, slope);
            for (int k = 1; k <= kPathSamples; ++k) {
                bezierAt(&pathCurves_[std::size_t(i) * 8], float(k) / kPathSamples, point, slope);
                total += std::hypot(point[0] - prev[0], point[1] - prev[1]);
                pathTable_[std::size_t(i) * kPathSamples + std::size_t(k)] = total;
                prev[0] = point[0];
                prev[1] = point[1];
            }
        }
    }

    const std::size_t n = p.bones.size();
    const bool chain = p.rotateMode != PathConstraintData::Rotate::Tangent;
    // Each bone's length as it stands, and the distance from its point to the next one's.
    pathSpacings_.assign(n * 2, 0.0f);
    float lengthSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Bone& bone = bones_[std::size_t(p.bones[i])];
        const float length = bone.data().length * std::hypot(bone.a_, bone.c_);
        // The buffer has two halves: the first n entries are the distances to the next point, the
        // second n the bones' lengths. The lengths are taken before the bones are moved or scaled
        // below.
        pathSpacings_[n + i] = length;
        lengthSum += length;
    }
    const float spacing = pathSpacing[std::size_t(c)];
    for (std::size_t i = 0; i < n; ++i) {
        const float length = pathSpacings_[n + i];
        float& to = pathSpacings_[i];
        switch (p.spacingMode) {
        // A bone without length takes no spacing either, so the next point falls on the same spot.
        case PathConstraintData::Spacing::Length: to = length > 1e-5f ? length + spacing : 0.0f; break;
        case PathConstraintData::Spacing::Fixed: to = spacing; break;
        case PathConstraintData::Spacing::Percent: to = spacing * total; break;
        case PathConstraintData::Spacing::Proportional: {
            // The lengths scaled to fill the path, the spacing a share of it between them.
            const float gap = spacing * total;
            // On a path of 300 with three equal bones and a spacing of 0.1, the gap is 30 and the
            // fill 240. The distances are 110, 110 and 80, which add up to the whole path. Gaps
            // wider than the path leave a fill of 0.
            const float fill = std::max(0.0f, total - gap * float(n - 1));
            to = (lengthSum > 1e-5f ? length / lengthSum : 1.0f / float(n)) * fill + (i + 1 < n ? gap : 0.0f);
            break;
        }
        }
    }
    float at = pathPosition[std::size_t(c)];
    if (p.positionMode == PathConstraintData::Position::Percent) at *= total;
    // In the chain modes a bone aims at the point after its own, so the last bone needs one extra
    // point to aim at.
    const std::size_t points = chain ? n + 1 : n;
    pathPoints_.resize(points * 3);
    for (std::size_t i = 0; i < points; ++i) {
        pathPoint(at, total, path.closed, &pathPoints_[i * 3]);
        if (i < n) at += pathSpacings_[i];
    }

    for (std::size_t i = 0; i < n; ++i) {
        Bone& bone = bones_[std::size_t(p.bones[i])];
        const float* point = &pathPoints_[i * 3];
        bone.worldX_ += (point[0] - bone.worldX_) * mix.x;
        bone.worldY_ += (point[1] - bone.worldY_) * mix.y;
        if (mix.rotate == 0) continue;
        float direction = point[2];
        if (chain) {
            // Towards the next bone's point; along the path where the two meet.
            const float* next = point + 3;
            const float dx = next[0] - point[0], dy = next[1] - point[1];
            const float dist = std::hypot(dx, dy);
            if (dist > 1e-4f) direction = std::atan2(dy, dx);
            const float length = pathSpacings_[n + i];
            if (p.rotateMode == PathConstraintData::Rotate::ChainScale && length > 1e-5f) {
                // Scales the x axis so that the bone spans the gap to the next point, by the
                // rotation mix. A gap of 120 for a length of 100 with a mix of 0.5 gives 1.1.
                const float k = (dist / length - 1) * mix.rotate + 1;
                bone.a_ *= k;
                bone.c_ *= k;
            }
        }
        // The turn is measured from the bone's present x axis and applied to the whole matrix, so
        // its scale and shear are kept.
        const float by = turnBetween(std::atan2(bone.c_, bone.a_) * kRadToDeg, direction * kRadToDeg + p.offsetRotation) *
                         mix.rotate * kDegToRad;
        const float cs = std::cos(by), sn = std::sin(by);
        const float a = bone.a_, b = bone.b_, cc = bone.c_, d = bone.d_;
        bone.a_ = cs * a - sn * cc;
        bone.b_ = cs * b - sn * d;
        bone.c_ = sn * a + cs * cc;
        bone.d_ = sn * b + cs * d;
    }
    rework(p.followers);
}

// Builds the bone's local axes from its pose and carries them through the parent's matrix. The
// parent must be up to date already. A root bone uses the identity instead.
void Skeleton::updateBoneWorld(Bone& bone) {
    {
        const BonePose& p = bone.pose;
        // The stored angles start as NaN, which equals nothing, so the first call does the
        // trigonometry. Scale is not part of the check because it is multiplied in afterwards.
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
        // (la, lc) is the local x axis and (lb, ld) the local y axis, each with its own scale.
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
        switch (bone.pose.inherit) {
        case BoneInherit::Normal:
            break;
        case BoneInherit::OnlyTranslation:
            pa = 1; pb = 0; pc = 0; pd = 1;
            break;
        case BoneInherit::NoRotationOrReflection: {
            // Turn the parent's x axis back onto the skeleton's, keeping its scale and shear.
            float angle = std::atan2(pc, pa);
            float cs = std::cos(angle), sn = std::sin(angle);
            // Turning by minus the angle puts the parent's x axis at (its length, 0), so nc comes
            // out as 0 apart from rounding.
            float na = cs * pa + sn * pc, nb = cs * pb + sn * pd;
            float nc = -sn * pa + cs * pc, nd = -sn * pb + cs * pd;
            // A y axis that points down after the turn means the parent was mirrored; flipping it
            // drops the reflection.
            if (nd < 0) { nc = -nc; nd = -nd; }
            pa = na; pb = nb; pc = nc; pd = nd;
            break;
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            float angle = std::atan2(pc, pa);
            float cs = std::cos(angle), sn = std::sin(angle);
            // A negative determinant means that the parent's axes are mirrored.
            bool reflected = pa * pd - pb * pc < 0;
            if (bone.pose.inherit == BoneInherit::NoScale && reflected) {
                // Unit axes with the y axis on the mirrored side: at an angle of 0 it is (0, -1).
                // The other branch gives (0, 1), a plain rotation.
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

// An unknown skin returns false and changes nothing. Bones may switch on or off here, but matrices
// are not recomputed until the next updateWorldTransform.
bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    chooseConstraints();
    // Slots keep their attachment names; look each one up again in the new skin.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.attachmentName_.empty()) continue;
        // A name found in neither the new skin nor the default one leaves the slot with no
        // attachment but keeps the name, so a later skin that has it brings the attachment back.
        s.attachment_ = getAttachment(int(i), s.attachmentName_);
    }
    return true;
}

// The current skin wins over the default skin. Null means an empty name or one that neither has.
const RegionAttachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const RegionAttachment* a = skin_->find(slot, name)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->find(slot, name);
    return nullptr;
}

// An unknown slot or attachment name is refused before anything changes. An empty name is accepted
// and clears the slot.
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
    // A repeated name costs no lookup, unless it found nothing last time; then it is tried again.
    if (s.attachmentName_ == name && (s.attachment_ || name.empty())) return;
    s.attachmentName_ = name;
    s.attachment_ = getAttachment(slot, name);
}

// Puts a box around what the active slots would draw, in the skeleton's space, from the matrices
// of the last update. With nothing to draw it returns false and an empty Rect.
bool Skeleton::bounds(Rect& out) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (int si : drawOrder_) {
        const Slot& s = slots_[si];
        const RegionAttachment* a = s.attachment();
        if (!a || a->clip || a->pathData) continue;  // clipping polygons and paths draw nothing
        if (!boneActive(s.data().bone)) continue;
        auto add = [&](Vec2 p) {
            // The first point sets both corners. Starting from the zeros above would stretch the
            // box to the origin.
            if (!any) { x0 = x1 = p.x; y0 = y1 = p.y; any = true; }
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        };
        if (a->mesh && a->mesh->weighted) {
            // No box in one bone's space: the vertices as posed.
            static thread_local std::vector<float> posed;
            const bool deformed = s.deformFor == a && s.deform.size() == std::size_t(a->mesh->deformLength);
            a->mesh->worldVertices(bones_, s.bone(), posed, deformed ? s.deform.data() : nullptr);
            for (std::size_t i = 0; i + 1 < posed.size(); i += 2) add({posed[i], posed[i + 1]});
            continue;
        }
        const Bone& b = bones_[s.bone()];
        // The four corners are carried through the bone one by one, because a turned box needs new
        // extremes.
        for (int i = 0; i < 4; ++i) add(b.localToWorld({a->offset[i * 2], a->offset[i * 2 + 1]}));
    }
    out = any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
    return any;
}

} // namespace eng
