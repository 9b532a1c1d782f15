#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// Adds how the battle stands to the simulator's report: the screen reached, the scroll, the
// soldier and his shots. Nothing outside a battle.
void reportBattle(nlohmann::json& out);

} // namespace game
