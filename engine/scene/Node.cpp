#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

namespace eng {

namespace {
// One counter serves all nodes, so no two arrivals are equal and a later one is always larger.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    Director& d = Director::get();
    d.scheduler().unscheduleAll(this);
    d.actionManager().forgetTarget(this);
    d.eventDispatcher().removeListenersFor(this);
    for (auto& child : children_)
        if (child) child->parent_ = nullptr;
}

std::string Node::className() const {
    // Asked every frame (the bot reads the scene's and each widget's holder's): each class's
    // name is worked out once.
    static std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info* type = &typeid(*this);
    auto found = names.find(type);
    if (found != names.end()) return found->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    auto colon = name.rfind("::");
    return names.emplace(type, colon == std::string::npos ? name : name.substr(colon + 2)).first->second;
}

// --- Tree ------------------------------------------------------------------------------------

void Node::insertChild(Node* child, int zOrder) {
    if (!child) return;
    if (child->parent_) child->removeFromParent(false);
    child->parent_ = this;
    child->localZ_ = zOrder;
    child->arrival_ = nextArrival();
    // A node that is neither read nor drawn while its children come and go still keeps its list
    // at most twice the size of what it holds.
    if (holes_ > 0 && holes_ * 2 >= children_.size()) closeHoles();
    // Children put in since the last sort wait at the end, behind the sorted ones.
    if (!childrenOrderDirty_) sortedPrefix_ = children_.size();
    child->slot_ = children_.size();
    children_.push_back(child);
    childrenOrderDirty_ = true;
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int zOrder) { insertChild(child, zOrder); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(child, zOrder);
}

void Node::removeFromParent(bool cleanupChild) {
    if (parent_) parent_->removeChild(this, cleanupChild);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    // Keep the child alive to the end of the frame: it may be removing itself from its own callback.
    child->retain();
    child->autorelease();
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // Look again: onExit or cleanup may have taken it out (or out and back in) already.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    children_[child->slot_].reset();
    ++holes_;
}

void Node::closeHoles() {
    if (holes_ == 0) return;
    std::size_t write = 0, sortedLeft = 0;
    for (std::size_t read = 0; read < children_.size(); ++read) {
        if (!children_[read]) continue;
        if (read < sortedPrefix_) ++sortedLeft;
        if (write != read) {
            children_[write] = std::move(children_[read]);
            children_[write]->slot_ = write;
        }
        ++write;
    }
    children_.resize(write);
    sortedPrefix_ = sortedLeft;
    holes_ = 0;
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    std::vector<RefPtr<Node>> old;
    old.swap(children_);
    sortedPrefix_ = 0;
    holes_ = 0;
    for (auto& child : old) {
        if (!child) continue;
        child->retain();
        child->autorelease();
        if (child->running_) child->onExit();
        if (cleanupChild) child->cleanup();
        child->parent_ = nullptr;
    }
}

const std::vector<RefPtr<Node>>& Node::children() {
    closeHoles();
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c && c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c && c->name_ == name) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // A reorder makes the child the latest arrival of its z-order. Among the sorted children it
    // moves straight to its new place, so the order stays sorted (pieces lying on the street
    // restate their depth every frame: most stay where they are); one put in since the last
    // sort is sorted with the others then.
    std::size_t sorted = childrenOrderDirty_ ? sortedPrefix_ : children_.size();
    std::size_t i = child->slot_;
    // Its neighbours in the order, past any empty slots.
    std::size_t before = i, after = i + 1;
    while (before > 0 && !children_[before - 1]) --before;
    while (after < sorted && !children_[after]) ++after;
    bool inPlace = i < sorted && (before == 0 || children_[before - 1]->localZ_ <= zOrder) &&
                   (after == sorted || children_[after]->localZ_ > zOrder);
    if (i < sorted && !inPlace && !moveNear(i, before, after, sorted, zOrder)) {
        closeHoles();
        sorted = childrenOrderDirty_ ? sortedPrefix_ : children_.size();
        i = child->slot_;
        auto first = children_.begin();
        auto place = std::upper_bound(first, first + long(sorted), zOrder,
                                      [](int z, const RefPtr<Node>& c) { return z < c->localZ_; });
        auto at = first + long(i);
        std::size_t from = std::size_t(std::min(place, at) - first), to = std::size_t(std::max(place, at + 1) - first);
        if (place > at) std::rotate(at, at + 1, place);
        else std::rotate(place, at, at + 1);
        for (std::size_t k = from; k < to; ++k) children_[k]->slot_ = k;
    }
    child->localZ_ = zOrder;
    child->arrival_ = nextArrival();
}

bool Node::moveNear(std::size_t i, std::size_t before, std::size_t after, std::size_t sorted, int zOrder) {
    // Most moves are short (a piece on the street passing the few lying at its depth): walked
    // to, past any empty slots, which move along with the others. A long one is left to halving.
    constexpr std::size_t kLongestWalk = 64;
    auto below = [&](std::size_t k) { return !children_[k] || children_[k]->localZ_ <= zOrder; };
    auto first = children_.begin();
    if (after < sorted && children_[after]->localZ_ <= zOrder) {
        // Later: past every child of its z-order or below, before the first above it.
        std::size_t end = after;
        while (end < sorted && end - i <= kLongestWalk && below(end)) ++end;
        if (end < sorted && below(end)) return false;
        std::rotate(first + long(i), first + long(i) + 1, first + long(end));
        for (std::size_t k = i; k < end; ++k)
            if (children_[k]) children_[k]->slot_ = k;
        return true;
    }
    // Earlier: behind every child above its z-order it stands after.
    auto above = [&](std::size_t k) { return !children_[k] || children_[k]->localZ_ > zOrder; };
    std::size_t to = before;
    while (to > 0 && i - to <= kLongestWalk && above(to - 1)) --to;
    if (to > 0 && above(to - 1)) return false;
    std::rotate(first + long(to), first + long(i), first + long(i) + 1);
    for (std::size_t k = to; k <= i; ++k)
        if (children_[k]) children_[k]->slot_ = k;
    return true;
}

