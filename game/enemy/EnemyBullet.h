#pragma once

#include "engine/scene/Node.h"

namespace game {

// Something an enemy threw or spat (poison blobs, puddles, knives); it flies and hurts the soldier.
class EnemyBullet : public eng::Node {};

} // namespace game
