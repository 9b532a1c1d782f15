/*
 * Copies the hub's present state into two sinks, a JSON report and a state hash. Both functions
 * fetch the hub from the Global singleton and write nothing when there is none.
 */
#include "game/menu/HubReport.h"

#include "game/app/Global.h"
#include "game/data/GameProgress.h"
#include "game/battle/StateHash.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/HouseLayer.h"
#include "game/menu/OutScene.h"

#include <nlohmann/json.hpp>

namespace game {

void reportHub(nlohmann::json& out) {
    OutScene* hub = Singleton<Global>::instance()->outScene;
    if (!hub) return;
    out["page"] = hub->page();
    out["pack"] = {s_RolePackList[0], s_RolePackList[1]};
    if (HouseLayer* house = hub->house()) out["packShown"] = {house->shownGun(0), house->shownGun(1)};
}

void hashHub(StateHash& h) {
    OutScene* hub = Singleton<Global>::instance()->outScene;
    if (!hub) return;
    h.part("hub");
    h.add(hub->page());
    // -1 stands in when the house page could not be built, so a value is fed here either way.
    h.add(hub->house() ? hub->house()->packSlot : -1);
    if (CLevelLayer* map = hub->levelMap()) {
        for (int i = 1; i <= CLevelLayer::kBranchButtons; ++i) h.add(map->branchLevelOn(i));
        h.add(map->guard.dragCount);
    }
}

} // namespace game
