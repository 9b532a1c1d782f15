#pragma once

#include <functional>

namespace game {

// The desktop window filling the screen, as the settings keep it (MOUNT_FullScreen). The front end
// that can switch says how; elsewhere (headless, a browser page) there is no switch, and the
// settings show none.
void setFullScreenSwitch(std::function<void(bool fullScreen)> change);
bool canSwitchFullScreen();
// Puts the window as the setting says (the front end, once the save is read).
void applyFullScreen();
// Flips the setting, keeps it in the save and applies it: the settings' button, F11, Alt+Enter.
void toggleFullScreen();

} // namespace game
