/*
 * Wraps a timed action, passing it start, stop and reshaped progress; the wrapper alone keeps the
 * time.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }

bool EaseOut::init(ActionInterval* action, float rate) {
    if (!action) return false;
    inner_ = action;
    rate_ = rate;
    duration_ = action->duration();
    return true;
}

void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// With rate 2, t = 0.25 becomes 0.5, while 0 and 1 stay as they are.
void EaseOut::update(float t) { inner_->update(std::pow(t, 1.0f / rate_)); }

void EaseOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

} // namespace eng
