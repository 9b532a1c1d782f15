/*
 * Flies a shot along a straight line with engine actions and tests it in each update against props
 * and then enemies. createBullData() fills the fields before BulletInit() turns them into a
 * stretch, a move and a closing onRemove(). A strike in update() ends the shot through the same
 * onRemove(), except that gunType 3 goes on through several enemies. FlixHit() relies on the
 * direction that BulletInit() has normalised.
 */
#include "game/player/Bullet.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/enemy/Enemy.h"
#include "game/world/EffectNode.h"
#include "game/world/PropNode.h"
#include "game/content/ContentNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer
constexpr int kVisibleFromFrame = 7;
constexpr float kPropClearance = 70;  // a prop this close to the shooter (beyond half its width) is never hit
constexpr int kPierceLimit = 5;
} // namespace

Bullet* Bullet::createBullData(float direction, float offset, int gunType, float damage, int range, int reach) {
    eng::SpriteFrame* frame = eng::Director::get().spriteFrameCache().getSpriteFrame(names::kFrameBullet);
    if (!frame) return nullptr;
    static unsigned lastSerial = 0;
    Bullet* b = new Bullet();
    b->initWithSpriteFrame(frame);
    if (++lastSerial == 0) ++lastSerial;  // 0 means "none" to the enemies
    b->serial = lastSerial;
    b->direction = direction;
    b->offset = offset;
    b->gunType = gunType;
    b->damage = damage;
    b->range = float(range);
    b->reach = float(reach);
    // The new bullet carries one reference: release() gives it up on failure, autorelease() on
    // success, so the caller has to add the bullet to a parent to keep it.
    if (!b->BulletInit()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool Bullet::BulletInit() {
    using namespace eng;
    setAnchorPoint({0.5f, 0.5f});
    // The speed is constant, so twice the range takes twice the time.
    flightTime = range / kSpeed;
    // Any negative direction becomes -1, because the travel below is direction * range. A positive
    // one is kept as given and has to be exactly 1, the value FlixHit() compares with.
    if (direction < 0) {
        direction = -1;
        setFlippedX(true);
    }
    setOpacity(0);
    runAnimate(names::kFrameBulletPrefix, 1, 3, 0.01f);
    runAction(ScaleBy::create(flightTime * 0.5f, 5.0f, 0.6f));
    float dy = 0;
    if (offset != 0) {
        float sign = offset > 0 ? 1.0f : -1.0f;
        // The cosine term adds almost 2 in the same sense as the main term: an offset of 2 gives
        // about -62, an offset of -2 about 62.
        dy = -30 * offset - 2 * sign * std::cos(offset * 3.14159265f / 180);
    }
    setRotation(-std::atan2(dy, direction * range) / 3.14f * 180);
    // A shot that strikes nothing is removed when its move ends, at full range.
    runAction(Sequence::create(MoveBy::create(flightTime, {direction * range, dy}), CallFunc::create([this] { onRemove(); })));
    return true;
}

void Bullet::runAnimate(const char* prefix, int first, int last, float delay) {
    std::shared_ptr<const eng::FrameList> frames = eng::Director::get().spriteFrameCache().numberedFrames(prefix, first, last);
    // Without frames the bullet still flies, showing the single frame it was created with.
    if (frames->empty()) return;
    runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(std::move(frames), delay))));
}

// True once the shot has reached or passed the point along its flight: flying right at x 300, it
// has passed 250 but not 320.
bool Bullet::FlixHit(eng::Vec2 point) const {
    return direction == 1 ? positionX() >= point.x : positionX() <= point.x;
}

void Bullet::onRemove() {
    // The list entry goes first, while the parent still holds the bullet. After the second step
    // the object may be gone, so update() returns straight after calling this.
    if (CGameLayer* game = CGameLayer::current()) CGameLayer::eraseFrom(game->bullets, this);
    removeFromParent(true);
}

