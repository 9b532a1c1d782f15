#pragma once

#include "engine/spine/SkeletonParts.h"

#include <string>
#include <vector>

namespace eng {

// One slot of a posed skeleton: its colour and the attachment it shows now.
class Slot {
public:
    explicit Slot(const SlotData& data)
        : data_(&data), color(data.color), base(data.color), dark(data.dark), darkBase(data.dark) {}

    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int bone() const { return data_->bone; }

    // The attachment shown, null for none. Set through Skeleton, which resolves names by skin.
    const RegionAttachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

private:
    const SlotData* data_;

public:
    Color4F color;
    // The colour before the track being applied touched it.
    Color4F base;

private:
    friend class Skeleton;

    const RegionAttachment* attachment_ = nullptr;
    std::string attachmentName_;

public:
    // Offsets an animation moved the shown mesh's vertices by this frame (empty: its setup shape),
    // and the mesh they are for. Last, so what every frame reads stays together.
    std::vector<float> deform;
    const RegionAttachment* deformFor = nullptr;
    // The frame of the shown picture sequence an animation chose this frame; -1: its setup frame.
    int sequenceIndex = -1;
    // Tint black's dark colour now and before the track being applied touched it (slots whose
    // data has a dark colour only; alpha unused).
    Color4F dark;
    Color4F darkBase;
};

} // namespace eng
