#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {

class LayoutAnimation;

enum class TouchEventType { Began, Moved, Ended, Cancelled };

// A node of a UI layout: named, sized, and optionally touchable in its own rectangle (0, 0, size).
// A touchable widget claims a touch that begins inside it; the touch ends as `Ended` when the
// finger is lifted on the widget and as `Cancelled` when it was dragged off first or taken away.
// Flipping mirrors the widget with its children about its anchor, as a layout designer expects.
class Widget : public Node {
public:
    using TouchEventListener = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override { return true; }

    // The layout document's name for this kind ("Button", "Text"...).
    virtual std::string widgetType() const { return "Widget"; }

    // --- Touch --------------------------------------------------------------------------------
    // Disabled widgets ignore touches (buttons also show their disabled picture).
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    // True while a touch that began on the widget is still over it.
    bool isHighlighted() const { return highlighted_; }
    // One listener; a new one replaces the old. Called after the widget's own reaction.
    void addTouchEventListener(TouchEventListener listener) { listener_ = std::move(listener); }
    // True if `worldPoint` lies in the widget's rectangle (edges included).
    bool hitTest(Vec2 worldPoint) const;
    bool hasTouchEventListener() const { return bool(listener_); }
    // Where the current or last touch began, is, ended (design coordinates).
    Vec2 touchBeganPosition() const { return touchBegan_; }
    Vec2 touchMovePosition() const { return touchMoved_; }
    Vec2 touchEndPosition() const { return touchEnded_; }

    // --- Keyboard and gamepad focus (FocusNavigator) -----------------------------------------
    // The screen's main action, where the focus starts; and the widget the back key presses while
    // its popup is in front (its close or cancel). A layout sets them with "focus": "start",
    // "back" or "start back".
    void setFocusStart(bool start) { focusStart_ = start; }
    bool isFocusStart() const { return focusStart_; }
    void setFocusBack(bool back) { focusBack_ = back; }
    bool isFocusBack() const { return focusBack_; }

    // --- Look ---------------------------------------------------------------------------------
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    // Off: the widget's opacity fades its own picture only, not its children (a holder at opacity
    // 0 or 1 that still shows the portrait put into it).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void visit(DrawList& list, const RenderState& parentState) override;

    // --- Lookup -------------------------------------------------------------------------------
    // The first widget called `name` in the subtree under `root` (root included), depth first.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    Widget* seekWidgetByName(const std::string& name) { return seekWidgetByName(this, name); }

    // --- Layout animations (the root of a loaded layout) -------------------------------------
    LayoutAnimation* layoutAnimation() const { return animation_.get(); }
    void setLayoutAnimation(LayoutAnimation* animation);
    // Plays a named animation of this layout; false (said) if it has none of that name.
    bool playAnimation(const std::string& name, bool loop);

    Widget();

protected:
    ~Widget() override;

    // Press look changes; buttons redraw as pressed or not.
    virtual void onHighlightChanged() {}
    // A touch on this widget or a descendant, offered on its way up so a scroll view can drag its
    // content. Returns true if this widget took the gesture over (the sender then loses its press).
    virtual bool interceptTouch(TouchEventType type, Widget* sender, const Touch& touch) { return false; }

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch, bool cancelled);
    void setHighlighted(bool highlighted);
    // Offers the touch to this widget and its ancestors; true if one of them took it over.
    bool propagate(TouchEventType type, const Touch& touch);
    void notify(TouchEventType type);

    bool enabled_ = true;
    bool cascadeOpacity_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool focusStart_ = false;
    bool focusBack_ = false;
    bool interceptedByAncestor_ = false;  // a scroll view took the current touch's drag
    int listenerId_ = 0;                  // the event dispatcher's id while touch is enabled
    TouchEventListener listener_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    RefPtr<LayoutAnimation> animation_;
};

} // namespace eng
