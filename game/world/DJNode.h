#pragma once

#include "engine/scene/Node.h"

namespace game {

// An item dropped by an enemy or a prop, waiting to be picked up.
class DJNode : public eng::Node {};

} // namespace game
