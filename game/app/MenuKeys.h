#pragma once

#include <set>
#include <string>

namespace game {

// The keys of the menus, for the keyboard and the gamepad (whose buttons come as "pad-a",
// "pad-b", "pad-x", "pad-start", "pad-back" and its stick and d-pad as "pad-up", "pad-down",
// "pad-left", "pad-right"):
//
//   arrows / WASD / pad directions   move the focus        Enter / Space / pad A   press it
//   Escape / pad B / pad Back        back: the front-most popup's close, else the screen's own
//
// The battle keeps its own keys; in its popups these work as in every menu.
void bindMenuKeys();
// Every key name the menus give a meaning.
const std::set<std::string>& menuKeyNames();

// The screen's back key outside popups: Escape, the gamepad's B and its Back button.
bool isBackKey(const std::string& key);

} // namespace game
