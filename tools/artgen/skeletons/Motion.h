// Keyframes written against the animation table: times are fractions of the animation's length,
// so retuning a length in AnimationTable.cpp stretches the motion with it.
#pragma once

#include "skeletons/AnimationTable.h"
#include "skeletons/Rig.h"

#include <initializer_list>
#include <string>

namespace artgen {

struct FKey {
    double f;           // 0..1 of the duration
    double a, b = 0;    // rotate: degrees; translate: x, y; scale: x, y
    bool stepped = false;
};

class Motion {
public:
    // Starts `animation` of the rig with the table row (group, animation) and adds its events.
    Motion(Rig& rig, const std::string& group, const std::string& animation);

    Motion& rot(const std::string& bone, std::initializer_list<FKey> keys);
    Motion& move(const std::string& bone, std::initializer_list<FKey> keys);
    Motion& scale(const std::string& bone, std::initializer_list<FKey> keys);
    // Shows `attachment` (empty hides) from fraction f.
    Motion& show(const std::string& slot, std::initializer_list<std::pair<double, std::string>> keys);
    Motion& color(const std::string& slot, std::initializer_list<std::pair<double, std::string>> keys);

    double duration() const { return timing_.duration; }
    // An event's time as a fraction of the duration (0 when absent).
    double eventF(const std::string& name) const;
    artkit::spine::Animation& animation() { return anim_; }

private:
    std::vector<artkit::spine::Key> keys(std::initializer_list<FKey> keys) const;
    artkit::spine::Animation& anim_;
    const AnimTiming& timing_;
};

}  // namespace artgen
