/*
 * Keeps the listener lists and the touches in progress, and routes touches and keys to them. A
 * began ranks the touch listeners under the running scene, offers the touch to one after another
 * until a handler returns true, and stores that listener's id as the owner; later phases go
 * straight to the owner. While handlers run, listeners are carried by id and looked up again,
 * because a handler may add or remove listeners and so move or destroy the stored records.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {

namespace {
// Asked when a touch is offered, not when listeners are ranked, so a node that an earlier handler
// paused or hid is skipped. Moves and ends do not ask it: an owner hidden in mid-touch still gets
// its end.
bool accepts(const Node* node) {
    return node && node->isRunning() && !node->isPaused() && node->isVisibleInTree();
}
} // namespace

// Ids start at 1, which leaves 0 to mean "unclaimed", and key listeners share the counter, so one
// id fits one listener in either list.
int EventDispatcher::addTouchListener(Node* node, TouchHandlers handlers) {
    int id = nextId_++;
    touchListeners_.push_back({id, node, std::move(handlers)});
    return id;
}

int EventDispatcher::addKeyListener(Node* node, KeyHandler handler) {
    int id = nextId_++;
    keyListeners_.push_back({id, node, std::move(handler)});
    return id;
}

// A touch owned by the removed listener stays in the map without an owner: it still counts as
// down, but its later events reach no handler.
void EventDispatcher::removeListener(int id) {
    auto byId = [id](const auto& l) { return l.id == id; };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), byId), touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), byId), keyListeners_.end());
    for (auto& [tid, t] : touches_)
        if (t.owner == id) t.owner = 0;
}

// The ids are gathered first because removeListener erases from the lists walked here.
void EventDispatcher::removeListenersFor(const Node* node) {
    std::vector<int> ids;
    for (const auto& l : touchListeners_) if (l.node == node) ids.push_back(l.id);
    for (const auto& l : keyListeners_) if (l.node == node) ids.push_back(l.id);
    for (int id : ids) removeListener(id);
}

EventDispatcher::TouchListener* EventDispatcher::findTouchListener(int id) {
    for (auto& l : touchListeners_)
        if (l.id == id) return &l;
    return nullptr;
}

void EventDispatcher::frontToBack(const Node* root, std::vector<int>& ids) {
    ranked_.clear();
    for (const TouchListener& l : touchListeners_)
        if (l.node && l.node->isInside(root)) ranked_.push_back({l.node, l.id});
    // Front to back is the reverse of drawing; among listeners of one node, the later-added first.
    std::sort(ranked_.begin(), ranked_.end(), [](const Ranked& a, const Ranked& b) {
        if (a.node == b.node) return a.id > b.id;
        // The arguments are swapped on purpose: a goes first when b is drawn before it.
        return Node::drawsBefore(b.node, a.node);
    });
    ids.clear();
    for (const Ranked& r : ranked_) ids.push_back(r.id);
}

void EventDispatcher::touchNodesFrontToBack(const Node* root, std::vector<Node*>& out) {
    frontToBack(root, candidates_);
    out.clear();
    // Comparing with the last node alone is enough, since the sort puts one node's listeners side
    // by side.
    for (const Ranked& r : ranked_)
        if (out.empty() || out.back() != r.node) out.push_back(r.node);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    if (phase == TouchPhase::Began) {
        // A began for a touch still down means its end was lost: cancel the old one first.
        if (touches_.count(touchId)) dispatchTouch(TouchPhase::Cancelled, touchId, touches_[touchId].touch.location);
        ActiveTouch active;
        active.touch = {touchId, location, location, location};
        touches_[touchId] = active;

        Scene* scene = Director::get().runningScene();
        if (!scene) return;
        frontToBack(scene, candidates_);
        // A handler may add or remove listeners (and start another walk): a copy of the ids.
        std::vector<int> ids;
        // Taking the buffer leaves candidates_ empty for a nested walk, which then cannot
        // overwrite the ids in this loop.
        ids.swap(candidates_);
        for (int id : ids) {
            TouchListener* l = findTouchListener(id);
            if (!l || !accepts(l->node) || !l->handlers.began) continue;
            RefPtr<Node> guard(l->node);
            // Called through a copy: a handler that removes its own listener would otherwise
            // destroy the function while it runs.
            std::function<bool(const Touch&)> began = l->handlers.began;
            if (began(touches_[touchId].touch)) {
                // The handler may have cancelled this very touch; without the check, operator[]
                // would bring it back as an owned touch.
                if (touches_.count(touchId)) touches_[touchId].owner = id;
                break;
            }
        }
        ids.clear();
        if (candidates_.capacity() < ids.capacity()) candidates_.swap(ids);  // its room, for the next touch
        return;
    }

    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;  // never began, or already over
    Touch& t = it->second.touch;
    t.previous = t.location;
    t.location = location;
    Touch copy = t;
    int owner = it->second.owner;
    // Erased before the handler runs, so the handler sees the touch as up and a nested
    // cancelAllTouches does not report it twice. The copy and the owner are taken above because
    // erasing destroys the entry.
    if (phase != TouchPhase::Moved) touches_.erase(it);

    TouchListener* l = owner ? findTouchListener(owner) : nullptr;
    if (!l) return;
    RefPtr<Node> guard(l->node);
    std::function<void(const Touch&)> handler = phase == TouchPhase::Moved   ? l->handlers.moved
                                                : phase == TouchPhase::Ended ? l->handlers.ended
                                                                             : l->handlers.cancelled;
    if (handler) handler(copy);
}

// Keys cannot be claimed: each listener present at the start hears the key, in the order added, if
// it is still registered and its node is running, even when paused or hidden.
void EventDispatcher::dispatchKey(const std::string& key, bool down) {
    std::vector<int> ids;
    for (const auto& l : keyListeners_) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(keyListeners_.begin(), keyListeners_.end(), [id](const auto& l) { return l.id == id; });
        if (it == keyListeners_.end() || !it->node || !it->node->isRunning()) continue;
        RefPtr<Node> guard(it->node);
        KeyHandler handler = it->handler;
        handler(key, down);
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    for (const auto& [id, t] : touches_) ids.push_back(id);
    for (int id : ids)
        if (touches_.count(id)) dispatchTouch(TouchPhase::Cancelled, id, touches_[id].touch.location);
}

// Drops touches without calling their cancelled handlers. nextId_ keeps counting, so an old id
// never matches a newer listener.
void EventDispatcher::clear() {
    touchListeners_.clear();
    keyListeners_.clear();
    touches_.clear();
}

} // namespace eng
