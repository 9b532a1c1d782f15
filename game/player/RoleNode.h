#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace eng { class SkeletonAnimation; }

namespace game {

constexpr int CONST_ROLE = 0;  // the player's entry among the world layer's two roles

// The soldier on the battlefield (entry 0) or the computer-driven companion (entry 1). The node
// stays at the world node's origin; its skeleton child carries the position.
class RoleNode : public eng::Node {
public:
    // Index 0 the player, 1 the companion. Null if the soldier's skeleton data is missing.
    static RoleNode* createRole(int index, eng::Vec2 position);
    virtual bool RoleInit(int index, eng::Vec2 position);

    eng::Vec2 skeletonPosition() const;

    eng::SkeletonAnimation* skeleton = nullptr;
    int hp = 0;
    bool isCompanion = false;
};

} // namespace game
