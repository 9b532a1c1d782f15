#pragma once

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class DrawList;
class Node;
class Widget;

// Menus without a pointer: one widget of the screen has the focus, shown by a ring; direction keys
// move it to the nearest widget that way, a press key presses it as a finger would, and the back
// key presses the front-most popup's back widget (a popup without one leaves the key to the scene).
//
// The focus goes among the widgets a finger could press that answer a touch, in front of the
// front-most popup's backdrop (a touchable full-screen panel that answers nothing, which keeps
// touches from what lies beneath). With no backdrop in front, the whole screen takes part, unless
// the scene reads the keys itself (Scene::setKeysMoveFocus): then the keys pass by untouched.
//
// The director offers it every key before the scene's listeners; a key it acts on is theirs no more.
class FocusNavigator {
public:
    enum class Command { Up, Down, Left, Right, Press, Back };

    FocusNavigator();
    ~FocusNavigator();  // where Widget is known: the navigator holds widgets

    // Which key names are which command (several keys may share one); other keys pass by.
    void bind(const std::string& key, Command command) { bindings_[key] = command; }
    void clearBindings() { bindings_.clear(); }

    // The keys' way in: true if the key was taken. A key-up is never taken (whoever saw the key go
    // down hears it come up), and a key-down is taken only where the keys move the focus.
    bool onKey(const std::string& key, bool down);
    // A finger (or the mouse) touched the screen: the ring hides until the next key.
    void onTouch() { pointerLast_ = true; }

    // What the focus can reach now, under `root` (the running scene by default), written over
    // `scope` so a caller asking every frame keeps the list's room.
    struct Scope {
        std::vector<Widget*> widgets;  // borrowed, front-most first
        Node* backdrop = nullptr;      // the popup's backdrop, or null for the whole screen
        bool active = false;           // the keys move the focus here
    };
    static void scopeOf(Node* root, Scope& scope);

    // The widget holding the focus now (chosen afresh when the screen changed), or null.
    Widget* focused();
    // The ring is drawn unless the last input was a touch (a touch-only player needs no keys).
    bool lastInputWasTouch() const { return pointerLast_; }
    // Appends the ring round the focused widget, over everything drawn before.
    void drawRing(DrawList& list);

    // The nearest of `candidates` from `from` in `direction` (a unit step on the screen, y up),
    // or null: ahead of it, within 45 degrees of the direction if any is, weighing a step aside
    // twice as much as a step ahead.
    static Widget* nearest(const Rect& from, Vec2 direction, const std::vector<Widget*>& candidates, const Widget* self);
    // A widget's rectangle on the design screen.
    static Rect screenRect(const Widget* widget);

    // Forgets the focus and what each screen had (the director's reset).
    void reset();

private:
    Widget* refresh(const Scope& scope);
    void move(const Scope& scope, Vec2 direction);
    void press(Widget* widget);

    std::map<std::string, Command> bindings_;
    // Held, not borrowed: a widget closed and freed meanwhile could otherwise be taken for one
    // made later in its memory. Trusted only while it is in the scope.
    RefPtr<Widget> focused_;
    RefPtr<Node> backdrop_;              // the scope the focus was chosen in
    // The focus each scope had when a popup covered it, to go back to when the popup closes;
    // kept while the scope is on the screen (the whole screen's always).
    struct Remembered {
        RefPtr<Node> backdrop;
        RefPtr<Widget> focus;
    };
    std::vector<Remembered> remembered_;
    std::uint64_t sceneChanges_ = 0;     // the scene the memory above belongs to
    bool pointerLast_ = false;
    Scope ringScope_;  // asked afresh every frame the ring is drawn
};

} // namespace eng
