// A character or prop drawn whole in its setup pose and cut into parts, one region per bone.
//
// Joints are given in skeleton space (y up, origin at the feet, facing right); each part is
// painted in that same space, so an artist's reading of the code matches the picture. The rig
// works out each region's offset and rotation in its bone's frame.
#pragma once

#include "kit/Canvas.h"
#include "kit/Sheet.h"
#include "kit/SpineWriter.h"

#include <functional>
#include <map>
#include <string>

namespace artgen {

struct Box {
    double x0, y0, x1, y1;  // skeleton space, y up
};

// Paints onto a canvas whose transform already maps skeleton space to the part's pixels.
using Painter = std::function<void(artkit::Canvas&)>;

class Rig {
public:
    explicit Rig(std::string name) : name_(std::move(name)) {}

    // A bone whose joint sits at (wx, wy) in skeleton space, pointing at worldRotation degrees
    // (0 = right, 90 = up), `length` long. The parent must exist already (empty for the root).
    void bone(const std::string& name, const std::string& parent, double wx, double wy, double worldRotation = 0,
              double length = 0);
    // A bone at a point along its parent's direction, no rotation of its own: markers such as
    // muzzle, ejection port, wound.
    void marker(const std::string& name, const std::string& parent, double wx, double wy) {
        bone(name, parent, wx, wy, worldRotationOf(parent), 0);
    }

    // A part: slot `slot` on `bone`, painted inside `box`. Slots are drawn in the order first
    // declared. With a skin other than "default" the part replaces the default's attachment of
    // that name while the skin is on. `shown` false leaves the slot empty in the setup pose.
    void part(const std::string& slot, const std::string& bone, Box box, const Painter& paint,
              const std::string& skin = "default", const std::string& attachment = "", bool shown = true);
    // An empty slot (for attachments keyed later, or a slot only some skins fill).
    void slot(const std::string& slot, const std::string& bone, const std::string& setupAttachment = "");

    artkit::spine::Skeleton& skeleton() { return skeleton_; }
    artkit::spine::Animation& animation(const std::string& name) { return skeleton_.animation(name); }
    void event(const std::string& name) { skeleton_.event({name, 0, 0, ""}); }
    double worldRotationOf(const std::string& bone) const;

    bool write(const std::string& dir);

private:
    struct World {
        double x = 0, y = 0, rot = 0;
    };
    std::string name_;
    artkit::spine::Skeleton skeleton_;
    artkit::Sheet sheet_;
    std::map<std::string, World> world_;
    std::map<std::string, bool> slots_;
};

}  // namespace artgen
