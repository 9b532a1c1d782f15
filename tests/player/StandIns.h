#pragma once

// Test-only stand-ins for the enemies and props a battle holds, for watching what the soldier and
// his bullets do to them. Both wear the soldier's own skeleton as their body, so they are about a
// walker's size; they stand where they are put and only record what reaches them.

#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameOpenInit.h"
#include "game/battle/CGameLayer.h"
#include "game/enemy/Enemy.h"
#include "game/world/PropNode.h"

#include <vector>

namespace standin {

inline eng::SkeletonAnimation* body(eng::Node* owner, eng::Vec2 at) {
    eng::SkeletonAnimation* s = eng::SkeletonAnimation::createWithData(game::skeletonData_role[0]);
    if (!s) return nullptr;
    s->setPosition(at);
    owner->addChild(s);
    return s;
}

// An enemy that takes hits and never dies.
struct Target : game::Enemy {
    bool init(eng::Vec2 at) {
        skeleton = body(this, at);
        return skeleton != nullptr;
    }
    void setEnemyRed(float damage, bool) override { hits.push_back(damage); }
    std::vector<float> hits;
};

// A prop that takes hits; its solid base is `footprint` (world coordinates), or everything.
struct Obstacle : game::PropNode {
    using game::PropNode::init;
    bool init(eng::Vec2 at) {
        skeleton = body(this, at);
        return skeleton != nullptr;
    }
    void onHit(float damage, int) override { hits.push_back(damage); }
    bool getHitRect(eng::Vec2 p) const override { return solidEverywhere || footprint.containsPoint(p); }
    std::vector<float> hits;
    eng::Rect footprint;
    bool solidEverywhere = false;
};

// Places a stand-in in the world node and the world layer's list, as the level places the real ones.
inline Target* addTarget(game::CGameLayer* world, eng::Vec2 at) {
    Target* t = eng::createAutoreleased<Target>(at);
    if (!t) return nullptr;
    world->worldNode()->addChild(t);
    world->enemies.push_back(t);
    return t;
}

inline Obstacle* addObstacle(game::CGameLayer* world, eng::Vec2 at) {
    Obstacle* o = eng::createAutoreleased<Obstacle>(at);
    if (!o) return nullptr;
    world->worldNode()->addChild(o);
    world->props.push_back(o);
    return o;
}

} // namespace standin
