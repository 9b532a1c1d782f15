#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// Adds how the hub stands to the simulator's report: the page shown, the pack and the settings.
// Nothing outside the hub.
void reportHub(nlohmann::json& out);

} // namespace game
