/*
 * Creates the instant actions and applies their effect to the target.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* a = createAutoreleased<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
// This can stop the sequence that is running it, which is why Sequence checks stopped_ after each
// child's update.
void RemoveSelf::update(float) { target_->removeFromParent(true); }

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) { target_->setVisible(false); }

} // namespace eng
