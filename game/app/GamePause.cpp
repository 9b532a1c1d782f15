/*
 * Counts pause requests so that the battle stops on the first and runs again on the last. The
 * world layer's handlers are called only while a game layer exists, but the count and the flag
 * change without them.
 */
#include "game/app/GamePause.h"

#include "game/app/Global.h"

namespace game {

std::uint8_t GAME_PAUSE = 1;
int n_pausum_Idx = 0;

namespace {
BattlePauseHandlers& handlers() {
    static BattlePauseHandlers installed;
    return installed;
}
bool battleRunning() { return Singleton<Global>::instance()->inScene != nullptr; }
} // namespace

void setBattlePauseHandlers(BattlePauseHandlers installed) { handlers() = std::move(installed); }

void pauseGame() {
    if (!battleRunning()) return;
    if (n_pausum_Idx > 0) {
        ++n_pausum_Idx;
        if (Singleton<Global>::instance()->gameLayer && handlers().nested) handlers().nested();
        return;
    }
    if (GAME_PAUSE) return;  // paused by someone who does not count (the battle not yet started)
    GAME_PAUSE = 1;
    ++n_pausum_Idx;
    if (Singleton<Global>::instance()->gameLayer && handlers().pause) handlers().pause();
}

void resumeGame() {
    if (!battleRunning()) return;
    // Two popups take the depth to 2; closing one brings it to 1 and the battle stays paused.
    if (n_pausum_Idx >= 2) {
        --n_pausum_Idx;
        if (Singleton<Global>::instance()->gameLayer && handlers().nested) handlers().nested();
        return;
    }
    // Reached at depth 1 or 0, so a pause nobody counted, such as the one set at launch, is lifted
    // here too.
    n_pausum_Idx = 0;
    if (!GAME_PAUSE) return;
    GAME_PAUSE = 0;
    if (Singleton<Global>::instance()->gameLayer && handlers().resume) handlers().resume();
}

} // namespace game
