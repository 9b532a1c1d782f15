#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "game/data/GameTables.h"

namespace eng { class Sprite; }

namespace game {

// An item dropped by an enemy or a prop: ammunition, coins, health, a gun or food. It hops out,
// blinks and sparkles where it lands until the soldier walks over it. The node stays at the
// world node's origin; its sprite child carries the position.
class DJNode : public eng::Node {
public:
    enum Type { kAmmo = 1, kCoins = 2, kHealth = 3, kGun = 4, kFood = 6 };

    // An item of `type` showing picture `icon`, worth `amount`, at `position`. Null for a type
    // without a picture or a picture the sheets lack (said once).
    static DJNode* creatPropSprite(int type, int icon, float amount, eng::Vec2 position);
    using Node::init;
    virtual bool init(int type, int icon, eng::Vec2 position);
    DJNode();

    // Whether the item's picture holds `point`.
    virtual bool isHit(eng::Vec2 point) const;
    // Sparkle, depth, and the pick-up when the soldier stands on it. Called by the world layer.
    void update(float dt) override;

    float amount = 0;      // magazines, coins, or percent of the maximum health
    int icon = 0;          // picture number; for a gun or food its number + 1
    int itemType = 0;
    int sparkleTimer = 0;  // frames until the next sparkle
    eng::Sprite* sprite = nullptr;

private:
    void pickUp();
};

// The row of drop group `rows` that a roll of `roll` (1 .. 10000) picks: the first counted row
// whose threshold reaches it, or -1 when none does. Rows are counted up to the first negative
// icon, and kDropEntriesCounted at most.
int dropRowFor(const DropGroup& rows, int roll);

} // namespace game
