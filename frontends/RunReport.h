#pragma once

#include "frontends/CommandLine.h"

#include <nlohmann/json_fwd.hpp>

namespace game { class AppDelegate; }

// How a run stands after `frames` frames, as one JSON object: what the headless simulator prints,
// and the desktop game too when it ends.
nlohmann::json runReport(const game::AppDelegate& app, const CommandLine& commandLine, long frames);
