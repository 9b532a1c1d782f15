/*
 * Writes the state of the running battle into the JSON object that the caller hands in. Both
 * battle layers are found through the Global singleton: the stage layer gives the screen fields
 * and the battle layer gives the rest, so a layer that is not there leaves its keys out.
 */
#include "game/battle/BattleReport.h"

#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameTables.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyKinds.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

#include <nlohmann/json.hpp>

namespace game {

// `out` must be null or a JSON object, since operator[] turns null into an object and throws on
// other kinds. Keys the caller set under other names stay.
void reportBattle(nlohmann::json& out) {
    Global* g = Singleton<Global>::instance();
    if (g->bgLayer) {
        out["screen"] = g->bgLayer->currentSceneIndex();
        out["screens"] = g->bgLayer->scenes().size();
    }
    if (!g->gameLayer) return;
    out["world_x"] = g->gameLayer->worldNode()->positionX();
    out["shots"] = RoleNode::shotsFired;
    const std::string& outcome = g->gameLayer->outcome;
    // An outcome not yet decided is an empty string and is reported as null.
    out["outcome"] = outcome.empty() ? nlohmann::json(nullptr) : nlohmann::json(outcome);
    int standing = 0;
    // Empty slots in the list are skipped, so only props still held there count as standing.
    for (const auto& p : g->gameLayer->props)
        if (p) ++standing;
    out["props"] = {{"standing", standing}, {"destroyed", g->gameLayer->propsDestroyed}};
    out["drops"] = {{"dropped", g->gameLayer->itemsDropped}, {"picked", g->gameLayer->itemsPicked}};
    out["effects"] = EffectNode::alive();
    CGameLayer* world = g->gameLayer;
    int alive = 0, killed = 0;
    for (const auto& e : world->enemies)
        if (e && e->hp > 0) ++alive;
    // Made as an object at once, so that a battle without kills reports {} and not null. Five
    // kills of kind 3 give "3": 5.
    nlohmann::json byKind = nlohmann::json::object();
    for (int kind = 0; kind < kEnemyKindCount; ++kind) {
        int n = world->enemiesKilledByKind[kind];
        killed += n;
        if (n > 0) byKind[std::to_string(kind)] = n;
    }
    out["enemies"] = {{"spawned", world->enemiesSpawned}, {"alive", alive}, {"killed", killed}, {"killedByKind", byKind}};
    if (RoleNode* soldier = g->gameLayer->role(CONST_ROLE)) {
        // A gun number outside s_gunList is reported as it is, with a reserve of 0.
        int gun = soldier->gunInHand();
        eng::Vec2 at = soldier->skeletonPosition();
        out["soldier"] = {{"x", at.x},
                          {"y", at.y},
                          {"hp", soldier->hp},
                          {"state", soldier->state},
                          {"gun", gun},
                          {"clip", soldier->clipInHand()},
                          {"reserve", gun >= 0 && gun < kGunCount ? s_gunList[gun].reserve : 0}};
    }
    if (RoleNode* companion = g->gameLayer->role(Enemy::kCompanion)) {
        // True as soon as one enemy in its attack action has the companion as its target in
        // `holding`.
        bool held = false;
        for (const auto& e : world->enemies)
            if (e && e->action == Enemy::kAttack && e->holding == Enemy::kCompanion) held = true;
        eng::Vec2 at = companion->skeletonPosition();
        out["companion"] = {{"x", at.x}, {"y", at.y}, {"hp", companion->hp}, {"state", companion->state}, {"held", held}};
    }
}

} // namespace game
