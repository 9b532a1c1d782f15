#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager starts it on its target, steps it
// every frame by scaled seconds, and stops it when it is done or when someone stops it.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; stopped_ = false; }
    // Called once when the action ends, by finishing or by being stopped.
    virtual void stop() { stopped_ = true; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Applies progress t in [0, 1] (actions of a duration) to the target.
    virtual void update(float t) {}

    // A fresh copy, and the action that undoes this one, where that makes sense (null otherwise).
    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    Node* target() const { return target_; }
    bool isStopped() const { return stopped_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    bool init() { return true; }

protected:
    Action() = default;

    Node* target_ = nullptr;  // borrowed: the manager keeps the target alive while stepping
    bool stopped_ = false;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// An action over a duration: each step advances the elapsed time and applies elapsed / duration.
// Derive from it for custom timed actions (override startWithTarget, update and stop).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Sixty steps of 1/60 s add up to slightly less than 1 in float; a microsecond's slack lets
    // a one-second action end on its sixtieth frame.
    static constexpr float kTimeSlack = 1e-5f;
    bool isDone() const override { return elapsed_ + kTimeSlack >= duration_; }
    float elapsed() const { return elapsed_; }

    bool init() { return true; }
    bool init(float duration) { duration_ = duration; return true; }

protected:
    float elapsed_ = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float) override { update(1); done_ = true; }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); done_ = false; }

private:
    bool done_ = false;
};

} // namespace eng
