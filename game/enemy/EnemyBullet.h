#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace game {

// Something an enemy threw or spat: the spitter's poison blob, the puddle a blob leaves where it
// lands, and the thrower's knife. Blobs and knives fly in a lob toward where the soldier stood
// and hurt a soldier they touch in their depth lane; otherwise they land on the thrower's ground
// line. A sprite of the world node and an entry of the world layer's enemy-projectile list.
class EnemyBullet : public eng::Sprite {
public:
    enum Kind { kPoisonBlob = 0, kPuddle = 1, kKnife = 2 };

    // A projectile of `kind` from the sprite frame `frameName` at `position`, thrown in
    // `direction` (+1 right, -1 left) by an enemy standing at height `groundY`. Null if the frame
    // is not in the cache. The creator sets its damage and adds it to the world and the list.
    static EnemyBullet* createBullet(int kind, const std::string& frameName, eng::Vec2 position, float direction,
                                     int groundY);
    // createBullet, then `damage`, the world node (at `z`, or its own z-order when z is null) and
    // the enemy-projectile list. Null, adding nothing, when it cannot be made.
    static EnemyBullet* launch(int kind, const std::string& frameName, eng::Vec2 position, float direction, int groundY,
                               float damage, const int* z = nullptr);
    using eng::Sprite::init;  // the factory calls the overload below; this one stays visible
    bool init(int kind, const std::string& frameName, eng::Vec2 position, float direction, int groundY);
    ~EnemyBullet() override;

    // Loops the frames "<name><n>.png", n = 0 .. count - 1, `delay` seconds each.
    virtual void runAnimate(const char* name, int count, float delay);
    // Leaves the enemy-projectile list and the world.
    virtual void onRemove();
    // The soldier it touches within its 50 px depth lane: CONST_ROLE, 1 (the companion) or -1.
    virtual int SelfHitOther();
    virtual void BulletInit();
    void update(float dt) override;

    int bulletKind = kPoisonBlob;
    float vy = 0;         // px per frame, up positive
    int ticks = 1;        // the puddle's frames toward its next damage tick
    int groundY = 0;      // the thrower's height at the throw: where it lands, and its lane
    float damage = 0;
    float direction = 1.0f;

private:
    bool removed_ = false;
};

} // namespace game