namespace {
// Where a shot at height `shotY` flying in `direction` strikes an enemy standing at `at`: two to
// seven spurts, and now and then a burst.
void bleed(eng::Vec2 at, float shotY, float direction) {
    CGameLayer* game = CGameLayer::current();
    if (!game) return;
    for (int n = 0; n < randRange(2, 6); ++n) {
        float y = shotY + randRange(-20, 20);
        int spurtGround = int(at.y + randRange(-15, 15));
        if (EffectNode* spurt = EffectNode::creatEffectSprite(EffectNode::kBloodSpurt, names::kFrameBloodSpurt, {at.x, y},
                                                              -direction, spurtGround))
            game->worldNode()->addChild(spurt, int(at.y * 10));
    }
    if (randRange(0, 10) > 7) {
        int look = int(randRange(1, 3));
        if (EffectNode* burst = EffectNode::creatEffectSprite(EffectNode::kBloodSplash, text(names::kFrameBloodSplash, look),
                                                              at, direction, EffectNode::kSplashSide))
            game->worldNode()->addChild(burst);
    }
}
} // namespace

void Bullet::update(float) {
    // The shot is transparent for its first six updates and appears on the seventh; strikes are
    // tested from the first one on.
    if (++frames >= kVisibleFromFrame) setOpacity(255);
    CGameLayer* game = CGameLayer::current();
    if (!game) return;
    eng::Rect box = boundingBox();

    // Only the props and enemies whose box spans the shot's x can be struck (a prop is also
    // probed at the shot's own x); they are tested in list order, as a walk of the whole list would.
    float probeMinX = std::min(box.minX(), positionX()), probeMaxX = std::max(box.maxX(), positionX() + box.size.width);
    for (std::uint32_t i : game->propsAlong(probeMinX, probeMaxX)) {
        if (i >= game->props.size()) break;
        PropNode* prop = game->props[i].get();
        if (!prop || !prop->skeleton) continue;
        eng::Vec2 p = prop->skeleton->position();
        float w = prop->skeleton->boundingBox().size.width;
        // The distance is cut to a whole number before the comparison. A prop 100 wide needs more
        // than 50 + 70 = 120, so one at 120.9 is still passed over.
        if (!(float(std::abs(int(p.x - origin.x))) > w * 0.5f + kPropClearance)) continue;
        float dyp = float(std::abs(int(p.y - origin.y)));
        // A prop less than reach away from the origin in y is probed at its own height, p.y + 15,
        // instead of the shot's. Farther ones are tested with the real box.
        eng::Rect probe = dyp >= reach ? box : eng::Rect(positionX(), p.y + 15, box.size.width, box.size.height);
        if (FlixHit(p) && prop->isRectHitRect(probe, origin, int(reach))) {
            prop->onHit(damage, int(direction));
            onRemove();
            return;
        }
    }

    for (std::uint32_t i : game->enemiesAlong(box.minX(), box.maxX())) {
        if (i >= game->enemies.size()) break;
        // The counted reference keeps the enemy alive through the hit, whatever setEnemyRed() does
        // to the list.
        eng::RefPtr<Enemy> e = game->enemies[i];
        if (!e || !e->skeleton) continue;
        eng::Vec2 p = e->skeleton->position();
        // Three things must hold: the shot has come as far as the enemy, the enemy accepts the
        // box, and its y lies less than reach from the origin's.
        if (!FlixHit(p) || !e->isHitRect(box) || !(float(std::abs(int(p.y - origin.y))) < reach)) continue;
        bleed(p, positionY(), direction);
        using namespace eng;
        // gunType 1 deals a fifth of its damage, 10 out of 50, pushes the enemy back against its
        // facing, and ends at the first enemy struck.
        if (gunType == 1) {
            e->skeleton->runAction(MoveBy::create(0.2f, {-e->facing * randRange(15, 25), 0}));
            e->setEnemyRed(damage / 5, false);
            onRemove();
            return;
        }
        if (gunType == 3) {
            // A piercing shot can overlap the same enemy for several updates; the stored serial
            // makes it hurt that enemy once and not on each of them.
            if (e->lastPierceShot == serial) continue;
            e->skeleton->runAction(MoveBy::create(0.3f, {-e->facing * randRange(65, 105), 0}));
            e->lastPierceShot = serial;
            e->setEnemyRed(damage, false);
            // hits is kept from one update to the next, so the fifth enemy struck ends the shot
            // even if the strikes were spread over its flight.
            if (++hits >= kPierceLimit) {
                onRemove();
                return;
            }
            continue;
        }
        // Other gun types deal full damage without a push and stop at the first match in list
        // order, which need not be the nearest enemy.
        e->setEnemyRed(damage, false);
        onRemove();
        return;
    }
}

} // namespace game
