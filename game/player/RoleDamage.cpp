// How the soldier is hit: the hit tests enemies use, damage with its four kinds, the knock-back
// hop, the grab, the hit flash, revival and death.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"
#include "game/content/ContentNames.h"
#include "game/enemy/Enemy.h"

#include <cmath>

namespace game {

namespace {
constexpr int kRevivalInvulnerableFrames = 180;
constexpr int kHitSpurts = 8;  // blood spurts of one hit
constexpr float kHitWidth = 80;  // the soldier's hit box is 80 px wide, as tall as his skeleton is wide

constexpr float kKickReachW = 80, kKickReachH = 40;  // a grabber this close is kicked off
constexpr int kGrabberKind = 6;

} // namespace

// The box starts at the skeleton's position and goes up, reaching 40 px to either side, with its
// corner and height cut to whole pixels: at x 300.7 the left edge is 260. A locked soldier, lying
// or getting up, cannot be hit.
bool RoleNode::isHit(eng::Vec2 point) const {
    if (locked || !skeleton) return false;
    eng::Vec2 at = skeleton->position();
    return isCRece(float(int(at.x - kHitWidth / 2)), float(int(at.y)), kHitWidth,
                   float(int(skeleton->boundingBox().size.width)), point);
}

// The same box as isHit without the rounding, tested for overlap with an area instead of a point.
bool RoleNode::isHitRect(const eng::Rect& rect) const {
    if (locked || !skeleton) return false;
    eng::Vec2 at = skeleton->position();
    return eng::Rect(at.x - kHitWidth / 2, at.y, kHitWidth, skeleton->boundingBox().size.width).intersectsRect(rect);
}

// This box is centred on the position and size is its full extent, with one pixel of slack and the
// distances cut to whole pixels. A size of {180, 40} accepts differences up to 91 across and 21
// along y. Being locked does not matter here; setAI and getEnemyOn use it as a range test.
bool RoleNode::getHitRect(eng::Vec2 point, eng::Size size) const {
    if (!skeleton) return false;
    eng::Vec2 at = skeleton->position();
    return std::abs(int(point.x - at.x)) <= size.width * 0.5f + 1 && std::abs(int(point.y - at.y)) <= size.height * 0.5f + 1;
}

// Tests the position alone, not the body. runLevelEvents relies on it, so a locked soldier sets
// off no level event.
bool RoleNode::isPointHitRect(const eng::Rect& rect) const {
    if (locked || !skeleton) return false;
    return rect.containsPoint(skeleton->position());
}

void RoleNode::onHit(int kind, float damage, int direction) {
    CGameLayer* game = CGameLayer::current();
    if (state == kDead || (game && game->goalReached) || invulFrames > 0) return;
    // The result is cut to a whole number, so a fraction costs a full point: 10 less 2.5 leaves 7,
    // and 1 less 0.5 leaves 0, which kills.
    hp = int(float(hp) - damage);
    if (hp < 1) {
        // With hp already below 1, closeTouch is true and SetMovePenUp clears the movement without
        // starting an idle animation. locked is left as it was, so that setRoleState can choose
        // the death of a soldier already on the ground.
        SetMovePenUp();
        SetAttackUp();
        list_AttactAct();
        setRoleState(kDead, true);
        return;
    }
    if (kind == kHeavyHit) {
        setRepel(float(direction));
    } else if (kind == kGrabHit && !locked) {
        // A reload cut short is completed here with setZD, the call onAnimationComplete makes when
        // a reload ends.
        if (reloading) {
            setZD(curSlot);
            reloading = false;
        }
        SetMovePenUp();
        SetAttackUp();
        list_AttactAct();
        // Locked only after the releases above, since SetMovePenUp stops early for a locked
        // soldier. No getting up is scheduled here, unlike in setRepel: a grabbed soldier stays
        // down until another state is set, and a finished kick leads on to kGettingUp.
        locked = true;
        setFlipAtX(direction);
        setRoleState(kKnockedDown, true);
    }
    // The damage has been taken by now; a hit landing during a flash just adds no second twitch,
    // blood or tint.
    if (hitFlash || !skeleton) return;
    if (!shooting) skeleton->addAnimation(kHitTrack, running ? names::kRoleHitRunning : names::kRoleHit, false, 0.06f);
    if (CGameLayer* game = CGameLayer::current()) {
        eng::Vec2 at = skeleton->position();
        for (int i = 0; i < kHitSpurts; ++i) {
            float y = at.y + randRange(50, 60);
            int spurtGround = int(at.y + randRange(-20, 10));
            if (EffectNode* spurt = EffectNode::creatEffectSprite(EffectNode::kBloodSpurt, names::kFrameBloodSpurt,
                                                                  {at.x, y}, float(-direction), spurtGround))
                game->worldNode()->addChild(spurt, int(at.y * 10));
        }
    }
    eng::Color3B tint = kind == kPoisonHit ? eng::Color3B{0, 200, 0} : eng::Color3B{200, 0, 0};
    using namespace eng;
    skeleton->runAction(Sequence::create(TintTo::create(0.1f, tint.r, tint.g, tint.b), TintTo::create(0.08f, 255, 255, 255),
                                         CallFunc::create([this] { hitFlash = false; })));
    // Holds until the callback above clears it, 0.1 + 0.08 = 0.18 seconds of action time later, so
    // two tints never overlap.
    hitFlash = true;
}

bool RoleNode::setRepel(float direction) {
    if (locked) return false;
    if (reloading) setZD(curSlot);  // still "reloading" until he is up again
    SetMovePenUp();
    SetAttackUp();
    list_AttactAct();
    locked = true;
    setFlipAtX(int(-direction));
    setRoleState(kKnockedDown, true);
    if (skeleton) {
        using namespace eng;
        // He faces the blow and flies away from it. A direction of 1 makes facing -1 and back 100,
        // so the curve lands him 200 px to the right; getting up starts 0.5 + 0.8 = 1.3 seconds
        // after the blow. While he is locked, update keeps him within the edges.
        float back = -100 * facing;
        skeleton->runAction(Sequence::create(BezierBy::create(0.5f, {{back, 110}, {back, 110}, {2 * back, 0}}),
                                             DelayTime::create(0.8f),
                                             CallFunc::create([this] {
                                                 // Only a soldier still lying gets up: one killed
                                                 // or revived meanwhile stays as he is.
                                                 if (state == kKnockedDown) setRoleState(kGettingUp, true);
                                             })));
    }
    return true;
}

void RoleNode::kickGrabbersOff() {
    CGameLayer* game = CGameLayer::current();
    if (!game || !skeleton) return;
    eng::Vec2 at = skeleton->position();
    for (std::size_t i = 0; i < game->enemies.size(); ++i) {
        // The reference keeps the enemy alive through kickedAway, even if that call takes it out
        // of the list.
        eng::RefPtr<Enemy> e = game->enemies[i];
        if (e && e->kind == kGrabberKind && e->getHitRect(at, {kKickReachW, kKickReachH})) e->kickedAway();
    }
}

void RoleNode::setLife() {
    // Counted down by one in each update; until it reaches zero onHit ignores every blow.
    invulFrames = kRevivalInvulnerableFrames;
    hp = s_RoleHpMax;
    // A knock-back action still running when he is revived finds him in kIdle and does not make
    // him get up.
    locked = false;
    setRoleState(kIdle, true);
}

} // namespace game
