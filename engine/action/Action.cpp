/*
 * Turns elapsed seconds into progress from 0 to 1.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to 1, without dividing.
    update(duration_ > 0 && !isDone() ? std::min(1.0f, elapsed_ / duration_) : 1.0f);
}

} // namespace eng
