#include "game/player/RoleNode.h"

#include "engine/core/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameOpenInit.h"
#include "game/data/GameProgress.h"

namespace game {

RoleNode* RoleNode::createRole(int index, eng::Vec2 position) {
    RoleNode* role = new RoleNode();
    if (!role->RoleInit(index, position)) {
        role->release();
        return nullptr;
    }
    role->autorelease();
    return role;
}

bool RoleNode::RoleInit(int index, eng::Vec2 position) {
    if (index < 0 || index >= kRoleSkeletons || !skeletonData_role[index]) {
        eng::logError("the soldier's skeleton (role/zhujiao" + std::to_string(index + 1) + ") is not loaded");
        return false;
    }
    skeleton = eng::SkeletonAnimation::createWithData(skeletonData_role[index]);
    if (!skeleton) return false;
    skeleton->setPosition(position);
    addChild(skeleton);
    hp = s_RoleHpMax;
    isCompanion = index == 1;
    return true;
}

eng::Vec2 RoleNode::skeletonPosition() const { return skeleton ? skeleton->position() : eng::Vec2{}; }

} // namespace game
