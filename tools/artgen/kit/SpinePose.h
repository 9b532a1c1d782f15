// A skeleton as the game reads, poses and draws it: the engine's skeleton reader (every version and
// layout the game takes), its tracks, constraints and deforms, its draw list painted with Cairo.
// Used to measure bounds, to render previews and in tests, so what we check is the files as the
// game will see them, not the generator's own idea of them.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/spine/SkeletonAnimation.h"
#include "kit/DrawListPainter.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace artkit::spine {

struct Bounds {
    double x = 0, y = 0, w = 0, h = 0;
};

class Pose {
public:
    // Reads the skeleton file `json` with the atlas file `atlas` and its pages (paths absolute or
    // under the content root). Null, with `error` saying what and where, if either cannot be read.
    static std::unique_ptr<Pose> load(const std::string& json, const std::string& atlas, std::string& error);
    // A skeleton document held in memory with the text of its atlas, whose pages are not read:
    // it poses and measures, and draws nothing. `label` names it in messages.
    static std::unique_ptr<Pose> fromText(const std::string& json, const std::string& atlasText,
                                          const std::string& label, std::string& error);

    // What the reader skipped, as its warning says it; empty when it skipped nothing.
    const std::string& skipped() const { return skipped_; }

    bool setSkin(const std::string& skin);  // false when the skin does not exist
    void setToSetup();
    // The setup pose, then `animation` played `time` seconds on (looped when `loop`); with `under`,
    // that one loops on the track beneath, as the game layers arms over legs. An empty
    // `animation` poses `under` alone. False when either is not in the skeleton.
    bool apply(const std::string& animation, double time, bool loop = false, const std::string& under = {});

    const eng::Skeleton& skeleton() const { return node_->skeleton(); }
    // The bone as posed now, or null; its world position is in the skeleton's space (y up).
    const eng::Bone* findBone(const std::string& name) const { return node_->findBone(name); }
    // The slots showing a picture now (posed, not fully transparent), back to front.
    std::vector<std::string> drawnSlots() const;
    // The box of every picture shown, by its whole frame as the editor measures a skeleton (meshes
    // by their posed vertices); empty when nothing shows.
    Bounds bounds() const;
    std::vector<std::string> animationNames() const;
    bool hasAnimation(const std::string& name) const { return node_->data()->findAnimation(name) != nullptr; }
    double duration(const std::string& animation) const;

    // What the game draws for the pose now, in the skeleton's space.
    const eng::DrawList& drawList();
    // Draws the pose onto `cr`, where the skeleton's (0, 0) lands at (originX, originY) and one
    // unit is `scale` pixels. False if a page picture could not be read (error() says which).
    bool render(cairo_t* cr, double originX, double originY, double scale);
    const std::string& error() const { return painter_.error(); }

private:
    explicit Pose(eng::SkeletonData* data);

    eng::RefPtr<eng::SkeletonAnimation> node_;
    std::string skipped_;
    eng::DrawList list_;
    DrawListPainter painter_;
};

}  // namespace artkit::spine
