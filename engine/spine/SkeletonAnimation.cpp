/*
 * Plays a skeleton's animations on a scene node and draws the posed result. A frame's update
 * advances the tracks, applies them to the skeleton, works out the world transforms and only then
 * hands queued notices to the listeners. Calls that change tracks between frames deliver their
 * notices through that same path. Drawing walks the slots in draw order and adds textured quads,
 * cut to a polygon while a clipping attachment is on. The extent is cached twice, in the
 * skeleton's space and in the parent's, and the methods that change the pose mark the first cache
 * as out of date.
 */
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

// Null data is refused before a Skeleton is built, so skeleton_ is set after a successful init.
// findAnimation, draw and the pose setters rely on that and dereference it without a test.
bool SkeletonAnimation::init(SkeletonData* data) {
    if (!data) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    // Nobody is told: whoever listened may be going away with us.
    state_.clearTracks();
    // Takes whatever clearing the tracks queued without going through deliverNotices, which would
    // call listeners and make a counted reference to a node already being destroyed.
    state_.takeNotices();
}

const SpineAnimation* SkeletonAnimation::findAnimation(const std::string& name) const {
    const SpineAnimation* a = skeleton_->data()->findAnimation(name);
    if (!a) {
        const std::string& file = skeleton_->data()->file();
        // The key joins the kind of problem, the file and the name, so a missing animation asked
        // for again and again is one message, while the same name missing from another file is a
        // separate one.
        logErrorOnce("spine-animation:" + file + ":" + name,
                     "skeleton " + file + " has no animation \"" + name + "\"");
    }
    return a;
}

// Listeners can run inside this call: a start listener is told before the caller has the returned
// entry. When the call comes from a listener, its notices wait for the delivery already running.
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

// Both names are looked up before either result is tested, so a call with two unknown names
// reports both.
bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
    const SpineAnimation* a = findAnimation(from);
    const SpineAnimation* b = findAnimation(to);
    if (!a || !b) return false;
    state_.setMix(a, b, seconds);
    return true;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    // Done before the change is tried, so no path can leave an old extent behind; a failed change
    // costs one recomputation at most.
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

// The world transforms are worked out again at once, so bonePosition called right afterwards gives
// the setup position without waiting for the next update.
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

// Slots carry attachments, colours and deforms, not bone transforms, so no world transform is
// recomputed. The extent is still dropped, since other attachments may now show.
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

// The flag goes to the node and to the skeleton, and recomputing the world transforms makes bone
// positions mirror at once, even if no update follows.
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
        // poseChanged clears only boundsValid_. Without this line a new pose on a node that has
        // not moved would still return the old box, because the transform version tells only of
        // the node's movement.
        boxValid_ = false;
    }
    // A node that moved without a new pose comes here with valid bounds: the stored version
    // differs, so only the rectangle is transformed again and the attachments are not walked.
    if (!boxValid_ || boxVersion_ != transformVersion()) {
        box_ = boundsShow_ ? nodeToParentTransform().applyToRect(bounds_) : Rect(position(), Size());
        boxVersion_ = transformVersion();
        boxValid_ = true;
    }
    return box_;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> guard(this);
    // Tracks advance before they are applied, so the frame shows its new time. A dt of 0.016 with
    // a time scale of 2 moves them by 0.032 seconds; a scale of 0 passes no time.
    state_.update(dt * timeScale_);
    poseChanged();
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
    deliverNotices();
}

