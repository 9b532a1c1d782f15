#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::size_t kAhead = 4;  // entries
} // namespace

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) {
    if (!target) return nullptr;
    for (Entry* e = target->scheduled_; e; e = e->nextOfTarget)
        if (e->isUpdate == isUpdate && e->key == key) return e;
    return nullptr;
}

Scheduler::Entry* Scheduler::add(Node* target) {
    auto e = std::make_unique<Entry>();
    e->target = target;
    // Appended to the node's own list: its entries are few, and their order there matters to nobody.
    Entry** link = &target->scheduled_;
    while (*link) link = &(*link)->nextOfTarget;
    *link = e.get();
    entries_.push_back(std::move(e));
    return entries_.back().get();
}

void Scheduler::drop(Entry* e) {
    Node* target = e->target;
    if (!target) return;
    for (Entry** link = &target->scheduled_; *link; link = &(*link)->nextOfTarget)
        if (*link == e) {
            *link = e->nextOfTarget;
            break;
        }
    e->target = nullptr;
    e->nextOfTarget = nullptr;
    // Outside the walk what the callback holds goes at once; inside it, with the sweep after it.
    if (!walking_) e->callback = nullptr;
    ++dropped_;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || find(target, "", true)) return;
    add(target)->isUpdate = true;
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, int repeat,
                         float delay, const std::string& key) {
    if (!target) return;
    Entry* e = find(target, key, false);
    if (!e) {
        e = add(target);
        e->key = key;
    }
    // Rescheduling a key changes its timing; it keeps its place in the order.
    e->callback = std::move(callback);
    e->interval = interval;
    e->repeat = repeat;
    e->delay = delay;
    e->delayed = delay > 0;
    e->elapsed = 0;
    e->runs = 0;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Entry* e = find(target, key, false)) drop(e);
    sweep();
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(target, "", true)) drop(e);
    sweep();
}

void Scheduler::unscheduleAll(Node* target) {
    while (target && target->scheduled_) drop(target->scheduled_);
    sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::sweep(bool now) {
    // Between frames a few dropped entries wait for the next sweep: one pass then clears them
    // all, so dropping costs the same however many entries there are.
    if (walking_ || dropped_ == 0 || (!now && dropped_ * 2 < entries_.size())) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->target; }),
                   entries_.end());
    dropped_ = 0;
}

void Scheduler::tick(float dt) {
    ++walking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entries and their nodes lie all over memory: what the walk needs a few entries on
        // is asked for ahead, so its wait for memory overlaps the work on this one.
        if (i + 2 * kAhead < count) __builtin_prefetch(entries_[i + 2 * kAhead].get());
        if (i + kAhead < count)
            if (const Node* ahead = entries_[i + kAhead]->target) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->running_);  // the flags the walk reads lie apart from the start
            }
        Entry* e = entries_[i].get();
        Node* target = e->target;
        if (!target || !target->isRunning() || target->isPaused()) continue;
        RefPtr<Node> guard(target);  // the callback may remove its own node
        if (e->isUpdate) {
            target->update(dt);
            continue;
        }
        e->elapsed += dt;
        float due = e->delayed ? e->delay : e->interval;
        if (e->elapsed + 1e-5f < due) continue;  // slack for float sums of 1/60 s
        float elapsed = e->elapsed;
        e->elapsed = e->interval > 0 ? e->elapsed - due : 0;
        e->delayed = false;
        bool last = e->repeat != kForever && e->runs >= e->repeat;
        ++e->runs;
        // Copy: the callback may reschedule or unschedule its own entry.
        std::function<void(float)> callback = e->callback;
        if (last) drop(e);
        callback(elapsed);
    }
    --walking_;
    sweep(true);
}

void Scheduler::clear() {
    for (auto& e : entries_) drop(e.get());
    sweep(true);
}

} // namespace eng
