#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// Adds how the hub stands to the simulator's report: the page shown, the pack and the settings.
// Nothing outside the hub.
void reportHub(nlohmann::json& out);

class StateHash;
// Feeds the hub's own state (the page, the slot the shop fills, the level map's branch levels) to
// the game's state hash. Nothing outside the hub.
void hashHub(StateHash& h);

} // namespace game
