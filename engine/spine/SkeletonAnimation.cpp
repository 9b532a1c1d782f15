#include "engine/spine/SkeletonAnimation.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

namespace {
// Listeners that keep answering notices with new ones (a start listener restarting its own
// animation) would never let the frame end; past this many in one delivery the rest are dropped.
constexpr std::size_t kMaxNoticesPerDelivery = 10000;
} // namespace

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    return createAutoreleased<SkeletonAnimation>(data);
}

bool SkeletonAnimation::init(SkeletonData* data) {
    if (!data) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    // Nobody is told: whoever listened may be going away with us.
    state_.clearTracks();
    state_.takeNotices();
}

const SpineAnimation* SkeletonAnimation::findAnimation(const std::string& name) const {
    const SpineAnimation* a = skeleton_->data()->findAnimation(name);
    if (!a) {
        const std::string& file = skeleton_->data()->file();
        logErrorOnce("spine-animation:" + file + ":" + name,
                     "skeleton " + file + " has no animation \"" + name + "\"");
    }
    return a;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const SpineAnimation* a = findAnimation(name);
    if (!a) return nullptr;
    TrackEntry* e = state_.setAnimation(track, a, loop);
    deliverNotices();
    return e;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SpineAnimation* a = findAnimation(name);
    if (!a) return nullptr;
    TrackEntry* e = state_.addAnimation(track, a, loop, delay);
    deliverNotices();
    return e;
}

void SkeletonAnimation::clearTrack(int track) {
    state_.clearTrack(track);
    deliverNotices();
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
    deliverNotices();
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
    const SpineAnimation* a = findAnimation(from);
    const SpineAnimation* b = findAnimation(to);
    if (!a || !b) return false;
    state_.setMix(a, b, seconds);
    return true;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    poseChanged();
    if (!skeleton_->setSkin(name)) {
        const std::string& file = skeleton_->data()->file();
        logErrorOnce("spine-skin:" + file + ":" + name, "skeleton " + file + " has no skin \"" + name + "\"");
        return false;
    }
    return true;
}

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    poseChanged();
    return skeleton_->setAttachment(slot, attachment);
}

void SkeletonAnimation::setToSetupPose() {
    poseChanged();
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    poseChanged();
    skeleton_->setBonesToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    poseChanged();
    skeleton_->setSlotsToSetupPose();
}

Vec2 SkeletonAnimation::bonePosition(const std::string& name) const {
    if (const Bone* b = skeleton_->findBone(name)) return b->worldPosition();
    const std::string& file = skeleton_->data()->file();
    logErrorOnce("spine-bone:" + file + ":" + name, "skeleton " + file + " has no bone \"" + name + "\"");
    return {};
}

void SkeletonAnimation::setFlippedX(bool flipped) {
    Node::setFlippedX(flipped);
    poseChanged();
    skeleton_->setFlipX(flipped);
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setFlippedY(bool flipped) {
    Node::setFlippedY(flipped);
    poseChanged();
    skeleton_->setFlipY(flipped);
    skeleton_->updateWorldTransform();
}

Rect SkeletonAnimation::boundingBox() const {
    if (!boundsValid_) {
        boundsShow_ = skeleton_->bounds(bounds_);
        boundsValid_ = true;
    }
    if (!boundsShow_) return Rect(position(), Size());
    return nodeToParentTransform().applyToRect(bounds_);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> guard(this);
    state_.update(dt * timeScale_);
    poseChanged();
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
    deliverNotices();
}

void SkeletonAnimation::deliverNotices() {
    if (delivering_) return;  // the delivery already running picks these up
    delivering_ = true;
    RefPtr<SkeletonAnimation> guard(this);  // a listener may remove or release this node
    std::size_t delivered = 0;
    while (state_.hasNotices()) {
        state_.takeNotices(delivery_);
        for (const AnimationState::Notice& n : delivery_) {
            if (++delivered > kMaxNoticesPerDelivery) {
                logErrorOnce("spine-notices:" + skeleton_->data()->file(),
                             "skeleton " + skeleton_->data()->file() +
                                 ": animation listeners keep starting new animations; notices dropped");
                state_.takeNotices(delivery_);
                delivery_.clear();
                delivering_ = false;
                return;
            }
            // Copies: a listener may replace itself while it runs.
            switch (n.type) {
            case AnimationState::NoticeType::Start:
                if (TrackListener f = onStart_) f(n.track);
                break;
            case AnimationState::NoticeType::Event:
                if (EventListener f = onEvent_) f(n.track, *n.event);
                break;
            case AnimationState::NoticeType::Complete:
                if (TrackListener f = onComplete_) f(n.track);
                break;
            case AnimationState::NoticeType::End:
                if (TrackListener f = onEnd_) f(n.track);
                break;
            }
        }
    }
    delivery_.clear();  // the entries go now, the room stays
    delivering_ = false;
}

void SkeletonAnimation::draw(DrawList& list, const RenderState& state) {
    const Skeleton& sk = *skeleton_;
    Color3B nodeColor = color();
    const float nr = nodeColor.r / 255.0f, ng = nodeColor.g / 255.0f, nb = nodeColor.b / 255.0f;
    const AffineTransform& m = state.world;
    for (int si : sk.drawOrder()) {
        const Slot& slot = sk.slots()[si];
        const RegionAttachment* att = slot.attachment();
        if (!att || !att->texture) continue;
        const Color4F& sc = slot.color;
        const Color4F& ac = att->color;
        Color4F c{sk.color.r * sc.r * ac.r * nr, sk.color.g * sc.g * ac.g * ng, sk.color.b * sc.b * ac.b * nb,
                  sk.color.a * sc.a * ac.a * state.opacity};
        Color4B tint = c.toBytes();
        if (tint.a == 0) continue;

        if (att->mesh) {
            // Each triangle as a quad whose last corner repeats its third: the second half of the
            // quad has no area and draws nothing.
            const MeshData& mesh = *att->mesh;
            const bool deformed = slot.deformFor == att && slot.deform.size() == std::size_t(mesh.deformLength);
            mesh.worldVertices(sk.bones(), slot.bone(), meshVertices_, deformed ? slot.deform.data() : nullptr);
            for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                Vec2 corners[4];
                float us[4], vs[4];
                for (int k = 0; k < 4; ++k) {
                    auto v = std::size_t(mesh.triangles[t + std::size_t(k < 3 ? k : 2)]);
                    corners[k] = {meshVertices_[v * 2], meshVertices_[v * 2 + 1]};
                    us[k] = mesh.uvs[v * 2];
                    vs[k] = mesh.uvs[v * 2 + 1];
                }
                list.addQuad(m, corners, us, vs, tint, att->texture, slot.data().blend);
            }
            continue;
        }
        const Bone& bone = sk.bones()[slot.bone()];
        // Bone space to the node's space, then the node's world transform: one matrix per slot.
        AffineTransform boneToNode{bone.a(), bone.c(), bone.b(), bone.d(), bone.worldX(), bone.worldY()};
        AffineTransform full = m * boneToNode;
        Vec2 corners[4];
        float us[4], vs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = {att->offset[i * 2], att->offset[i * 2 + 1]};
            us[i] = att->uv[i * 2];
            vs[i] = att->uv[i * 2 + 1];
        }
        list.addQuad(full, corners, us, vs, tint, att->texture, slot.data().blend);
    }
}

} // namespace eng
