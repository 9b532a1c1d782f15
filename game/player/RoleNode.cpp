/*
 * Runs a soldier, either the player's or his companion. setRoleState turns one state into
 * animations on separate body, arms and reload tracks, and the skeleton answers through
 * onAnimationEvent and onAnimationComplete, which fire, finish reloads and get him up again. Each
 * frame update corrects a locked soldier's position, then lets setAI steer a companion, or moves
 * the camera and sets off screens and level events for the player. The locked flag ties these
 * together: while it is set, closeTouch turns steps away.
 */
#include "game/player/RoleNode.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameOpenInit.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/battle/TalkLayer.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"
#include "game/player/DeadLayer.h"
#include "game/world/Depth.h"
#include "game/world/PropNode.h"
#include "game/content/ContentNames.h"

#include <cmath>

namespace game {

const char* const boneStr[20] = {"chuai",   "death",    "grenade",  "idle_0",  "idle_1",  "idle_2",  "idle_3",
                                 "reload_0", "reload_1", "reload_2", "reload_3", "repel_0", "run_0",   "run_1",
                                 "run_2",   "shoot_0",  "shoot_1",  "shoot_2", "shoot_3", "death_1"};

int RoleNode::shotsFired = 0;

namespace {
ShortText text;  // this module's short-text buffer

constexpr float kMixSeconds = 0.05f;      // crossfade between any two of the soldier's animations
constexpr float kQueueDelay = 0.01f;      // queued animations take over after this much of the current one
constexpr float kBandFront = -30;         // the ground band runs from here up to Map_UP
constexpr float kEdgeSnap = 10;           // a soldier thrown this close to an edge is put on it
// Both are measured on a view 854 px wide: 854 x 0.4 = 341.6 and 854 x 0.6 = 512.4.
constexpr float kFollowRight = 341.6f;    // the camera holds him at 40 % facing right...
constexpr float kFollowLeft = 512.4f;     // ...and 60 % facing left
constexpr float kCameraGlide = 4;         // pixels per frame the camera catches up
constexpr float kParallax = 1.6f;         // the foreground moves this much farther
constexpr float kMaxStep = 8;             // pixels per tick, either axis
constexpr float kFullPower = 70;          // thumb offset at which the speed saturates

BgLayer* level() { return Singleton<Global>::instance()->bgLayer; }

// The sign as the step probes use it: value ÷ |integer part of value|. A step below one pixel has
// no such sign (the division gives no finite point), so it probes nothing and is never stepped back.
bool probeSign(float v, float& sign) {
    // The result is a little more than 1 in size when there is a fraction: 5.5 / 5 = 1.1, so a
    // probe of 8 px reaches 8.8 px. A step of 0.9 has no whole part and returns false.
    int whole = int(v);
    if (whole == 0) return false;
    sign = v / float(std::abs(whole));
    return true;
}
} // namespace

RoleNode::RoleNode() { hp = s_RoleHpMax; }

RoleNode* RoleNode::createRole(int index, eng::Vec2 position) {
    RoleNode* role = new RoleNode();
    if (!role->RoleInit(index, position)) {
        // Nothing else owns the node yet, so a failed init must release it here.
        role->release();
        return nullptr;
    }
    role->autorelease();
    return role;
}

bool RoleNode::RoleInit(int index, eng::Vec2 position) {
    if (index < 0 || index >= kRoleSkeletons || !skeletonData_role[index]) {
        eng::logError("the soldier's skeleton (role/zhujiao" + std::to_string(index + 1) + ") is not loaded");
        return false;
    }
    skeleton = eng::SkeletonAnimation::createWithData(skeletonData_role[index]);
    if (!skeleton) return false;
    // Comparing pointers is enough to skip an animation paired with itself, as both loops walk the
    // same array.
    for (const char* a : boneStr)
        for (const char* b : boneStr)
            if (a != b) skeleton->setMix(a, b, kMixSeconds);
    skeleton->setPosition(position);
    addChild(skeleton);
    spineListener();

    if (index == 0) {
        armSoldier();
    } else {
        isCompanion = true;
        slotGun[0] = 0;
    }
    // Slot 1 is preferred and a negative entry means it is empty, so the slots must be filled
    // before this choice.
    setGunID(slotGun[1] >= 0 ? 1 : 0);
    return true;
}

eng::Vec2 RoleNode::skeletonPosition() const { return skeleton ? skeleton->position() : eng::Vec2{}; }

// --- States ----------------------------------------------------------------------------------

void RoleNode::setRoleState(int s, bool onlyIfChanged) {
    // Passing false replays a state he is already in. The state is recorded even without a
    // skeleton; only the animation is skipped.
    if (s == state && onlyIfChanged) return;
    state = s;
    if (!skeleton) return;
    switch (s) {
    case kIdle:
        skeleton->addAnimation(kBodyTrack, text(names::kRoleIdle, gunType), true, kQueueDelay);
        // running is kept beside state because shooting, reloading or throwing replaces the state
        // while the legs still run. Those actions read it when they end, to return to kRun or
        // kIdle.
        running = false;
        break;
    case kRun:
    case kDrift:
        skeleton->addAnimation(kBodyTrack, text(names::kRoleRun, gunType), true, kQueueDelay);
        running = true;
        break;
    case kShoot:
        // Played on the arms track, so the body track carries on with its run or idle beneath it.
        skeleton->addAnimation(kArmsTrack, text(names::kRoleShoot, gunType), true, kQueueDelay);
        break;
    case kDead:
        // Set rather than queued, like the fall, the kick and the throw: these cut in at once,
        // while the queued ones wait for kQueueDelay.
        skeleton->setAnimation(kBodyTrack, locked ? names::kRoleDeathDown : names::kRoleDeath, false);
        break;
    case kReload:
        skeleton->addAnimation(kReloadTrack, text(names::kRoleReload, gunType), false, kQueueDelay);
        break;
    case kKnockedDown:
        skeleton->setAnimation(kBodyTrack, names::kRoleRepel, false);
        running = false;
        break;
    case kGettingUp:
        skeleton->setAnimation(kBodyTrack, names::kRoleUp, false);
        break;
    case kGrenade:
        skeleton->setAnimation(kArmsTrack, names::kRoleGrenade, false);
        break;
    case kKick:
        skeleton->setAnimation(kBodyTrack, names::kRoleKick, false);
        break;
    default:
        break;
    }
}

void RoleNode::spineListener() {
    skeleton->setEventListener([this](int, const auto& e) { onAnimationEvent(e.name); });
    skeleton->setCompleteListener([this](int track) { onAnimationComplete(track); });
}

void RoleNode::onAnimationEvent(const std::string& name) {
    if (name == names::kRoleEventShoot) {
        // The shot belongs to a marked moment of the animation, not to the press of the button;
        // update also fires guns of type 2 on its own count.
        setFire();
    } else if (name == names::kRoleEventGrenade) {
        throwGrenade();
    } else if (name == names::kRoleEventMagazine) {
        gSoundCreat(names::kSoundMagazine);
    } else if (name == names::kRoleEventKick) {
        kickGrabbersOff();
    } else if (name == names::kRoleEventEnd) {
        if (state == kDead) {
            // The player's fall opens the defeat screen; a dead companion simply stays dead.
            Global* g = Singleton<Global>::instance();
            // The deadLayer test keeps a repeated end event from opening a second defeat screen.
            if (!isCompanion && g->inScene && !g->deadLayer)
                if (DeadLayer* defeat = DeadLayer::create()) g->inScene->addChild(defeat);
        } else if (state == kGrenade) {
            setRoleState(running ? kRun : kIdle, true);
            resumeFireIfHeld();
        } else {
            list_AttactAct();
        }
    }
}

void RoleNode::onAnimationComplete(int track) {
    // The animation a body state plays has ended only when its own entry has, not when the one it
    // took over from finishes fading out beneath it (a kick pressed in the last frames of lying).
    auto ownEnded = [this](const char* animation) {
        const eng::TrackEntry* now = skeleton->getCurrent(kBodyTrack);
        return now && now->animationName() == animation && now->isComplete();
    };
    if (track == kBodyTrack) {
        if (state == kGettingUp && ownEnded(names::kRoleUp)) {
            // The lock is lifted only here, once he stands. reloading is cleared with it, since
            // setRepel left it set for the time he was down.
            setRoleState(kIdle, true);
            locked = false;
            reloading = false;
        } else if (state == kKick && ownEnded(names::kRoleKick)) {
            // A kick is made from the ground, so he still has to get up, and he stays locked until
            // that animation ends.
            setRoleState(kGettingUp, false);
        }
    }
    // A knock-down ends the reload in its own way, so a reload track finishing while he is locked
    // is ignored.
    if (!locked && reloading && track == kReloadTrack) {
        setZD(curSlot);
        shotFrames = 0;
        skeleton->clearTrack(kArmsTrack);
        setRoleState(running ? kRun : kIdle, true);
        reloading = false;
        // Comes last, when the reload is over and the arms track is free, so a trigger held
        // throughout starts firing again.
        if (fireHeld) SetAttack();
    }
}

void RoleNode::setFlipAtX(int direction) {
    // Whatever is not -1 faces right, 0 included.
    facing = direction == -1 ? -1.0f : 1.0f;
    if (skeleton) skeleton->setFlippedX(facing == -1.0f);
}

// hp is tested beside the state because onHit releases the controls after hp has run out but
// before kDead is set.
bool RoleNode::closeTouch() const { return state == kDead || hp < 1 || locked; }

// --- Movement --------------------------------------------------------------------------------

void RoleNode::SetMove(int angle, int xPower, int yPower) {
    if (closeTouch() || !skeleton) return;
    // Angles are degrees from straight up: 90 is right, -90 left, 180 down, so multiples of 180
    // name no side and leave facing alone. The player keeps his facing while fire is held and can
    // back away shooting. He turns only when already running, so a first step from standing turns
    // him on the next call.
    if (angle % 180 != 0 && (isCompanion || (!fireHeld && running))) facing = angle > 0 ? 1.0f : -1.0f;

    float r = float(angle) * 0.017453292f;
    // At angle 90 a power of 35 gives 10.4 x 0.5 = 5.2 px. Full power of 70 would give 10.4, which
    // the clamp below cuts to 8; sideways that limit is reached at a power of about 54.
    vx = 10.4f * (1 - (kFullPower - float(xPower)) / kFullPower) * std::sin(r);
    float vy = 6.4f * (1 - (kFullPower - float(yPower)) / kFullPower) * std::cos(r);
    vx = std::clamp(vx, -kMaxStep, kMaxStep);
    vy = std::clamp(vy, -kMaxStep, kMaxStep);
    // Applied after the clamp, so the slowing is felt at full push too: a weightFactor of 0.25
    // turns 8 px into 6.
    vx *= 1 - weightFactor;
    vy *= 1 - weightFactor;
    skeleton->setFlippedX(facing != 1.0f);

    eng::Vec2 at = skeleton->position();
    // A companion takes the step as it is: the camera, props, edges and ground band below concern
    // the player alone.
    if (isCompanion) {
        skeleton->setPosition(at + eng::Vec2{vx, vy});
        return;
    }
    if (vx != 0 || vy != 0) setRoleState(kRun, true);

    CGameLayer* game = CGameLayer::current();
    BgLayer* stage = level();
    if (game && stage) {
        eng::Node* w = game->worldNode();
        eng::Node* f = game->foregroundNode();
        float screenX = at.x + w->positionX();
        // The world scrolls only when he is past the hold line for the way he is walking; before
        // that he crosses the screen himself.
        if ((screenX >= kFollowRight && vx > 0) || (screenX < kFollowLeft && vx < 0)) {
            f->setPositionX(f->positionX() - kParallax * vx);
            w->setPositionX(w->positionX() - vx);
            float wx = w->positionX();
            // The scroll is made first and taken back if it passed an end of the level. With a
            // currentSceneX of 1708 the world may not go to -854 or beyond.
            if ((wx >= float(game->leftScrollLimit) && vx < 0) || wx <= 854.0f - float(stage->currentSceneX())) {
                f->setPositionX(f->positionX() + kParallax * vx);
                w->setPositionX(w->positionX() + vx);
            }
            stage->setBgMove();
        }
    }
    at += {vx, vy};

    if (game) {
        for (std::size_t i = 0; i < game->props.size(); ++i) {
            PropNode* p = game->props[i].get();
            if (!p) continue;
            float sign = 0;
            // Each axis is probed about 8 px ahead and taken back by itself, so a prop blocking
            // the way across still lets him slide along y.
            if (probeSign(vx, sign) && p->getHitRect({at.x + 8 * sign, at.y})) at.x -= vx;
            if (probeSign(vy, sign) && p->getHitRect({at.x, at.y + 8 * sign})) at.y -= vy;
        }
    }
    float worldX = game ? game->worldNode()->positionX() : 0;
    float screenX = at.x + worldX;
    // Only a step outward is taken back: a soldier left on the edge (a blow can throw him there)
    // must still be able to walk back in.
    if ((screenX <= kLeftEdge && vx < 0) || (screenX >= kRightEdge && vx > 0)) at.x -= vx;
    if ((at.y <= kBandFront && vy < 0) || (at.y >= float(Map_UP) && vy > 0)) at.y -= vy;
    skeleton->setPosition(at);
}

void RoleNode::SetMovePenUp() {
    // Cleared before the closeTouch test, so a locked or dying soldier loses his movement as well.
    running = false;
    vx = 0;
    if (closeTouch()) return;
    if (gunType == 2 && shooting) {
        // Passing through idle stops the legs on the body track, and kShoot then puts the state
        // back while the burst goes on.
        setRoleState(kIdle, true);
        setRoleState(kShoot, true);
    } else {
        setRoleState(kIdle, true);
    }
}

void RoleNode::setRoleCoent() {
    CGameLayer* game = CGameLayer::current();
    BgLayer* stage = level();
    if (isCompanion || !game || !stage || !skeleton) return;
    eng::Node* w = game->worldNode();
    float screenX = skeleton->positionX() + w->positionX();
    // d is how far the world has to shift to bring him to his hold line. Facing right at screen x
    // 500 it is int(341.6 - 500) = -158; facing left at 300 it is 212.
    int d = int(kFollowRight - screenX);
    if (facing < 1) d = int(kFollowLeft - screenX);
    float wx = w->positionX();
    // No glide starts if the whole shift would carry the view past an end of the level.
    if ((wx + float(d) >= float(game->leftScrollLimit) && d >= 1) ||
        (wx + float(d) <= 854.0f - float(stage->currentSceneX()) && d < 0))
        return;
    // Glides only to open the view ahead of him, 4 px a frame until the gap is 4 px or less. A
    // turn moves the hold line by about 170 px, and this spreads the change over many frames.
    if (float(d) * -facing > 4) {
        w->setPositionX(wx - kCameraGlide * facing);
        eng::Node* f = game->foregroundNode();
        f->setPositionX(f->positionX() - kCameraGlide * kParallax * facing);
        stage->setBgMove();
    }
}

// --- Every frame -----------------------------------------------------------------------------

void RoleNode::update(float) {
    if (!skeleton) return;
    invulFrames = std::max(invulFrames - 1, 0);
    CGameLayer* game = CGameLayer::current();
    float worldX = game ? game->worldNode()->positionX() : 0;

    // While he is thrown or lying, SetMove's checks do not run, so edges, ground band and props
    // are enforced here. The edges are screen positions; taking worldX off makes them world
    // positions.
    if (locked) {
        eng::Vec2 at = skeleton->position();
        float screenX = at.x + worldX;
        if (screenX <= kLeftEdge + kEdgeSnap) at.x = kLeftEdge - worldX;
        else if (screenX >= kRightEdge - kEdgeSnap) at.x = kRightEdge - worldX;
        if (at.y <= kBandFront) at.y = kBandFront;
        if (game) {
            for (std::size_t i = 0; i < game->props.size(); ++i) {
                PropNode* p = game->props[i].get();
                if (!p || !p->skeleton) continue;
                // A prop stands where its skeleton stands; the prop node itself stays at the origin.
                float propScreenX = p->skeleton->positionX() + worldX;
                // Props up to half a view beyond either side count, as 854 + 427 = 1281. Each one
                // touched pushes him 3 px a frame against his facing, the way a blow throws him.
                if (propScreenX > -427 && propScreenX < 1281 && p->getHitRect(at)) at.x -= 3 * facing;
            }
        }
        skeleton->setPosition(at);
    }

    if (isCompanion) {
        if (game && game->role(CONST_ROLE)) setAI(game->role(CONST_ROLE)->skeletonPosition());
    } else {
        setRoleCoent();
        BgLayer* stage = level();
        m_Scene* screen = stage ? stage->currentScene() : nullptr;
        // A screen counts as reached half a view early: one starting at x 1708 is reached at 1281.
        if (screen && skeleton->positionX() + 427 >= screen->x) {
            if (!screen->arrived) {
                // Set before the talk and nextWalk, so both happen once for each screen.
                screen->arrived = true;
                if (stage->pendingTalkId != 0) {
                    TalkLayer::openInBattle(stage->pendingTalkId, stage->pendingTalkX);
                    stage->pendingTalkId = 0;
                    stage->pendingTalkX = 0;
                }
                stage->nextWalk(false);
            }
            // The screen he came to, even when its empty quota already moved the level on: the
            // next screen starts spawning only when he comes to it in turn.
            if (!screen->reached) screen->reached = true;
        }
        runLevelEvents();
    }

    if (parent()) parent()->reorderChild(this, depthZ(skeleton->positionY()));

    if (shooting) {
        // Fires on the frame the count is zero. At a time scale of 1 the count has to pass 6,
        // making one shot every 7 frames; at 2 it has to pass 3, making one every 4.
        if (shotFrames == 0 && gunType == 2) setFire();
        shotFrames += 1;
        if (gunType == 2 && float(shotFrames) > 6.0f / eng::Director::get().timeScale()) shotFrames = 0;
    }
}

void RoleNode::runLevelEvents() {
    BgLayer* stage = level();
    CGameLayer* game = CGameLayer::current();
    if (!stage) return;
    std::vector<m_Event>& events = stage->events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const m_Event& probe = events[i];
        if (!isPointHitRect(eng::Rect(probe.x, probe.y, probe.width, probe.height))) continue;
        // Fired once, and gone at once; the event that slides into this slot waits a frame.
        m_Event e = std::move(events[i]);
        events.erase(events.begin() + long(i));
        if (e.type == "cx") {
            if (game) game->moveCamear({float(e.cx) - 427, 0});
        } else if (e.type == "next") {
            stage->nextWalk(true);
        } else if (e.type == "evesh") {
            stage->getMashEvent(e.evesh);
        } else if (e.type == "sk") {
            showSpeechBubble(e.sk);
        } else if (e.type == "talk") {
            TalkLayer::openInBattle(e.talk, 0);
        }
    }
}

