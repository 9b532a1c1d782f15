/*
 * Flies enemy projectiles at the player's soldier, tests them against both soldiers and turns a
 * landed blob into a puddle that hurts for a while. launch creates one, gives it its damage and
 * puts it in both the world node and the level's enemyBullets list. BulletInit starts the timed
 * actions, which carry it sideways or fade a puddle. update then adds the vertical motion, hit
 * tests and landing frame by frame. Each ending goes through onRemove, which takes it out of the
 * list and the world together.
 */
#include "game/enemy/EnemyBullet.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

constexpr int kLane = 50;                 // px of height within which it can touch a soldier
constexpr float kLaunchSpeed = 4.0f;      // px per frame upward at the throw
// Subtracted from vy before each move, so a blob first rises 3.6, then 3.2, peaks 18 px up and is
// back at launch height on frame 19; a knife peaks at 14 px and is back on frame 15.
constexpr float kBlobPull = 0.4f, kKnifePull = 0.5f;  // px per frame per frame
constexpr float kFlightSeconds = 0.5f;    // to arrive above where the soldier stood
constexpr float kBlindThrow = 200;        // px, with no soldier to aim at
constexpr int kPuddleTickFrames = 5;      // a puddle hurts once its count passes this, then again every sixth
// Ground marks take ten times their y as z, so this stays above them while y is under 1000.
constexpr int kOverEverythingZ = 10000;

RoleNode* soldier(int which) {
    CGameLayer* g = CGameLayer::current();
    return g ? g->role(which) : nullptr;
}
} // namespace

EnemyBullet* EnemyBullet::createBullet(int kind, const std::string& frameName, eng::Vec2 position, float direction,
                                       int groundY) {
    return eng::createAutoreleased<EnemyBullet>(kind, frameName, position, direction, groundY);
}

EnemyBullet* EnemyBullet::launch(int kind, const std::string& frameName, eng::Vec2 position, float direction,
                                 int groundY, float damage, const int* z) {
    CGameLayer* game = CGameLayer::current();
    if (!game) return nullptr;
    EnemyBullet* b = createBullet(kind, frameName, position, direction, groundY);
    if (!b) return nullptr;  // no frame, no projectile
    // Set after creation, so BulletInit must not rely on damage.
    b->damage = damage;
    if (z) game->worldNode()->addChild(b, *z);
    else game->worldNode()->addChild(b);
    game->enemyBullets.push_back(b);
    return b;
}

bool EnemyBullet::init(int kind, const std::string& frameName, eng::Vec2 position, float dir, int ground) {
    eng::SpriteFrame* frame = eng::Director::get().spriteFrameCache().getSpriteFrame(frameName);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    bulletKind = kind;
    // Position and direction must be in place before BulletInit, which measures the throw from
    // them.
    setPosition(position);
    groundY = ground;
    direction = dir;
    BulletInit();
    return true;
}

EnemyBullet::~EnemyBullet() { removeAllChildren(true); }

void EnemyBullet::BulletInit() {
    using namespace eng;
    setAnchorPoint({0.5f, 0.5f});
    if (bulletKind == kPuddle) {
        runAnimate(names::kFramePuddlePrefix, 5, 0.07f);
        setScale(0.1f);
        runAction(Sequence::create(ScaleTo::create(0.2f, 1.0f), DelayTime::create(0.2f), FadeTo::create(0.6f, 0),
                                   CallFunc::create([this] { onRemove(); })));
        // Leaving here keeps a puddle where it is: it gets no sideways move and no vy.
        return;
    }
    if (bulletKind == kPoisonBlob) {
        runAnimate(names::kFramePoisonBlobPrefix, 5, 0.04f);
        setScale(0.3f);
    } else if (bulletKind == kKnife) {
        setRotation(-40);
    }
    if (bulletKind == kPoisonBlob || bulletKind == kKnife) {
        RoleNode* p = soldier(CONST_ROLE);
        // The aim is fixed at the throw: from x 300 at a soldier on x 500 it moves 200 px in half
        // a second, wherever he goes meanwhile. After that it only falls.
        float dx = p ? p->skeletonPosition().x - positionX() : kBlindThrow * direction;
        runAction(MoveBy::create(kFlightSeconds, {dx, 0}));
        vy = kLaunchSpeed;
    }
}

