#pragma once

#include "engine/core/RefPtr.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SpineAtlas.h"

#include <map>
#include <set>
#include <string>

namespace eng {

// Reads skeleton files as the Spine editor exports them (4.x JSON up to 4.3, whose constraints of
// every kind come in one typed list; 3.x files are mostly read too): bones (with shear), slots (blend modes, tint-black colours), region, mesh, path and
// clipping attachments in skins (weighted meshes and paths, linked meshes, picture sequences on
// regions and meshes), events, IK constraints (one or two bones, with softness, stretch,
// compress and uniform scaling), transform constraints (world or local, absolute or relative,
// shear included) and path constraints (every position, spacing and rotate mode), applied in the
// editor's order (those marked for a skin only while a skin listing them is shown), and animations with bone, slot colour, attachment, draw-order, deform,
// sequence, IK, transform-constraint, path-constraint and event timelines; an animation lasts to
// its latest key in any timeline; clipping polygons cut the slots up to their end slot. Physics,
// sliders, points and bounding boxes are skipped with one warning per file that says what each means on
// screen. Pictures come from `atlas`.
class SkeletonJson {
public:
    explicit SkeletonJson(SpineAtlas* atlas) : atlas_(atlas) {}

    // Multiplies positions, lengths and attachment sizes (not scales or angles). 1 by default.
    void setScale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }

    // Reads a content-relative file. Null, with error() naming the file and the item, if the file
    // is missing or broken or names a bone, slot, event or picture it does not have.
    SkeletonData* readSkeletonDataFile(const std::string& path);
    // The same from text; `label` names the source in messages.
    SkeletonData* readSkeletonData(const std::string& json, const std::string& label);

    const std::string& error() const { return error_; }
    // What the last read skipped, as said in its warning; empty when it skipped nothing.
    const std::string& skipped() const { return skippedMessage_; }
    // Every key name the last read looked at, wherever in the file: what it holds beyond these
    // and beyond what skipped() names was dropped.
    const std::set<std::string>& keysRead() const { return keysRead_; }
    // Every item the warning counts, by kind ("physics constraint": its names), not only the first.
    const std::map<std::string, std::vector<std::string>>& skippedItems() const { return skippedItems_; }

private:
    RefPtr<SpineAtlas> atlas_;
    float scale_ = 1.0f;
    std::string error_;
    std::string skippedMessage_;
    std::set<std::string> keysRead_;
    std::map<std::string, std::vector<std::string>> skippedItems_;
};

} // namespace eng
