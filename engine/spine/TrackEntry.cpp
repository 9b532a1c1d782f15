/*
 * Maps an entry's running clock onto its animation: 2.5 s into a looping 1 s one gives 0.5.
 */
#include "engine/spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float TrackEntry::animationTime() const {
    float duration = animation_->duration();
    if (duration <= 0) return 0;
    if (loop_) return std::fmod(trackTime_, duration);
    return std::min(trackTime_, duration);
}

} // namespace eng
