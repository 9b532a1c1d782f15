#pragma once

#include "engine/action/Action.h"
#include "engine/core/PooledAllocation.h"
#include "engine/core/RefPtr.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Action;
class Node;

// An action running on a node. The node links to its running actions in the order they were
// started, so stopping them or looking one up touches that node's actions alone. Effects start
// and drop actions many a frame: entries reuse memory.
struct ActionEntry : PooledAllocation<ActionEntry> {
    RefPtr<Action> action;
    Node* target = nullptr;  // null once removed; swept after the walk
    ActionEntry* nextOfTarget = nullptr;
};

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
    // Looks through every action: it may be asked about a target already destroyed (none).
    std::size_t numberOfRunningActions(const Node* target) const;

    void update(float dt);
    void clear();

private:
    using Entry = ActionEntry;
    // Unlinks an entry from its node and marks it for the sweep.
    void drop(Entry* e);
    void stop(Entry* e);
    void sweep(bool now = false);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t dropped_ = 0;  // entries marked but not yet swept
    int walking_ = 0;
};

} // namespace eng