void EnemyBullet::runAnimate(const char* name, int count, float delay) {
    std::shared_ptr<const eng::FrameList> frames = eng::Director::get().spriteFrameCache().numberedFrames(name, 0, count - 1);
    // Without frames the sprite keeps the still image it was created with.
    if (frames->empty()) return;
    runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(std::move(frames), delay))));
}

void EnemyBullet::onRemove() {
    if (removed_) return;
    removed_ = true;
    // This may be the last reference, so callers return at once and touch no member afterwards.
    eng::RefPtr<EnemyBullet> self(this);  // the list and the parent let go below
    if (CGameLayer* game = CGameLayer::current()) CGameLayer::eraseFrom(game->enemyBullets, this);
    removeFromParent(true);
}

// The height gap is measured from groundY, not from the flying sprite, and is truncated: 50.9 px
// still counts as 50 and passes. If both soldiers are hit, the player takes it.
int EnemyBullet::SelfHitOther() {
    bool hitPlayer = false;
    RoleNode* p = soldier(CONST_ROLE);
    if (p && std::abs(int(p->skeletonPosition().y - float(groundY))) <= kLane) hitPlayer = p->isHit(position());
    int result = -1;
    RoleNode* c = soldier(1);
    if (c && std::abs(int(c->skeletonPosition().y - float(groundY))) <= kLane) result = c->isHit(position()) ? 1 : -1;
    return hitPlayer ? CONST_ROLE : result;
}

void EnemyBullet::update(float) {
    if (removed_) return;
    CGameLayer* game = CGameLayer::current();
    eng::Node* world = game ? game->worldNode() : nullptr;
    auto effect = [&](int kind, const char* frame, eng::Vec2 at, int z) {
        EffectNode* e = EffectNode::creatEffectSprite(kind, frame, at, direction, 0);
        if (e && world) world->addChild(e, z);
    };
    switch (bulletKind) {
    case kKnife: {
        if (direction <= -1) setFlippedX(true);
        vy -= kKnifePull;
        // Tested before the ground, so a soldier touched on the landing frame takes the blow and
        // no mark is left.
        int s = SelfHitOther();
        if (s >= 0) {
            if (RoleNode* r = soldier(s)) r->onHit(RoleNode::kPlainHit, damage, int(direction));
            onRemove();
            return;
        }
        if (positionY() <= float(groundY)) {
            setPositionY(float(groundY));
            effect(EffectNode::kFootprint, names::kFrameKnifeMark, position(), int(positionY() * 10));
            onRemove();
            return;
        }
        setRotation(rotation() + 14 * direction);  // it spins
        setPosition(positionX(), positionY() + vy);
        break;
    }
    case kPoisonBlob: {
        if (direction <= -1) setFlippedX(true);
        int s = SelfHitOther();
        if (s >= 0) {
            RoleNode* r = soldier(s);
            if (r) r->onHit(RoleNode::kPoisonHit, damage, int(direction));
            if (r) effect(EffectNode::kImpactSplash, names::kFramePoisonSplash, {r->skeletonPosition().x, positionY()},
                          kOverEverythingZ);
            onRemove();
            return;
        }
        if (positionY() <= float(groundY)) {
            effect(EffectNode::kImpactSplash, names::kFramePoisonSplash, position(), int(positionY() * 10));
            // Must come before onRemove, since it reads this blob's position and damage. The
            // puddle's own height becomes its groundY for the lane test.
            launch(kPuddle, names::kFramePoisonBlob, position(), 1.0f, int(positionY()), damage);
            onRemove();
            return;
        }
        // From 0.3 it reaches the 0.7 cap after about 20 frames.
        float grown = scale() + 0.02f;
        setScale(grown >= 0.7f ? 0.7f : grown);  // it swells as it flies
        setRotation(rotation() + direction);
        vy -= kBlobPull;
        setPosition(positionX(), positionY() + vy);
        break;
    }
    case kPuddle:
        ticks += 1;
        if (ticks > kPuddleTickFrames) {
            // Each tick deals a fifth of the blob's damage, so 10 becomes 2, and goes on during
            // the fade until onRemove runs.
            int s = SelfHitOther();
            if (s >= 0)
                if (RoleNode* r = soldier(s)) r->onHit(RoleNode::kPoisonHit, damage / 5, int(direction));
            ticks = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace game
