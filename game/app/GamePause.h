#pragma once

#include <cstdint>
#include <functional>

namespace game {

extern std::uint8_t GAME_PAUSE;  // 1 while the battle is paused; set at launch, cleared by the battle
extern int n_pausum_Idx;         // nesting depth of pause requests

// Nested pause of the battle: every popup that stops the battle calls pauseGame() when it is made
// and resumeGame() when it goes, so the battle runs again only when the last of them has closed.
// Both do nothing while there is no battle scene.
void pauseGame();
void resumeGame();

// What pausing does to the battle world (releasing the joystick, holding the companion's and the
// enemies' skeletons, keeping patrols acting during a camera pan) belongs to the world layer,
// which installs it here; the counting above is the same with or without it.
struct BattlePauseHandlers {
    std::function<void()> pause;   // the world layer freezes
    std::function<void()> resume;  // and thaws
    std::function<void()> nested;  // a pause came or went over one already taken
};
void setBattlePauseHandlers(BattlePauseHandlers handlers);

} // namespace game
