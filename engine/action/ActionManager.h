#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs actions on their targets, in the order they were started. Stopping an action, or
// destroying its target, is safe at any time, including from inside an action's own callback.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    // Explicit stops call the action's stop().
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    // The target is going away: its actions are dropped without stop().
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActions(const Node* target) const;

    void update(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;  // null once removed; swept after the walk
    };
    void sweep();

    std::vector<Entry> entries_;
    int walking_ = 0;
};

} // namespace eng
