/*
 * Applies a list of timelines to a skeleton in their stored order and picks out the events passed
 * between two times. The constructor sorts the events and gathers the keyed bones and slot colours
 * once, so later calls only read.
 */
#include "engine/spine/SpineAnimation.h"

#include <algorithm>

namespace eng {

SpineAnimation::SpineAnimation(std::string name, float duration, std::vector<std::unique_ptr<SpineTimeline>> timelines,
                     std::vector<SpineEvent> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
    // Stable, so events sharing a time keep the order they were given in.
    std::stable_sort(events_.begin(), events_.end(), [](const SpineEvent& a, const SpineEvent& b) { return a.time < b.time; });
    for (const auto& t : timelines_) {
        if (auto* bone = dynamic_cast<const BoneTimeline*>(t.get())) keyedBones_.push_back(bone->bone());
        else if (auto* inherit = dynamic_cast<const InheritTimeline*>(t.get())) keyedBones_.push_back(inherit->bone());
        else if (auto* color = dynamic_cast<const SlotColorTimeline*>(t.get())) keyedSlotColors_.push_back(color->slot());
    }
    for (std::vector<int>* list : {&keyedBones_, &keyedSlotColors_}) {
        // unique drops only neighbouring duplicates, so the list must be sorted first.
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
}

void SpineAnimation::apply(Skeleton& skeleton, float time, float alpha) const {
    for (const auto& t : timelines_) t->apply(skeleton, time, alpha);
}

void SpineAnimation::collectEvents(float from, float to, bool includeFrom, std::vector<const SpineEvent*>& out) const {
    for (const SpineEvent& e : events_) {
        // Relies on the constructor's sort: all later events are past `to` as well.
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time == from)) out.push_back(&e);
    }
}

} // namespace eng