// Empties the queue batch by batch, asking again after each because listeners may have queued
// more. A listener that sets an animation re-enters here and returns at the flag, so delivery_ is
// not refilled while the loop below walks it.
void SkeletonAnimation::deliverNotices() {
    if (delivering_) return;  // the delivery already running picks these up
    delivering_ = true;
    RefPtr<SkeletonAnimation> guard(this);  // a listener may remove or release this node
    std::size_t delivered = 0;
    while (state_.hasNotices()) {
        state_.takeNotices(delivery_);
        for (const AnimationState::Notice& n : delivery_) {
            // The count runs across batches of one delivery: notices 1 to 10000 go out, and the
            // 10001st ends it.
            if (++delivered > kMaxNoticesPerDelivery) {
                logErrorOnce("spine-notices:" + skeleton_->data()->file(),
                             "skeleton " + skeleton_->data()->file() +
                                 ": animation listeners keep starting new animations; notices dropped");
                // Takes what has queued meanwhile too, so the next delivery does not resume the
                // same chain. The vector being walked has now changed, so the method must return
                // without going on with the loop.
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
    // No slot has index -1, so a clip without an end slot stays on through the rest of the draw
    // order and is ended after the loop.
    int clipEnd = -1;
    bool clipEnds = false;  // the slot just drawn was the clip's end slot
    clipping_.end();
    // A triangle in the skeleton's space, cut to the clipping polygon while one is on.
    auto triangle = [&](const Vec2 (&p)[3], const float (&u)[3], const float (&v)[3], Color4B tint, const Texture* texture,
                        BlendMode blend) {
        if (!clipping_.active()) {
            // As a quad whose last corner repeats its third: the second half has no area.
            const Vec2 corners[4] = {p[0], p[1], p[2], p[2]};
            const float us[4] = {u[0], u[1], u[2], u[2]}, vs[4] = {v[0], v[1], v[2], v[2]};
            list.addQuad(m, corners, us, vs, tint, texture, blend);
            return;
        }
        const auto& pieces = clipping_.clip({p[0].x, p[0].y, u[0], v[0]}, {p[1].x, p[1].y, u[1], v[1]}, {p[2].x, p[2].y, u[2], v[2]});
        // Three points make one triangle, so six points give two quads, at k = 0 and k = 3. A
        // triangle wholly outside gives no points and draws nothing.
        for (std::size_t k = 0; k + 2 < pieces.size(); k += 3) {
            const Vec2 corners[4] = {{pieces[k].x, pieces[k].y}, {pieces[k + 1].x, pieces[k + 1].y},
                                     {pieces[k + 2].x, pieces[k + 2].y}, {pieces[k + 2].x, pieces[k + 2].y}};
            const float us[4] = {pieces[k].u, pieces[k + 1].u, pieces[k + 2].u, pieces[k + 2].u};
            const float vs[4] = {pieces[k].v, pieces[k + 1].v, pieces[k + 2].v, pieces[k + 2].v};
            list.addQuad(m, corners, us, vs, tint, texture, blend);
        }
    };
    for (int si : sk.drawOrder()) {
        // The end slot itself is still cut, so the clip is dropped only when the next slot begins.
        // Doing it here covers the several continue statements below.
        if (clipEnds) {
            clipping_.end();
            clipEnds = false;
        }
        const Slot& slot = sk.slots()[si];
        // A slot on a bone not posed with the skin shown draws nothing.
        const RegionAttachment* att = sk.boneActive(slot.data().bone) ? slot.attachment() : nullptr;
        if (!att || !att->texture) {
            // No picture: nothing, or a clipping polygon starting here.
            if (att && att->clip && !clipping_.active()) {
                // A mask can be deformed like a mesh: its keys move its vertices.
                const MeshData& shape = att->clip->shape;
                // Offsets count only if they were made for this very attachment and have its
                // length; those left from another attachment would move the wrong vertices.
                const bool deformed = slot.deformFor == att && slot.deform.size() == std::size_t(shape.deformLength);
                shape.worldVertices(sk.bones(), slot.bone(), clipPolygon_, deformed ? slot.deform.data() : nullptr);
                clipping_.begin(clipPolygon_);
                clipEnd = att->clip->endSlot;
            } else if (clipping_.active() && si == clipEnd) {
                // An end slot that shows no picture still ends the clip.
                clipEnds = true;
            }
            continue;
        }
        // Noted before the alpha test below, which may leave this slot early: an invisible end
        // slot must end the clip too.
        if (clipping_.active() && si == clipEnd) clipEnds = true;
        const Color4F& sc = slot.color;
        const Color4F& ac = att->color;
        // The node's colour tints red, green and blue, while its opacity acts on alpha alone. A
        // slot alpha of 0.5 under an opacity of 0.5, with the rest at 1, gives 0.25.
        Color4F c{sk.color.r * sc.r * ac.r * nr, sk.color.g * sc.g * ac.g * ng, sk.color.b * sc.b * ac.b * nb,
                  sk.color.a * sc.a * ac.a * state.opacity};
        Color4B tint = c.toBytes();
        if (tint.a == 0) continue;
        // Tint black: the same picture again, its inverted colours tinted dark and added; a
        // black dark colour adds nothing and is not drawn.
        const bool darkPass = slot.data().hasDark && (slot.dark.r > 0 || slot.dark.g > 0 || slot.dark.b > 0);
        Color4B darkTint{};
        if (darkPass) {
            darkTint = Color4F{slot.dark.r, slot.dark.g, slot.dark.b, c.a}.toBytes();
            // A channel can be above 0 and still become byte 0, as 0.001 on a scale of 255 does.
            // Zeroing the alpha then drops the second pass.
            if (darkTint.r == 0 && darkTint.g == 0 && darkTint.b == 0) darkTint.a = 0;
        }
        const int passes = darkPass && darkTint.a > 0 ? 2 : 1;
        const BlendMode slotBlend = slot.data().blend;

        if (att->mesh) {
            const MeshData& mesh = *att->mesh;
            const bool deformed = slot.deformFor == att && slot.deform.size() == std::size_t(mesh.deformLength);
            mesh.worldVertices(sk.bones(), slot.bone(), meshVertices_, deformed ? slot.deform.data() : nullptr);
            const float* uvs = mesh.uvs.data();
            const Texture* texture = att->texture;
            if (att->sequence) {
                // A picture sequence over the mesh: the frame's picture on the same shape.
                const SequenceData& seq = *att->sequence;
                // A keyed frame of 0 or more wins; a negative index means none is keyed and the
                // setup frame shows.
                int frame = slot.sequenceIndex >= 0 ? slot.sequenceIndex : seq.setup;
                // The loop below indexes the coordinates by the mesh's vertex numbers, so a frame
                // is used only if it has as many as the mesh. Otherwise the attachment's own
                // picture stays.
                if (frame >= 0 && std::size_t(frame) < seq.frames.size() &&
                    seq.frames[std::size_t(frame)].meshUVs.size() == mesh.uvs.size()) {
                    uvs = seq.frames[std::size_t(frame)].meshUVs.data();
                    texture = seq.frames[std::size_t(frame)].texture;
                }
            }
            // The whole mesh is drawn in its light tint first, then the whole of it again in the
            // dark one.
            for (int pass = 0; pass < passes; ++pass)
                for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                    Vec2 p[3];
                    float u[3], v[3];
                    for (int k = 0; k < 3; ++k) {
                        auto i = std::size_t(mesh.triangles[t + std::size_t(k)]);
                        p[k] = {meshVertices_[i * 2], meshVertices_[i * 2 + 1]};
                        u[k] = uvs[i * 2];
                        v[k] = uvs[i * 2 + 1];
                    }
                    triangle(p, u, v, pass ? darkTint : tint, texture, pass ? BlendMode::DarkTint : slotBlend);
                }
            continue;
        }
        const Bone& bone = sk.bones()[slot.bone()];
        const float* offset = att->offset;
        const float* uv = att->uv;
        const Texture* texture = att->texture;
        if (att->sequence) {
            const SequenceData& seq = *att->sequence;
            int frame = slot.sequenceIndex >= 0 ? slot.sequenceIndex : seq.setup;
            if (frame >= 0 && std::size_t(frame) < seq.frames.size()) {
                offset = seq.frames[std::size_t(frame)].offset;
                uv = seq.frames[std::size_t(frame)].uv;
                texture = seq.frames[std::size_t(frame)].texture;
            }
        }
        if (clipping_.active()) {
            // The quad as two triangles in the skeleton's space, to be cut.
            Vec2 w[4];
            for (int i = 0; i < 4; ++i) w[i] = bone.localToWorld({offset[i * 2], offset[i * 2 + 1]});
            // Both triangles share the diagonal from corner 0 to corner 2, so together they cover
            // the quad once.
            const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (int pass = 0; pass < passes; ++pass)
                for (const auto& o : order) {
                    const Vec2 p[3] = {w[o[0]], w[o[1]], w[o[2]]};
                    const float u[3] = {uv[o[0] * 2], uv[o[1] * 2], uv[o[2] * 2]};
                    const float v[3] = {uv[o[0] * 2 + 1], uv[o[1] * 2 + 1], uv[o[2] * 2 + 1]};
                    triangle(p, u, v, pass ? darkTint : tint, texture, pass ? BlendMode::DarkTint : slotBlend);
                }
            continue;
        }
        // Bone space to the node's space, then the node's world transform: one matrix per slot.
        AffineTransform boneToNode{bone.a(), bone.c(), bone.b(), bone.d(), bone.worldX(), bone.worldY()};
        AffineTransform full = m * boneToNode;
        Vec2 corners[4];
        float us[4], vs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = {offset[i * 2], offset[i * 2 + 1]};
            us[i] = uv[i * 2];
            vs[i] = uv[i * 2 + 1];
        }
        list.addQuad(full, corners, us, vs, tint, texture, slotBlend);
        if (passes > 1) list.addQuad(full, corners, us, vs, darkTint, texture, BlendMode::DarkTint);
    }
    clipping_.end();
}

} // namespace eng
