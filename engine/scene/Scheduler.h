#pragma once

#include "engine/core/PooledAllocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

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
    // Effects schedule their update as they come and go, many a frame: entries reuse memory.
    struct Entry : PooledAllocation<Entry> {
        Node* target = nullptr;  // null once unscheduled; swept after the walk
        std::string key;          // empty for the per-frame update
        bool isUpdate = false;
        std::function<void(float)> callback;
        float interval = 0, elapsed = 0, delay = 0;
        int repeat = kForever;    // extra runs after the first
        int runs = 0;
        bool delayed = false;
    };
    Entry* find(const Node* target, const std::string& key, bool isUpdate) const;
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    int walking_ = 0;
};

} // namespace eng
