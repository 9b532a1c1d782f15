#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/spine/SpineAnimation.h"
#include "engine/spine/SkeletonParts.h"
#include "engine/spine/Skin.h"
#include "engine/spine/SpineAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Everything a skeleton file describes: bones, slots, skins, events and animations. Read once,
// never changed afterwards, and shared (counted) by every SkeletonAnimation made from it. It
// keeps the atlas its attachments' pictures come from.
class SkeletonData : public Ref {
public:
    const std::string& file() const { return file_; }
    const std::string& version() const { return version_; }
    // The setup pose's extent as the editor measured it (scaled like positions).
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return skins_; }
    const std::vector<SpineEventData>& events() const { return events_; }
    // In the order they apply.
    const std::vector<IkConstraintData>& ikConstraints() const { return ikConstraints_; }
    const std::vector<TransformConstraintData>& transformConstraints() const { return transformConstraints_; }
    const std::vector<PathConstraintData>& pathConstraints() const { return pathConstraints_; }
    // Every constraint in the order the editor applies them: its kind and its index in its list.
    enum class ConstraintKind : std::uint8_t { Ik, Transform, Path };
    struct ConstraintRef {
        ConstraintKind kind;
        int index;
    };
    const std::vector<ConstraintRef>& constraintOrder() const { return constraintOrder_; }
    const std::vector<std::unique_ptr<SpineAnimation>>& animations() const { return animations_; }
    SpineAtlas* atlas() const { return atlas_.get(); }

    // Lookups by name; -1 or null when absent.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const { return defaultSkin_; }
    const SpineEventData* findEvent(const std::string& name) const;
    const SpineAnimation* findAnimation(const std::string& name) const;

    bool init() { return true; }

private:
    friend class SkeletonJsonReader;
    friend class SkeletonJson;

    std::string file_, version_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    const Skin* defaultSkin_ = nullptr;
    std::vector<SpineEventData> events_;
    std::vector<IkConstraintData> ikConstraints_;
    std::vector<TransformConstraintData> transformConstraints_;
    std::vector<PathConstraintData> pathConstraints_;
    std::vector<ConstraintRef> constraintOrder_;
    std::vector<std::unique_ptr<SpineAnimation>> animations_;
    std::unordered_map<std::string, int> boneIndex_, slotIndex_;
    RefPtr<SpineAtlas> atlas_;
};

} // namespace eng
