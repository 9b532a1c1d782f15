/*
 * Runs nodes' per-frame updates and timed callbacks from one ordered list of entries. tick() walks
 * the list and calls what is due, while the other methods look entries up by node and key to add,
 * reset or cancel them. Cancelling only clears an entry's target; sweep() erases such entries once
 * no walk is under way. Entries hold a plain pointer, so a node has to be unscheduled before it is
 * destroyed.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) const {
    for (const auto& e : entries_)
        if (e->target == target && e->isUpdate == isUpdate && e->key == key) return e.get();
    return nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (find(target, "", true)) return;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->isUpdate = true;
    entries_.push_back(std::move(e));
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, int repeat,
                         float delay, const std::string& key) {
    if (Entry* existing = find(target, key, false)) {
        // Rescheduling a key changes its timing; it keeps its place in the order.
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = delay;
        existing->delayed = delay > 0;
        existing->elapsed = 0;
        existing->runs = 0;
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = interval;
    e->repeat = repeat;
    e->delay = delay;
    e->delayed = delay > 0;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = find(target, key, false)) e->target = nullptr;
    sweep();
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(target, "", true)) e->target = nullptr;
    sweep();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->target = nullptr;
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::sweep() {
    // Erasing during a walk would shift the indexes tick() steps through and free the entry it is
    // working on.
    if (walking_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->target; }),
                   entries_.end());
}

void Scheduler::tick(float dt) {
    ++walking_;
    // Callbacks may append to entries_. Growth moves the owning pointers, not the entries, so `e`
    // stays valid.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        Node* target = e->target;
        if (!target || !target->isRunning() || target->isPaused()) continue;
        RefPtr<Node> guard(target);  // the callback may remove its own node
        if (e->isUpdate) {
            target->update(dt);
            continue;
        }
        e->elapsed += dt;
        // Without a delay the first run waits one interval: delay 1 with interval 0.5 runs at 1,
        // 1.5, 2, while delay 0 runs at 0.5, 1.
        float due = e->delayed ? e->delay : e->interval;
        if (e->elapsed + 1e-5f < due) continue;  // slack for float sums of 1/60 s
        float elapsed = e->elapsed;
        // The remainder carries over so that lateness does not add up: 0.52 s against an interval
        // of 0.5 leaves 0.02.
        e->elapsed = e->interval > 0 ? e->elapsed - due : 0;
        e->delayed = false;
        // `runs` counts the calls already made: with repeat 2, the third call finds 2 >= 2 and is
        // the last.
        bool last = e->repeat != kForever && e->runs >= e->repeat;
        ++e->runs;
        // Copy: the callback may reschedule or unschedule its own entry.
        std::function<void(float)> callback = e->callback;
        // Cleared before the call, so a callback that schedules its own key again gets a new
        // entry, not one about to be swept.
        if (last) e->target = nullptr;
        callback(elapsed);
    }
    --walking_;
    sweep();
}

void Scheduler::clear() {
    for (auto& e : entries_) e->target = nullptr;
    sweep();
}

} // namespace eng
