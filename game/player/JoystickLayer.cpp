/*
 * Turns touches into movement steps for the player's soldier. The touch handlers set stickPoint_,
 * the place the thumb should go; updatePos(), run on a timer, eases the thumb sprite towards it
 * and passes its angle and offsets to SetMove(). penUp() brings the whole stick back to
 * homeCentre_. Nothing reacts until Active() has been called on a stick made by
 * JoystickWithCenter().
 */
#include "game/player/JoystickLayer.h"

#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/player/GunPacLayer.h"
#include "game/player/RoleNode.h"

#include <cmath>

namespace game {

namespace {
constexpr std::uint8_t kRestingOpacity = 80;
constexpr float kTick = 0.016666668f;  // 60 steps a second
constexpr float kHalfScreen = 427;

} // namespace

JoystickLayer* JoystickLayer::JoystickWithCenter(eng::Vec2 centre, float radius, eng::Sprite* thumb, eng::Sprite* base) {
    auto* j = new JoystickLayer();
    if (!j->Layer::init() || !j->initWithCenter(centre, radius, thumb, base)) {
        // Not yet handed to the autorelease pool, so a stick that failed to set up has to be
        // released by hand.
        j->release();
        return nullptr;
    }
    j->autorelease();
    return j;
}

bool JoystickLayer::initWithCenter(eng::Vec2 centre, float radius, eng::Sprite* thumb, eng::Sprite* base) {
    if (!thumb || !base) return false;
    active_ = false;
    radius_ = radius;
    homeCentre_ = centre_ = stickPoint_ = centre;
    thumb_ = thumb;
    base_ = base;
    base->setPosition(centre);
    thumb->setPosition(centre);
    addChild(base);
    addChild(thumb);
    base->setOpacity(kRestingOpacity);
    thumb->setOpacity(kRestingOpacity);
    return true;
}

void JoystickLayer::Active() {
    // A second call would add another touch listener.
    if (active_) return;
    active_ = true;
    schedule([this](float dt) { updatePos(dt); }, kTick, "joystick");
    eng::TouchHandlers h;
    h.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    h.moved = [this](const eng::Touch& t) { onTouchMoved(t); };
    h.ended = [this](const eng::Touch& t) { onTouchEnded(t); };
    h.cancelled = [this](const eng::Touch& t) { onTouchEnded(t); };
    eng::Director::get().eventDispatcher().addTouchListener(this, h);
}

bool JoystickLayer::onTouchBegan(const eng::Touch& touch) {
    if (!active_ || GAME_PAUSE) return false;
    eng::Vec2 p = touch.location;
    // The open gun pack lies under the stick's half of the screen: a touch on one of its slots
    // is for the pack.
    if (GunPacLayer* pack = Singleton<Global>::instance()->gunPacLayer)
        if (pack->slotAt(p) >= 0) return false;
    if (MOUNT_Touch && p.x < kHalfScreen) {
        // The disc never leaves the screen's corner.
        if (p.x <= radius_) p.x = radius_;
        if (p.y <= radius_) p.y = radius_;
        // With a radius of 60, a touch at (20, 30) has become (60, 60) by now. Centre and touch
        // are then the same point, so the distance test below passes.
        centre_ = stickPoint_ = p;
        base_->setPosition(p);
        thumb_->setPosition(p);
        base_->setOpacity(255);
        thumb_->setOpacity(255);
    }
    // This decides for fixed mode, and in floating mode for touches in the right half, which leave
    // the centre where it was.
    if (p.distance(centre_) > radius_) return false;
    base_->runAction(eng::ScaleTo::create(0.1f, 1.05f));
    stickPoint_ = p;
    return true;
}

void JoystickLayer::onTouchMoved(const eng::Touch& touch) {
    if (GAME_PAUSE) return;
    eng::Vec2 p = touch.location;
    eng::Vec2 off = p - centre_;
    float d = off.length();
    // Past the rim the offset is shortened but keeps its direction: centre (100, 100), radius 60
    // and a finger at (220, 100) give d = 120, a factor of 0.5 and the point (160, 100). A d of 0
    // takes the first branch, so it never divides.
    stickPoint_ = d <= radius_ ? p : centre_ + off * (radius_ / d);
}

void JoystickLayer::onTouchEnded(const eng::Touch&) { penUp(); }

void JoystickLayer::updatePos(float) {
    eng::Vec2 t = thumb_->position();
    // Each tick covers half of what is left: a thumb 40 away moves 20, then 10, then 5.
    t += (stickPoint_ - t) * 0.5f;
    thumb_->setPosition(t);
    // x comes first in atan2, so 0 degrees points up the screen and the angle grows clockwise: an
    // offset of (10, 0) gives 90.
    float angle = std::atan2(t.x - centre_.x, t.y - centre_.y) * 57.29578f;
    base_->setRotation(angle);
    float dx = std::fabs(centre_.x - t.x), dy = std::fabs(centre_.y - t.y);
    // The target is tested, not the eased sprite, so steps stop as soon as penUp() puts
    // stickPoint_ on the centre. Both coordinates have to differ, which is why the keyboard's
    // virtual thumb sits a little off its axis.
    if (stickPoint_.x != centre_.x && stickPoint_.y != centre_.y)
        if (RoleNode* soldier = CGameLayer::currentPlayer()) soldier->SetMove(int(angle), int(dx), int(dy));
}

void JoystickLayer::penUp() {
    if (RoleNode* soldier = CGameLayer::currentPlayer()) soldier->SetMovePenUp();
    base_->runAction(eng::ScaleTo::create(0.1f, 0.9f));
    centre_ = stickPoint_ = homeCentre_;
    base_->setPosition(homeCentre_);
    thumb_->setPosition(homeCentre_);
    base_->setOpacity(kRestingOpacity);
    thumb_->setOpacity(kRestingOpacity);
}

} // namespace game
