#include "game/menu/FirstVisit.h"

namespace game {

// The tutorial and the story intro are not part of this build yet: the house is shown as it is.
void startFirstVisit(OutScene*) {}

} // namespace game
