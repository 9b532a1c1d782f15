#include "game/menu/HubReport.h"

#include "game/app/Global.h"
#include "game/data/GameProgress.h"
#include "game/menu/OutScene.h"

#include <nlohmann/json.hpp>

namespace game {

void reportHub(nlohmann::json& out) {
    OutScene* hub = Singleton<Global>::instance()->outScene;
    if (!hub) return;
    out["page"] = hub->page();
    out["pack"] = {s_RolePackList[0], s_RolePackList[1]};
}

} // namespace game
