#include "game/battle/TutorialPopups.h"

#include "engine/core/Log.h"
#include "game/app/Global.h"

namespace game {

// The survival popups come with their own part of the game; until then the tutorial only talks
// about them, and there is never one to close.
void openSupplyShop(eng::Node*) {
    eng::logErrorOnce("tutorial:LifeLayer", "the supply shop is not part of this build yet; the tutorial goes on without it");
}

bool closeSupplyShop() { return false; }

void openBackpack(eng::Node*) {
    eng::logErrorOnce("tutorial:HugDjLayer", "the backpack is not part of this build yet; the tutorial goes on without it");
}

bool closeBackpack() { return false; }

} // namespace game
