#pragma once

#include "engine/core/PooledAllocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

// One scheduled update or timed callback. Its node links to it (and its other entries), so a
// node finds, reschedules and drops its own entries without looking through everyone else's.
// Effects schedule their update as they come and go, many a frame: entries reuse memory.
struct ScheduledEntry : PooledAllocation<ScheduledEntry> {
    Node* target = nullptr;          // null once unscheduled; swept after the walk
    ScheduledEntry* nextOfTarget = nullptr;
    std::string key;                  // empty for the per-frame update
    bool isUpdate = false;
    std::function<void(float)> callback;
    float interval = 0, elapsed = 0, delay = 0;
    int repeat = -1;                  // extra runs after the first
    int runs = 0;
    bool delayed = false;
};

// Per-node updates and timed callbacks. Entries run in the order they were scheduled, only while
// their node is in the running scene and not paused. Unscheduling (even an entry's own, from
// inside it) and destroying the node are safe at any time.
class Scheduler {
public:
    static constexpr int kForever = -1;

    void scheduleUpdate(Node* target);
    void schedule(Node* target, std::function<void(float)> callback, float interval, int repeat,
                  float delay, const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Runs one frame of `dt` (already scaled) seconds. Entries added during the frame start next frame.
    void tick(float dt);
    void clear();

private:
    using Entry = ScheduledEntry;
    static Entry* find(const Node* target, const std::string& key, bool isUpdate);
    Entry* add(Node* target);
    // Unlinks an entry from its node and marks it for the sweep.
    void drop(Entry* e);
    void sweep(bool now = false);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t dropped_ = 0;  // entries marked but not yet swept
    int walking_ = 0;
};

} // namespace eng
