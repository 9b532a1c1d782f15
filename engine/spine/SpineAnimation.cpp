#include "engine/spine/SpineAnimation.h"

#include <algorithm>

namespace eng {

SpineAnimation::SpineAnimation(std::string name, float duration, std::vector<std::unique_ptr<SpineTimeline>> timelines,
                     std::vector<SpineEvent> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(), [](const SpineEvent& a, const SpineEvent& b) { return a.time < b.time; });
}

void SpineAnimation::apply(Skeleton& skeleton, float time, float alpha) const {
    for (const auto& t : timelines_) t->apply(skeleton, time, alpha);
}

void SpineAnimation::collectEvents(float from, float to, bool includeFrom, std::vector<const SpineEvent*>& out) const {
    for (const SpineEvent& e : events_) {
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time == from)) out.push_back(&e);
    }
}

} // namespace eng
