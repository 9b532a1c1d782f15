#pragma once

#include "engine/ui/Widget.h"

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

} // namespace game