void Node::setLocalZOrder(int z) {
    // The parent has to know, since its list needs sorting again. Without a parent the value is
    // just stored, and insertChild() overwrites it later.
    if (parent_) parent_->reorderChild(this, z);
    else localZ_ = z;
}

void Node::sortChildren() {
    closeHoles();
    if (!childrenOrderDirty_) return;
    // Ties of z-order are broken by arrival, so the order is total. Only the children put in
    // since the last sort are out of place, all at the end: sorted among themselves, they are
    // merged in from the back, each of the others moved at most once.
    auto before = [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    };
    static std::vector<RefPtr<Node>> arrivals;  // kept for its room
    arrivals.clear();
    for (std::size_t i = sortedPrefix_; i < children_.size(); ++i) arrivals.push_back(std::move(children_[i]));
    std::sort(arrivals.begin(), arrivals.end(), before);
    std::size_t write = children_.size(), kept = sortedPrefix_, left = arrivals.size();
    while (left > 0) {
        if (kept > 0 && before(arrivals[left - 1], children_[kept - 1])) children_[--write] = std::move(children_[--kept]);
        else children_[--write] = std::move(arrivals[--left]);
        children_[write]->slot_ = write;
    }
    arrivals.clear();
    sortedPrefix_ = children_.size();
    childrenOrderDirty_ = false;
}

// --- Geometry --------------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        // The factors apply from right to left: the anchor moves to the origin, then scale,
        // rotation and position follow. A 100 x 50 node anchored at (0.5, 0.5) has its anchor at
        // (50, 25); at position (200, 100), unscaled and unrotated, its bottom-left corner lands
        // on (150, 75). Mirroring negates the scale, so the node flips about its anchor.
        Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
        localTransform_ = AffineTransform::translation(position_.x, position_.y) *
                          AffineTransform::rotationClockwise(rotation_) *
                          AffineTransform::scaling(mirrorX_ ? -scaleX_ : scaleX_, mirrorY_ ? -scaleY_ : scaleY_) *
                          AffineTransform::translation(-anchorPx.x, -anchorPx.y);
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so it applies after the transforms below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    // The box is in the parent's space and covers this node's content size only, not its children.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- Life ------------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Index walk: a child's onEnter may add or remove siblings.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (child && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (child && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (child) child->cleanup();
    }
}

// --- Time ------------------------------------------------------------------------------------

void Node::scheduleUpdate() { Director::get().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::get().scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::get().scheduler().schedule(this, std::move(callback), interval, Scheduler::kForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
    Director::get().scheduler().schedule(this, std::move(callback), interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::get().scheduler().schedule(this, std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::get().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Director::get().scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Director::get().scheduler().unscheduleAll(this); }

Action* Node::runAction(Action* action) {
    Director::get().actionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::get().actionManager().removeAllActionsFromTarget(this); }
// Only the action is passed on, not this node, so nothing here checks that the action belongs to
// it.
void Node::stopAction(Action* action) { Director::get().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::get().actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::get().actionManager().getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return Director::get().actionManager().numberOfRunningActions(this); }

// --- Drawing ---------------------------------------------------------------------------------

void Node::visit(DrawList& list, const RenderState& parentState) {
    // Hides the whole subtree. The sort is skipped too, and the dirty flag keeps it due for when
    // the node is next shown.
    if (!visible_) return;
    sortChildren();
    RenderState state;
    state.world = parentState.world * nodeToParentTransform();
    // Opacity multiplies down the tree: 128 under a parent of 128 gives about 0.502 x 0.502 =
    // 0.252.
    state.opacity = parentState.opacity * (opacity_ / 255.0f);
    std::size_t i = 0;
    // The list is sorted, so children of negative z-order come first and are drawn behind this
    // node; the second loop goes on from the same index and draws the rest over it.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, state);
    draw(list, state);
    for (; i < children_.size(); ++i) children_[i]->visit(list, state);
}

bool Node::isInside(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

bool Node::drawsBefore(const Node* a, const Node* b) {
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->parent_; n = n->parent_) ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    const Node* belowA = nullptr;  // the deeper one's ancestor a level under the other's
    const Node* belowB = nullptr;
    for (; da > db; --da) belowA = a, a = a->parent_;
    for (; db > da; --db) belowB = b, b = b->parent_;
    // One lies under the other: a node draws between its children of negative z and the rest.
    if (a == b) return belowA ? belowA->localZ_ < 0 : belowB && belowB->localZ_ >= 0;
    while (a->parent_ != b->parent_) a = a->parent_, b = b->parent_;
    if (!a->parent_) return false;  // two trees
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
}

void Node::collectInDrawOrder(std::vector<Node*>& out) {
    // Follows the same order as visit() but does not test visibility, so hidden nodes are
    // collected as well. Nodes are appended, and what `out` already holds stays.
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->collectInDrawOrder(out);
    out.push_back(this);
    for (; i < children_.size(); ++i) children_[i]->collectInDrawOrder(out);
}

} // namespace eng
