#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

namespace eng { class SkeletonAnimation; }

namespace game {

// A scenery prop (car, bin, barriers, sandbags, oil drum, finish flag): blocks the way, takes hits
// from bullets and blasts, breaks in stages with flying debris, may burn or explode, may leave an
// item behind; the finish flag ends the level when the soldier reaches it.
//
// The node stays at the world node's origin; its skeleton child carries the position, and every
// hit test and the depth use the skeleton.
class PropNode : public eng::Node {
public:
    enum Kind { kCar = 0, kTrashCan = 1, kWoodBarrier = 2, kStoneBarrier = 3, kSandbags = 4, kOilDrum = 5, kFlag = 6 };
    static constexpr int kKinds = 7;
    enum Action { kIdle = 0, kHitAction = 1 };
    // The finish flag's stages past intact: reached (2), then done (3).
    static constexpr int kFlagReached = 2, kFlagDone = 3;

    // A prop of `kind` (0-6) with `hp` health at `position` (the float is not used). Null for a
    // kind outside the table or a skeleton that cannot be made.
    static PropNode* creatPropSprite(int kind, int hp, eng::Vec2 position, float);
    using Node::init;
    virtual bool init(int kind, eng::Vec2 position);
    PropNode() = default;

    // Track 0 to the stage's idle loop (kIdle) or its hit animation once (kHitAction).
    virtual void setAction(int action);
    // Whether the skeleton's box holds `p` within `depth` of `base`'s height.
    virtual bool isHit(eng::Vec2 p, eng::Vec2 base, int depth) const;
    // Whether the skeleton's bounding box meets `r` within `depth` of `base`'s height.
    virtual bool isRectHitRect(const eng::Rect& r, eng::Vec2 base, int depth) const;
    // Damage from a bullet flying in `direction` (+1 right, -1 left) or a blast (+1 for a prop
    // left of it, -1 right of it).
    virtual void onHit(float damage, int direction);
    // Whether `p` lies in the box of size `s` centred on the prop, edges included (blasts).
    virtual bool isHitRect(eng::Vec2 p, eng::Size s) const;
    // Whether `point` lies on the prop's solid base, where walkers may not step.
    virtual bool getHitRect(eng::Vec2 point) const;
    // Depth, and the finish flag's reach test. Called by the world layer.
    void update(float dt) override;

    eng::Vec2 propPosition() const;

    int stage = 1;       // 1 intact, 2 damaged (flag: reached), 3 flag done
    int action = -1;
    float hp = 0;
    float hpMax = 0;
    bool stays = false;  // never removed when its health runs out
    int dropId = 0;      // drop group rolled when it breaks; <= 0 none
    int kind = 0;
    eng::SkeletonAnimation* skeleton = nullptr;  // the prop's picture; its position is the prop's

private:
    void onAnimationComplete(int track);
    void burnCar();
    void throwPieces(int count, const char* frame, int firstLook, int lastLook, eng::Vec2 chunkAt, eng::Vec2 tumbleAt,
                     float number);
    void chips(int count, const char* frame, float scale);
    void removeProp();
    bool flagShown_ = false;
};

// The blast direction for a prop at `propX` struck by a blast at `blastX`: +1 for a prop left of
// the blast, -1 right of it, 0 exactly on it; +1 when it is less than a pixel away but not on it.
int blastDirection(float propX, float blastX);

} // namespace game
