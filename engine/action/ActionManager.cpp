#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::size_t kAhead = 4;  // entries
} // namespace

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    auto e = std::make_unique<Entry>();
    e->action = action;
    e->target = target;
    Entry** link = &target->actions_;
    while (*link) link = &(*link)->nextOfTarget;
    *link = e.get();
    entries_.push_back(std::move(e));
    action->startWithTarget(target);
}

void ActionManager::drop(Entry* e) {
    Node* target = e->target;
    if (!target) return;
    for (Entry** link = &target->actions_; *link; link = &(*link)->nextOfTarget)
        if (*link == e) {
            *link = e->nextOfTarget;
            break;
        }
    e->target = nullptr;
    e->nextOfTarget = nullptr;
    // Outside the walk the action is let go at once (its stopper holds it while it stops);
    // inside it, with the sweep after it.
    if (!walking_) e->action.reset();
    ++dropped_;
}

void ActionManager::stop(Entry* e) {
    RefPtr<Action> keep = e->action;
    drop(e);
    keep->stop();  // may start or stop other actions
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Where it was last started; an action run on two nodes at once is found in start order.
    Node* target = action->target();
    Entry* found = nullptr;
    for (Entry* e = target ? target->actions_ : nullptr; e && !found; e = e->nextOfTarget)
        if (e->action == action) found = e;
    for (std::size_t i = 0; i < entries_.size() && !found; ++i)
        if (entries_[i]->target && entries_[i]->action == action) found = entries_[i].get();
    if (found) stop(found);
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    while (target && target->actions_) stop(target->actions_);
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry* e = target ? target->actions_ : nullptr; e; e = e->nextOfTarget)
        if (e->action->tag() == tag) {
            stop(e);
            break;
        }
    sweep();
}

void ActionManager::forgetTarget(Node* target) {
    while (target && target->actions_) drop(target->actions_);
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry* e = target ? target->actions_ : nullptr; e; e = e->nextOfTarget)
        if (e->action->tag() == tag) return e->action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    // By address alone: it may be asked about a target already gone.
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->target == target; }));
}

void ActionManager::update(float dt) {
    ++walking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entries, their actions and targets lie all over memory: what the walk needs a few
        // entries on is asked for ahead, so its wait for memory overlaps the work on this one.
        if (i + 2 * kAhead < count) __builtin_prefetch(entries_[i + 2 * kAhead].get());
        if (i + kAhead < count) {
            const Entry* ahead = entries_[i + kAhead].get();
            __builtin_prefetch(ahead->action.get());
            if (const Node* target = ahead->target) {
                __builtin_prefetch(target);
                __builtin_prefetch(&target->running_);  // the flags the walk reads lie apart from the start
            }
        }
        Entry* e = entries_[i].get();
        Node* target = e->target;
        if (!target || !target->isRunning() || target->isPaused()) continue;
        RefPtr<Node> targetGuard(target);
        RefPtr<Action> action = e->action;
        action->step(dt);
        // The step may have stopped this action or started others.
        if (e->target && action->isDone()) {
            drop(e);
            action->stop();
        }
    }
    --walking_;
    sweep(true);
}

void ActionManager::sweep(bool now) {
    // Between frames a few dropped entries wait for the next sweep: one pass then clears them
    // all, so dropping costs the same however many entries there are.
    if (walking_ || dropped_ == 0 || (!now && dropped_ * 2 < entries_.size())) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->target; }),
                   entries_.end());
    dropped_ = 0;
}

void ActionManager::clear() {
    for (auto& e : entries_) drop(e.get());
    sweep(true);
}

} // namespace eng
