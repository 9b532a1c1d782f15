/*
 * Actions without duration whose whole effect is in update(), reached through their own step() or
 * directly from a Sequence or Spawn.
 */
#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace eng {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // An empty function is allowed and does nothing.
    void update(float) override { if (fn_) fn_(); }
    // The copy gets its own copy of the function.
    Action* clone() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// Removes its target from the parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
};

} // namespace eng
