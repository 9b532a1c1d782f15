#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Loads the UI layout "Zom/<name>" and returns its root widget, not yet added anywhere; null
// (with the file and the reason said) if it cannot be read.
eng::Widget* widgeGUI(const char* name);

// Forgets what the layout reader keeps between loads (the loading layer and the battle scene
// drop it when they go).
void purgeLayoutReader();

// The pop-in container every popup is built in: an empty node at the middle of the screen that
// grows from nothing with a little overshoot (1.1, 0.9, 1.05, then 1 in 0.45 s).
eng::Node* setActLayer();

// Builds a popup the way every popup is built: the pop-in container added to `popup`, the layout
// "Zom/<name>" inside it, placed so that the layout's origin meets the screen's. Returns the
// layout, or null (with the reason said) if it cannot be read. It marks `popup` for the report
// (markPopup below).
eng::Widget* buildPopup(eng::Node* popup, const char* name);

// Finds the widget `name` of `layout` and has `action` run when its touch ends or is cancelled
// (the way every popup button acts). Returns the widget, or null with the missing name said once.
eng::Widget* onRelease(eng::Widget* layout, const char* name, std::function<void()> action);

// Says once that `layout` lacks the widget `name` (or has it of another kind).
void sayMissingWidget(eng::Widget* layout, const char* name);

// The widget `name` of `layout` as a `T` (a Text, a Button...), or null with the missing or
// mistyped widget said once.
template <class T>
T* findAs(eng::Widget* layout, const char* name) {
    T* found = layout ? dynamic_cast<T*>(layout->seekWidgetByName(name)) : nullptr;
    if (!found) sayMissingWidget(layout, name);
    return found;
}

// --- Popups in the simulator's report -----------------------------------------------------------
// Every popup layer is marked once from its init (buildPopup does it), so scripts and tests see it
// open; a popup built another way calls it itself:
//
//     bool SomeLayer::init() {
//         if (!eng::Layer::init()) return false;
//         markPopup(this);
//         ...
//
// The report's "popups" then lists its class name ("SomeLayer"; `name` overrides it) for as long
// as it is shown in the running scene. Nothing to undo when it closes: the mark goes with it.
void markPopup(eng::Node* popup, const std::string& name = std::string());
// The names of the popups shown over the running scene, oldest first.
std::vector<std::string> openPopups();

} // namespace game