void RoleNode::showSpeechBubble(const std::string& line) {
    eng::Node* bubble = Set_spTalk(line);
    if (!bubble || !skeleton) return;
    using namespace eng;
    bubble->setScale(0);
    // As a child of the skeleton, placed at its height, the bubble follows him. It removes itself
    // after 0.15 + 0.05 + 3 + 0.1 = 3.3 seconds.
    bubble->setPosition(0, skeleton->boundingBox().size.height);
    skeleton->addChild(bubble);
    bubble->runAction(Sequence::create(ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.05f, 1.0f), DelayTime::create(3.0f),
                                       ScaleTo::create(0.1f, 0.0f), RemoveSelf::create()));
}

// --- Companion -------------------------------------------------------------------------------

void RoleNode::setAI(eng::Vec2 target) {
    if (locked || hp < 1 || !skeleton) return;
    aiTimer -= 1;
    // This call does more than look: it can put him into kDrift and restart aiTimer, so the state
    // tested on the next line may be new.
    int e = getEnemyOn();
    if (e < 2 || state == kRun || state == kDrift) {
        SetAttackUp();
    } else {
        // Of the results, 3 means an enemy on the left and 2 means enemies on the right alone.
        setFlipAtX(getEnemyOn() == 3 ? -1 : 1);
        if (!shooting) SetAttack();
    }
    eng::Vec2 at = skeleton->position();
    switch (state) {
    case kRun:
        if (!shooting) {
            // Each test looks at where the last step left him.
            if (skeleton->positionX() > target.x) SetMove(-90, 30, 0);
            if (skeleton->positionX() < target.x) SetMove(90, 30, 0);
            if (skeleton->positionY() > target.y) SetMove(180, 0, 20);
            if (skeleton->positionY() < target.y) SetMove(0, 0, 20);
        }
        // He stops within 91 px across and 21 along y of the player, but sets off again only
        // beyond 211 or 51. The gap between the two ranges keeps him from switching between
        // running and idling at every small move.
        if (getHitRect(target, {180, 40})) setRoleState(kIdle, true);
        break;
    case kIdle:
    case kShoot:
        if (!getHitRect(target, {420, 100})) {
            // Starts the shot count afresh, so the next burst begins with a shot.
            shotFrames = 0;
            setRoleState(kRun, true);
        }
        break;
    case kDrift:
        skeleton->setPositionY(at.y - 2);
        // Drifting ends at the front of the band, with no enemy in range, or when the time runs
        // out. getEnemyOn is asked before aiTimer is read and sets it back to 30 while every enemy
        // in range is level with him or lower, so he keeps sinking until one stands above him.
        if (!(skeleton->positionY() > kBandFront && getEnemyOn() > 0 && aiTimer > 0)) setRoleState(kIdle, true);
        break;
    default:
        break;
    }
}

// Returns 0 with no living enemy in range, 2 when all of them are to the right or level in x, and
// 3 as soon as one is on the left.
int RoleNode::getEnemyOn() {
    CGameLayer* game = CGameLayer::current();
    if (!game || !skeleton) return 0;
    int result = 0;
    bool anyAbove = false, anyCounted = false;
    eng::Vec2 at = skeleton->position();
    for (std::size_t i = 0; i < game->enemies.size(); ++i) {
        Enemy* e = game->enemies[i].get();
        if (!e || !e->skeleton || e->hp <= 0) continue;
        eng::Vec2 p = e->skeleton->position();
        // The range reaches 301 px across and 91 along y from his position.
        if (!getHitRect(p, {600, 180})) continue;
        anyCounted = true;
        if (p.y > at.y) anyAbove = true;
        // Once 3 it stays 3, so an enemy on the left wins whatever the order of the list.
        if (result != 3) result = p.x < at.x ? 3 : 2;
    }
    // With every enemy in range at his height or below, he is sent drifting down the band towards
    // their line.
    if (anyCounted && !anyAbove) {
        aiTimer = 30;
        shotFrames = 0;
        setRoleState(kDrift, true);
    }
    return result;
}

} // namespace game
