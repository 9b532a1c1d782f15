#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

namespace game {

// One shot of a soldier's gun: flies straight at 3000 px/s for the gun's range, striking the
// first prop, then the first enemy, in its path (a piercing shot goes through five enemies).
class Bullet : public eng::Sprite {
public:
    static constexpr float kSpeed = 3000;  // pixels per second

    static Bullet* createBullData(float direction, float offset, int gunType, float damage, int range, int reach);
    bool BulletInit();

    // Plays the frames "<prefix><n>.png" for n = first..last, each `delay` seconds, forever.
    void runAnimate(const char* prefix, int first, int last, float delay);
    // Whether the bullet has reached or passed `point` in its direction of flight.
    bool FlixHit(eng::Vec2 point) const;
    // Leaves the world layer's list (if still there) and the world node.
    void onRemove();

    void update(float dt) override;

    int gunType = 0;
    float damage = 0;
    float range = 0;
    float direction = 1;   // +1 flies right, -1 left
    float offset = 0;      // the spread offset it was fired with
    int hits = 0;          // enemies struck (piercing)
    float flightTime = 0.1f;
    float reach = 0;       // largest height difference at which a target can be struck
    int frames = 0;
    eng::Vec2 origin;      // where the shooter stood when firing
    unsigned serial = 0;   // this shot's number, unique in the run (never 0)
};

} // namespace game
