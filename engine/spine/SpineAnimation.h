#pragma once

#include "engine/spine/SkeletonParts.h"
#include "engine/spine/SpineTimeline.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Skeleton;

// A named animation: timelines that pose the skeleton and events keyed in time.
class SpineAnimation {
public:
    SpineAnimation(std::string name, float duration, std::vector<std::unique_ptr<SpineTimeline>> timelines,
              std::vector<SpineEvent> events);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<SpineEvent>& events() const { return events_; }
    const std::vector<std::unique_ptr<SpineTimeline>>& timelines() const { return timelines_; }
    // The bones and the slot colours its timelines key, each index once.
    const std::vector<int>& keyedBones() const { return keyedBones_; }
    const std::vector<int>& keyedSlotColors() const { return keyedSlotColors_; }

    // Poses the skeleton `time` seconds in (already wrapped or clamped) with weight `alpha`.
    void apply(Skeleton& skeleton, float time, float alpha) const;
    // Appends the events keyed in (from, to], or [from, to] when `includeFrom`.
    void collectEvents(float from, float to, bool includeFrom, std::vector<const SpineEvent*>& out) const;

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<SpineTimeline>> timelines_;
    std::vector<SpineEvent> events_;  // sorted by time
    std::vector<int> keyedBones_, keyedSlotColors_;
};

} // namespace eng
