#pragma once

#include "engine/scene/Node.h"

namespace game {

// A shot of the soldier's gun, flying at 3000 px/s for the gun's range.
class Bullet : public eng::Node {};

} // namespace game
