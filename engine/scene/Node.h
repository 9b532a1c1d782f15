#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
struct ActionEntry;
struct ScheduledEntry;

// What a parent passes down while drawing: where the node is, and how opaque its ancestors are.
struct RenderState {
    AffineTransform world;
    float opacity = 1.0f;  // product of the ancestors' opacities, 0..1
};

// A thing in the scene graph. A parent holds counted references to its children, which it keeps
// ordered by z-order, then by arrival. Position is where the anchor point sits in the parent.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // The class name, as the running scene reports it ("LoginScene").
    virtual std::string className() const;

    // --- Tree ---------------------------------------------------------------------------------
    void addChild(Node* child) { addChild(child, child ? child->localZOrder() : 0); }
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder, const std::string& name);
    // Detaches this node. With cleanup its actions and schedules (and its subtree's) are stopped.
    // Safe from inside the node's own callbacks: the node lives on until the end of the frame.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children();
    std::size_t childCount() const { return children_.size() - holes_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void reorderChild(Node* child, int zOrder);

    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- Geometry -----------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; dirty(); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; dirty(); }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; dirty(); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; dirty(); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty(); }
    void setScaleX(float s) { scaleX_ = s; dirty(); }
    void setScaleY(float s) { scaleY_ = s; dirty(); }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; dirty(); }

    // Mirrors the node's own picture (not its children's).
    bool flippedX() const { return flipX_; }
    bool flippedY() const { return flipY_; }
    virtual void setFlippedX(bool f) { flipX_ = f; }
    virtual void setFlippedY(bool f) { flipY_ = f; }

    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    // The node's rectangle (0, 0, content size) in its parent's space.
    virtual Rect boundingBox() const;

    // --- Look ---------------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True if this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    // The colour a draw() tints with: the node's colour at the opacity `state` carries down.
    Color4B drawColor(const RenderState& state) const {
        return {color_.r, color_.g, color_.b, std::uint8_t(state.opacity * 255.0f + 0.5f)};
    }

    // --- Life in the running scene ------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- Time ---------------------------------------------------------------------------------
    // Calls update(dt) every frame while the node runs and is not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Calls `callback` every `interval` seconds (0: every frame), `repeat` extra times after the
    // first (-1: forever), starting after `delay`. A key names it for unscheduling.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Pausing holds this node's actions and schedules (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Stops actions and schedules of this node and its whole subtree.
    void cleanup();

    // --- Drawing ------------------------------------------------------------------------------
    // Draws the subtree: children with negative z first, then this node, then the rest.
    virtual void visit(DrawList& list, const RenderState& parentState);
    // Appends this node's own commands. `state` already includes this node's transform and opacity.
    virtual void draw(DrawList& list, const RenderState& state) {}

    // For front-to-back input: the subtree in drawing order (this node included).
    void collectInDrawOrder(std::vector<Node*>& out);
    // Whether `a` is drawn before `b` (both in one tree, not the same node), found from their
    // places under their nearest common ancestor, without walking the tree.
    static bool drawsBefore(const Node* a, const Node* b);
    // Whether this node is `ancestor` or lies under it.
    bool isInside(const Node* ancestor) const;

    Node();

protected:
    ~Node() override;

    void dirty() {
        transformDirty_ = true;
        ++transformVersion_;
    }
    // Changes whenever the node's transform to its parent may have: what is worked out from that
    // transform can be kept until this moves on.
    std::uint32_t transformVersion() const { return transformVersion_; }
    void sortChildren();
    // Mirrors the whole subtree about the anchor without touching the scale a caller reads and
    // actions animate (UI widgets flip this way, children and all).
    void setTransformMirror(bool x, bool y) { mirrorX_ = x; mirrorY_ = y; dirty(); }

private:
    friend class ActionManager;
    friend class Scheduler;
    void insertChild(Node* child, int zOrder);
    // Closes up the slots removed children left, in one pass.
    void closeHoles();
    // Moves the sorted child at `i` (its nearest neighbours `before` and `after`) to its place for
    // `zOrder` by a short walk; false if the place is farther.
    bool moveNear(std::size_t i, std::size_t before, std::size_t after, std::size_t sorted, int zOrder);

    Node* parent_ = nullptr;
    std::size_t slot_ = 0;  // where this node sits in its parent's children
    // A removed child leaves an empty slot, closed up before the children are next read or
    // drawn: a wave of shots leaving a street of thousands of effects moves each of them once,
    // not once per shot. Only the node's own walks see the empty slots.
    std::vector<RefPtr<Node>> children_;
    std::size_t holes_ = 0;
    bool childrenOrderDirty_ = false;
    // While the order is dirty: children before this index are in order (those put in since the
    // last sort wait after it).
    std::size_t sortedPrefix_ = 0;
    int localZ_ = 0;
    std::uint64_t arrival_ = 0;   // tie-break of equal z-orders: earlier arrivals draw first
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flipX_ = false, flipY_ = false;
    bool mirrorX_ = false, mirrorY_ = false;
    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;
    std::uint32_t transformVersion_ = 0;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool paused_ = false;
    ScheduledEntry* scheduled_ = nullptr;  // this node's scheduler entries, kept by the scheduler
    ActionEntry* actions_ = nullptr;       // its running actions in start order, kept by the action manager
};

} // namespace eng
