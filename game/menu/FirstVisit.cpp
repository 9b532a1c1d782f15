#include "game/menu/FirstVisit.h"

#include "game/battle/CGLayer.h"
#include "game/battle/HelpLayer.h"
#include "game/menu/OutScene.h"

namespace game {

void startFirstVisit(OutScene* hub) {
    if (!hub) return;
    if (HelpLayer* help = HelpLayer::create()) hub->addChild(help, kFirstVisitZOrder);
    // Added second at the same z-order, the intro lies over the tutorial until it is done.
    if (CGLayer* intro = CGLayer::create()) hub->addChild(intro, kFirstVisitZOrder);
}

} // namespace game
