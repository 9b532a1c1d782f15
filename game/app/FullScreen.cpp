/*
 * Keeps one switch function given by the front end and calls it with the saved setting; while none
 * is set, applying does nothing.
 */
#include "game/app/FullScreen.h"

#include "game/data/GameProgress.h"

namespace game {

namespace {
std::function<void(bool)>& fullScreenSwitch() {
    static std::function<void(bool)> change;
    return change;
}
} // namespace

void setFullScreenSwitch(std::function<void(bool)> change) { fullScreenSwitch() = std::move(change); }

bool canSwitchFullScreen() { return bool(fullScreenSwitch()); }

void applyFullScreen() {
    if (fullScreenSwitch()) fullScreenSwitch()(MOUNT_FullScreen != 0);
}

void toggleFullScreen() {
    MOUNT_FullScreen = MOUNT_FullScreen ? 0 : 1;
    // Saved before the window changes, so the save already holds the new choice.
    saveGame();
    applyFullScreen();
}

} // namespace game
