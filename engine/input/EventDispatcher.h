#pragma once

#include "engine/input/Touch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Node;

// A node's touch handlers. `began` claims the touch by returning true; the claimer alone then sees
// the touch's moves and its end (or cancellation).
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

// Key events carry lower-case key names ("escape", "right", "space", "j"); "escape" is the back key.
using KeyHandler = std::function<void(const std::string& key, bool down)>;

// Offers each new touch to the listeners front to back (the reverse of drawing order), skipping
// nodes that are not in the running scene, paused, or hidden. Several touches may be down at once.
class EventDispatcher {
public:
    int addTouchListener(Node* node, TouchHandlers handlers);
    int addKeyListener(Node* node, KeyHandler handler);
    void removeListener(int id);
    void removeListenersFor(const Node* node);

    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    void dispatchKey(const std::string& key, bool down);
    // Cancels every touch in progress (a scene change takes them away).
    void cancelAllTouches();

    // The nodes under `root` (itself included) listening for touches, each once, in the order a
    // new touch is offered to them: front to back.
    void touchNodesFrontToBack(const Node* root, std::vector<Node*>& out);

    // The touch a listener currently owns, for tests and the HUD.
    bool isTouchDown(int touchId) const { return touches_.count(touchId) != 0; }
    void clear();

private:
    struct TouchListener {
        int id;
        Node* node;
        TouchHandlers handlers;
    };
    struct KeyListener {
        int id;
        Node* node;
        KeyHandler handler;
    };
    struct ActiveTouch {
        Touch touch;
        int owner = 0;  // listener id, 0 if nobody claimed it
    };
    TouchListener* findTouchListener(int id);
    // The ids of the listeners under `root`, front to back (and ranked_ beside them).
    void frontToBack(const Node* root, std::vector<int>& ids);
    struct Ranked {
        Node* node;
        int id;
    };

    std::vector<TouchListener> touchListeners_;
    std::vector<KeyListener> keyListeners_;
    std::map<int, ActiveTouch> touches_;
    std::vector<Ranked> ranked_;   // kept for their room: a touch allocates nothing to be ranked
    std::vector<int> candidates_;
    int nextId_ = 1;
};

} // namespace eng
