/*
 * Keeps every started action in one list and steps those whose target is running and not paused.
 * Removal only clears an entry's target; sweep() erases such entries later, when no update is
 * walking the list, so indexes stay valid while callbacks add or remove actions.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    // Listed before it starts, so the action can already be found or removed from inside
    // startWithTarget().
    entries_.push_back({action, target});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (e.action == action && e.target) {
            // Cleared before stop(), so a removal made from inside stop() does not find this entry
            // again. The extra reference keeps the action alive, and the loop ends because the
            // list may have changed.
            e.target = nullptr;
            RefPtr<Action> keep = e.action;
            keep->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].target != target) continue;
        entries_[i].target = nullptr;
        RefPtr<Action> keep = entries_[i].action;
        keep->stop();  // may add or remove entries: index access only
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target && e.action->tag() == tag) {
            e.target = nullptr;
            RefPtr<Action> keep = e.action;
            keep->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::forgetTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.target = nullptr;
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    // Paused actions count too.
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target == target; });
}

void ActionManager::update(float dt) {
    // A counter, not a flag, so a nested update does not sweep under the outer one.
    ++walking_;
    // Actions added during this walk wait for the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* target = entries_[i].target;
        if (!target || !target->isRunning() || target->isPaused()) continue;
        // The step may remove the target or the action; both must outlive it.
        RefPtr<Node> targetGuard(target);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this action or added others; look the entry up again.
        if (entries_[i].target && action->isDone()) {
            entries_[i].target = nullptr;
            action->stop();
        }
    }
    --walking_;
    sweep();
}

void ActionManager::sweep() {
    if (walking_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.target; }),
                   entries_.end());
}

void ActionManager::clear() {
    for (Entry& e : entries_) e.target = nullptr;
    sweep();
}

} // namespace eng
