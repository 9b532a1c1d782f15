/*
 * Reads a skeleton and its atlas through the engine's reader, poses it and answers questions about
 * the result. load() and fromText() both go through read() and end in a Pose around one animation
 * node. setSkin(), setToSetup() and apply() change that node; bounds(), drawnSlots(), drawList()
 * and render() report the pose it was last left in, so pose first, then measure or draw.
 */
#include "kit/SpinePose.h"

#include "engine/spine/SkeletonJson.h"
#include "engine/spine/SpineAtlas.h"

#include <algorithm>
#include <cmath>

namespace artkit::spine {

namespace {

// The skeleton (a file, or text named `label`) read with `atlas`; null with the reader's reason.
eng::SkeletonData* read(eng::SpineAtlas* atlas, const std::string& json, const std::string* label, std::string& error,
                        std::string& skipped) {
    // With a label, json is the document itself; without one it is the path of a file. error is
    // written only on failure, skipped either way.
    eng::SkeletonJson reader(atlas);
    eng::SkeletonData* data = label ? reader.readSkeletonData(json, *label) : reader.readSkeletonDataFile(json);
    if (!data) error = reader.error();
    skipped = reader.skipped();
    return data;
}

}  // namespace

// Put in the setup pose at once, because writeSkeleton() measures a fresh Pose without calling
// apply() first.
Pose::Pose(eng::SkeletonData* data) : node_(eng::SkeletonAnimation::createWithData(data)) {
    node_->setToSetupPose();
}

std::unique_ptr<Pose> Pose::load(const std::string& json, const std::string& atlas, std::string& error) {
    eng::RefPtr<eng::SpineAtlas> pages = eng::SpineAtlas::createFromFile(atlas);
    if (!pages) {
        error = "its atlas " + atlas + " cannot be read (said above)";
        return nullptr;
    }
    std::string skipped;
    eng::SkeletonData* data = read(pages.get(), json, nullptr, error, skipped);
    if (!data) return nullptr;
    std::unique_ptr<Pose> pose(new Pose(data));
    pose->skipped_ = skipped;
    return pose;
}

std::unique_ptr<Pose> Pose::fromText(const std::string& json, const std::string& atlasText, const std::string& label,
                                     std::string& error) {
    eng::RefPtr<eng::SpineAtlas> layout = eng::SpineAtlas::createFromText(atlasText, "", label, false);
    if (!layout) {
        error = "the atlas of " + label + " cannot be read (said above)";
        return nullptr;
    }
    std::string skipped;
    eng::SkeletonData* data = read(layout.get(), json, &label, error, skipped);
    if (!data) return nullptr;
    std::unique_ptr<Pose> pose(new Pose(data));
    pose->skipped_ = skipped;
    return pose;
}

bool Pose::setSkin(const std::string& skin) {
    // Tested first, so an unknown name changes nothing. On success the tracks are cleared, so
    // apply() has to come after setSkin().
    if (!node_->data()->findSkin(skin)) return false;
    node_->setSkin(skin);
    setToSetup();
    return true;
}

void Pose::setToSetup() {
    node_->clearTracks();
    node_->setToSetupPose();
}

bool Pose::apply(const std::string& animation, double time, bool loop, const std::string& under) {
    const eng::SkeletonData& data = *node_->data();
    // Both names are tested before the reset, so a false return leaves the current pose alone.
    // With both empty the result is the setup pose and true.
    if ((!animation.empty() && !data.findAnimation(animation)) || (!under.empty() && !data.findAnimation(under)))
        return false;
    setToSetup();
    // With under, it takes track 0 and animation is layered over it on track 1; alone, animation
    // plays on track 0.
    int track = 0;
    if (!under.empty()) node_->setAnimation(track++, under, true);
    if (!animation.empty()) node_->setAnimation(track, animation, loop);
    // One step of the whole time, as a frame of that length would play it.
    node_->update(float(time));
    return true;
}

std::vector<std::string> Pose::drawnSlots() const {
    std::vector<std::string> out;
    const eng::Skeleton& sk = skeleton();
    for (int si : sk.drawOrder()) {
        const eng::Slot& slot = sk.slots()[std::size_t(si)];
        const eng::RegionAttachment* a = slot.attachment();
        if (!a || a->clip || a->pathData || !sk.boneActive(slot.bone())) continue;
        if (sk.color.a * slot.color.a * a->color.a <= 0) continue;
        out.push_back(slot.name());
    }
    return out;
}

Bounds Pose::bounds() const {
    const eng::Skeleton& sk = skeleton();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Without this flag the starting zeros would pull the box to the origin. Points (10, 20) and
    // (30, 50) give x 10, y 20, w 20, h 30.
    bool any = false;
    auto add = [&](double x, double y) {
        if (!any) {
            x0 = x1 = x;
            y0 = y1 = y;
            any = true;
        }
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    };
    std::vector<float> posed;
    for (int si : sk.drawOrder()) {
        const eng::Slot& slot = sk.slots()[std::size_t(si)];
        const eng::RegionAttachment* a = slot.attachment();
        if (!a || a->clip || a->pathData || !sk.boneActive(slot.bone())) continue;
        const eng::Bone& bone = sk.bones()[std::size_t(slot.bone())];
        if (a->mesh) {
            // A deform counts only if it was made for this very attachment and has the mesh's
            // length; otherwise the mesh is measured undeformed.
            const bool deformed = slot.deformFor == a && slot.deform.size() == std::size_t(a->mesh->deformLength);
            a->mesh->worldVertices(sk.bones(), slot.bone(), posed, deformed ? slot.deform.data() : nullptr);
            for (std::size_t i = 0; i + 1 < posed.size(); i += 2) add(posed[i], posed[i + 1]);
            continue;
        }
        // The whole frame, trimmed margins included.
        const double r = a->rotation * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        // Bit 0 of corner picks the side in x, bit 1 in y. At scale 1, a 40 x 20 frame with
        // rotation 90, x 5 and y 0 has corner 3 at (20, 10), which lands at (-5, 20) before the
        // bone's transform.
        for (int corner = 0; corner < 4; ++corner) {
            const double lx = (corner & 1 ? 0.5 : -0.5) * a->width * a->scaleX;
            const double ly = (corner & 2 ? 0.5 : -0.5) * a->height * a->scaleY;
            eng::Vec2 w = bone.localToWorld({float(lx * cs - ly * sn + a->x), float(lx * sn + ly * cs + a->y)});
            add(w.x, w.y);
        }
    }
    if (!any) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::string> Pose::animationNames() const {
    std::vector<std::string> out;
    for (const auto& a : node_->data()->animations()) out.push_back(a->name());
    return out;
}

double Pose::duration(const std::string& animation) const {
    const eng::SpineAnimation* a = node_->data()->findAnimation(animation);
    return a ? a->duration() : 0;
}

// The reference is to list_, which the next drawList() or render() refills.
const eng::DrawList& Pose::drawList() {
    list_.clear();
    node_->draw(list_, eng::RenderState{});
    return list_;
}

bool Pose::render(cairo_t* cr, double originX, double originY, double scale) {
    return painter_.paint(cr, drawList(), originX, originY, scale);
}

}  // namespace artkit::spine
