/*
 * Converts keyframes given as fractions into timed tracks on one rig animation, scaling them by
 * the duration of the table row that the constructor looked up; the track methods return the
 * object so calls can be chained.
 */
#include "skeletons/Motion.h"

namespace artgen {

Motion::Motion(Rig& rig, const std::string& group, const std::string& animation)
    : anim_(rig.animation(animation)), timing_(timing(group, animation)) {
    for (const TimedEvent& e : timing_.events) {
        rig.event(e.name);
        // Event times are passed on unscaled, unlike key fractions: the table holds them in the
        // same unit as the duration.
        anim_.event(e.time, e.name);
    }
}

std::vector<artkit::spine::Key> Motion::keys(std::initializer_list<FKey> keys) const {
    std::vector<artkit::spine::Key> out;
    for (const FKey& k : keys) out.push_back({k.f * timing_.duration, k.a, k.b, k.stepped});
    return out;
}

Motion& Motion::rot(const std::string& bone, std::initializer_list<FKey> k) {
    anim_.rotate(bone, keys(k));
    return *this;
}
Motion& Motion::move(const std::string& bone, std::initializer_list<FKey> k) {
    anim_.translate(bone, keys(k));
    return *this;
}
Motion& Motion::scale(const std::string& bone, std::initializer_list<FKey> k) {
    anim_.scale(bone, keys(k));
    return *this;
}
Motion& Motion::show(const std::string& slot, std::initializer_list<std::pair<double, std::string>> k) {
    std::vector<artkit::spine::AttachmentKey> out;
    for (const auto& p : k) out.push_back({p.first * timing_.duration, p.second});
    anim_.attachment(slot, out);
    return *this;
}
Motion& Motion::color(const std::string& slot, std::initializer_list<std::pair<double, std::string>> k) {
    std::vector<artkit::spine::ColorKey> out;
    for (const auto& p : k) out.push_back({p.first * timing_.duration, p.second});
    anim_.rgba(slot, out);
    return *this;
}

double Motion::eventF(const std::string& name) const {
    double t = timing_.at(name);
    // A negative time counts as absent, and the duration check avoids dividing by zero. An event
    // at 0.3 in a length of 1.2 gives 0.25; a result of 0 can also mean an event at the very
    // start.
    return t < 0 || timing_.duration <= 0 ? 0 : t / timing_.duration;
}

}  // namespace artgen
