#include "frontends/autoplay/AutoPlayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/TouchableWidgets.h"
#include "engine/ui/Widget.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/enemy/Enemy.h"
#include "game/menu/CLevelLayer.h"
#include "game/player/GameUILayer.h"
#include "game/player/JoystickLayer.h"
#include "game/player/RoleNode.h"
#include "game/world/DJNode.h"
#include "game/world/PropNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace names = game::names;

namespace {

// Touch ids of the bot's thumbs: apart from the mouse, taps and the keyboard's virtual fingers.
constexpr int kStickTouch = 1100;
constexpr int kFireTouch = 1101;
constexpr int kTapTouch = 1102;

constexpr int kFinishFlag = 6;   // the prop kind a player reads as the safe zone
constexpr int kKnockedDown = 7;  // the soldier lies under a blow or a grabber
constexpr int kMashFrames = 8;   // a press and a release of the trigger while down

constexpr float kScreenWidth = 854;
constexpr float kThumbReach = 70;        // px off the stick's centre: full speed
constexpr int kTapGap = 20;              // frames between two taps, as a person presses
constexpr float kLaneTolerance = 10;     // px of depth within which a shot meets its target
constexpr float kTooClose = 170;         // px: back off while firing
constexpr float kFarEnough = 420;        // px: walk in closer to shoot
constexpr float kGrenadeReach = 380;     // px in front: where a thrown grenade lands about
constexpr int kGrenadeCrowd = 3;         // enemies there worth a grenade
constexpr int kStuckFrames = 120;        // walking without getting anywhere
constexpr float kHungerMeal = 30;        // percent: eat below it
constexpr int kStallFrames = 480;        // firing this long without a kill: close in
constexpr int kGunSwitchGap = 180;       // frames between two visits to the gun pack
constexpr int kBlindFireFrames = 120;    // firing toward an unseen attacker after a hit
constexpr std::uint64_t kBlindSideFrames = 240;  // then the other way
constexpr int kHurtPercent = 30;         // health below it: call for the supply pack
constexpr int kSupplyGap = 1800;         // frames between two calls for it
constexpr int kRepressFrames = 45;       // trigger held this long with no shot: press it again
constexpr float kHoldScreenX = 480;      // screen x past which the view is not following him
constexpr int kQuietFrames = 240;        // no enemy seen this long: the way on is open
constexpr int kLookBackFrames = 900;     // ...and this long, with the view still held: one was left behind
constexpr std::uint64_t kLookBackWalk = 240;  // frames of walking back to look, then on again

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

} // namespace

AutoPlayer::AutoPlayer(int battles) : battlesWanted_(battles) {}

void AutoPlayer::step(eng::Director& d, std::uint64_t frame) {
    if (finished_) return;
    eng::Scene* scene = d.runningScene();
    if (!scene) return;
    std::string sceneName = scene->className();

    if (sceneName == "InScene") {
        playBattle(d, frame);
        return;
    }
    if (inBattle_) {
        // Left the battle (through the pause screen) without an outcome.
        endBattle("left", frame);
        if (finished_) return;
    }
    battleOver_ = false;
    releaseAll(d);
    if (battlesWanted_ > 0) playHub(d, frame);
}

// --- Battle ----------------------------------------------------------------------------------------

void AutoPlayer::beginBattle() {
    inBattle_ = true;
    level_ = game::Game_LEVEL;
    coinsAtStart_ = game::GameMoney.value;
    shotsAtStart_ = game::RoleNode::shotsFired;
    hpLost_ = 0;
    lastHp_ = -1;
    lastHurtHp_ = 0;
    lastHurtFrame_ = 0;
    supplies_ = 0;
    nextSupply_ = 0;
    progressAt_ = {};
    dodge_ = 0;
    unreachable_.clear();
}

void AutoPlayer::endBattle(const std::string& outcome, std::uint64_t frame) {
    inBattle_ = false;
    if (level_ > game::CLevelLayer::kBranchLevelBase) {
        ++branchTries_[level_];
        if (outcome == "won") branchesWon_.insert(level_);
    }
    log_.push_back({{"level", level_},
                    {"outcome", outcome},
                    {"frames", frame - battleStart_},
                    {"coinsWon", game::GameMoney.value - coinsAtStart_},
                    {"shots", game::RoleNode::shotsFired - shotsAtStart_},
                    {"healthLost", hpLost_},
                    {"supplies", supplies_}});
    if (battlesWanted_ == 0 || int(log_.size()) >= battlesWanted_) finished_ = true;
    hubStep_ = 0;
    hubFrames_ = 0;
    advertWatched_ = false;
    shopDrags_ = 0;
}

void AutoPlayer::playBattle(eng::Director& d, std::uint64_t frame) {
    game::CGameLayer* world = game::CGameLayer::current();
    if (!world) return;
    if (battleOver_) {
        // A campaign taps its way back to the hub through the end screen.
        for (const std::string& popup : popupsFrontFirst(d))
            if (answerPopup(d, popup, frame)) return;
        return;
    }
    if (!inBattle_) {
        beginBattle();
        battleStart_ = frame;
        progressFrame_ = frame;
    }
    if (!world->outcome.empty()) {
        releaseAll(d);
        endBattle(world->outcome, frame);
        battleOver_ = true;
        return;
    }

    // A popup over the battle takes the thumbs off the field.
    std::vector<std::string> popups = popupsFrontFirst(d);
    if (!popups.empty()) {
        releaseAll(d);
        for (const std::string& popup : popups)
            if (answerPopup(d, popup, frame)) break;
        return;
    }
    // The level's loading screen asks for a tap to start; a conversation, for a tap a line.
    if (tap(d, names::kWidgetLoadingStart, "LoadingLayer") || tap(d, names::kWidgetTalkBox)) {
        releaseAll(d);
        return;
    }

    Sight s;
    if (!look(s)) return;
    if (lastHp_ >= 0 && s.hp < lastHp_) hpLost_ += lastHp_ - s.hp;
    lastHp_ = s.hp;
    if (s.hp <= 0) {
        releaseAll(d);
        return;
    }

    // Down or held: every press of the trigger counts toward the kick that breaks free.
    if (s.downed) {
        steer(d, {0, 0});
        holdFire(d, frame % kMashFrames < kMashFrames / 2);
        return;
    }
    // Badly hurt: the supply pack's advertisement heals him in full, now and then.
    if (s.hp * 100 < s.hpMax * kHurtPercent && frame >= nextSupply_ && !s.busy && tap(d, names::kWidgetSupplyPack)) {
        nextSupply_ = frame + kSupplyGap;
        ++supplies_;
        return;
    }
    // Hungry: the backpack.
    float hunger = 100.0f * float(game::s_HargHp) / float(std::max(1, game::s_RoleHugMax));
    if (hunger < kHungerMeal && frame >= nextMeal_ && tap(d, names::kWidgetBackpack)) {
        nextMeal_ = frame + 600;
        return;
    }
    // The strongest gun carried that still has rounds, taken from the gun pack.
    wantSlot_ = bestSlot();
    if (wantSlot_ >= 0 && wantSlot_ != s.slot && frame >= nextGunSwitch_ && !s.busy && !s.shooting &&
        tap(d, names::kWidgetGunPack)) {
        nextGunSwitch_ = frame + kGunSwitchGap;
        return;
    }

    // The nearest enemy on screen is the target; more of them in front are worth a grenade.
    const eng::Vec2* target = nullptr;
    float best = 1e9f;
    for (const eng::Vec2& e : s.enemies) {
        float dist = std::fabs(e.x - s.soldier.x) + 2 * std::fabs(e.y - s.soldier.y);
        if (dist < best) {
            best = dist;
            target = &e;
        }
    }

    if (target) lastEnemySeen_ = frame;
    // A kill shows as one fewer standing; a long fight without one means the shots are not getting
    // through (cover, another lane): go in closer.
    if (int(s.enemies.size()) < lastEnemyCount_ || !target) lastKillFrame_ = frame;
    lastEnemyCount_ = int(s.enemies.size());
    bool stalled = target && frame > lastKillFrame_ + kStallFrames;
    if (target) {
        float dx = target->x - s.soldier.x, dy = target->y - s.soldier.y;
        float want = sign(dx);
        int crowd = 0;
        for (const eng::Vec2& e : s.enemies) {
            float ex = (e.x - s.soldier.x) * want;
            if (ex > 60 && ex < kGrenadeReach + 150 && std::fabs(e.y - s.soldier.y) < 100) ++crowd;
        }
        if (s.facing != want) {
            // Turning takes a step toward him with the trigger let go.
            holdFire(d, false);
            steer(d, {want, 0});
            return;
        }
        if (crowd >= kGrenadeCrowd && s.grenades > 0 && frame >= nextGrenade_ && !s.busy &&
            tap(d, names::kWidgetGrenade)) {
            nextGrenade_ = frame + 90;
            return;
        }
        holdFire(d, true);
        // A blow or a reload can leave the trigger held with no shot coming: press again.
        if (game::RoleNode::shotsFired != lastShots_) {
            lastShots_ = game::RoleNode::shotsFired;
            lastShotFrame_ = frame;
        } else if (frame > lastShotFrame_ + kRepressFrames && !s.busy) {
            holdFire(d, false);
            lastShotFrame_ = frame;
        }
        eng::Vec2 move;
        if (std::fabs(dy) > kLaneTolerance) move.y = sign(dy);
        float ax = std::fabs(dx);
        if (stalled) {
            move.x = ax > 60 ? want : 0.0f;
            if (frame > lastKillFrame_ + 2 * kStallFrames) lastKillFrame_ = frame;  // try the range again
        } else if (ax < kTooClose) {
            move.x = -want;  // the trigger held keeps him facing it
        } else if (ax > kFarEnough) {
            move.x = want;
        }
        steer(d, move);
        progressFrame_ = frame;
        progressAt_ = s.soldier;
        return;
    }

    // Hurt by something out of sight (a thrower or a spitter past the screen's edge): fire toward
    // one edge, then the other, walking out to it.
    if (s.hp < lastHurtHp_) {
        if (frame > lastHurtFrame_ + kBlindFireFrames) blindStart_ = frame;
        lastHurtFrame_ = frame;
    }
    lastHurtHp_ = s.hp;
    if (frame < lastHurtFrame_ + kBlindFireFrames) {
        float screenX = s.soldier.x + s.worldX;
        float nearer = screenX > kScreenWidth / 2 ? 1.0f : -1.0f;
        float edge = ((frame - blindStart_) / kBlindSideFrames) % 2 == 0 ? nearer : -nearer;
        if (s.facing != edge) {
            holdFire(d, false);
            steer(d, {edge, 0});
            return;
        }
        holdFire(d, true);
        steer(d, {edge, 0});
        return;
    }

    // Nothing to shoot at: pick up what lies near (unless it could not be reached), else walk on.
    const eng::Vec2* drop = nullptr;
    for (const eng::Vec2& p : s.drops) {
        bool givenUp = std::any_of(unreachable_.begin(), unreachable_.end(),
                                   [&](eng::Vec2 u) { return std::fabs(u.x - p.x) < 4 && std::fabs(u.y - p.y) < 4; });
        if (!givenUp && std::fabs(p.x - s.soldier.x) < 300 &&
            (!drop || std::fabs(p.x - s.soldier.x) < std::fabs(drop->x - s.soldier.x)))
            drop = &p;
    }

    // Long quiet with the view still held: the screen waits for someone left behind off the left
    // edge (a straggler, a grabber still clutching the fallen companion). Walk back to look.
    if (!drop && !s.flag && s.soldier.x + s.worldX > kHoldScreenX && frame > lastEnemySeen_ + kLookBackFrames) {
        std::uint64_t quiet = frame - lastEnemySeen_ - kLookBackFrames;
        holdFire(d, false);
        steer(d, {(quiet / kLookBackWalk) % 2 == 0 ? -1.0f : 1.0f, 0});
        return;
    }

    // Past the middle of the screen the view is held (the screen's fight is not done): wait there
    // rather than walk into what comes from the right.
    bool holding = !drop && s.soldier.x + s.worldX > kHoldScreenX && frame < lastEnemySeen_ + kQuietFrames && !s.flag;
    eng::Vec2 moved = s.soldier - progressAt_;
    if (std::fabs(moved.x) > 8 || std::fabs(moved.y) > 8 || holding) {
        progressAt_ = s.soldier;
        progressFrame_ = frame;
    }
    if (frame > progressFrame_ + kStuckFrames && dodge_ == 0) {
        // Something in the way: shoot it down if it is a prop, and step along the band round it.
        // A drop that kept him there is left where it lies.
        if (drop) unreachable_.push_back(*drop);
        dodge_ = 60;
        dodgeDir_ = s.soldier.y > 100 ? -1.0f : 1.0f;
        progressFrame_ = frame;
    }
    if (dodge_ > 0) {
        --dodge_;
        bool propAhead = false;
        for (const eng::Rect& r : s.props)
            if (r.origin.x > s.soldier.x - 20 && r.origin.x < s.soldier.x + 400) propAhead = true;
        holdFire(d, propAhead && s.facing > 0);
        steer(d, {propAhead ? 0.0f : 1.0f, dodgeDir_});
        return;
    }
    holdFire(d, false);
    if (drop) {
        eng::Vec2 to{*drop - s.soldier};
        eng::Vec2 move{std::fabs(to.x) > 6 ? sign(to.x) : 0.0f, std::fabs(to.y) > 6 ? sign(to.y) : 0.0f};
        steer(d, move);
        return;
    }
    steer(d, holding ? eng::Vec2{0, 0} : eng::Vec2{1, 0});
}

bool AutoPlayer::look(Sight& s) const {
    game::CGameLayer* world = game::CGameLayer::current();
    game::RoleNode* soldier = world ? world->role(game::CONST_ROLE) : nullptr;
    if (!soldier) return false;
    s.soldier = soldier->skeletonPosition();
    s.worldX = world->worldNode()->positionX();
    s.facing = soldier->facing;
    s.hp = soldier->hp;
    s.hpMax = std::max(1, game::s_RoleHpMax);
    s.gun = soldier->gunInHand();
    s.clip = soldier->clipInHand();
    s.reserve = s.gun >= 0 && s.gun < game::kGunCount ? game::s_gunList[s.gun].reserve : 0;
    s.grenades = game::s_LeiNum;
    s.busy = soldier->closeTouch() || soldier->reloading || soldier->grenadeBusy;
    s.shooting = soldier->shooting;
    s.slot = soldier->curSlot;
    s.downed = soldier->state == kKnockedDown;

    auto onScreen = [&](float x) {
        float sx = x + s.worldX;
        return sx > 0 && sx < kScreenWidth;
    };
    for (const auto& e : world->enemies)
        if (e && e->skeleton && e->deathFrames <= 0 && e->isVisible() && onScreen(e->skeleton->positionX()))
            s.enemies.push_back(e->skeleton->position());
    for (const auto& p : world->drops)
        if (p && p->sprite && onScreen(p->sprite->positionX())) s.drops.push_back(p->sprite->position());
    for (const auto& p : world->props)
        if (p && p->skeleton && onScreen(p->skeleton->positionX())) {
            if (p->kind == kFinishFlag) s.flag = true;
            else s.props.push_back(p->skeleton->boundingBox());
        }
    return true;
}

// The carried gun with the best damage rating that has rounds in its magazine or reserve; the
// gun pack shows what each slot holds.
int AutoPlayer::bestSlot() const {
    game::RoleNode* soldier = game::CGameLayer::currentPlayer();
    if (!soldier) return -1;
    int best = -1;
    for (int i = 0; i < game::kWeaponSlots; ++i) {
        int gun = soldier->slotGun[i];
        if (gun < 0 || gun >= game::kGunCount) continue;
        bool rounds = gun == 0 || soldier->clipAmmo[i] > 0 || game::s_gunList[gun].reserve > 0;
        if (rounds && (best < 0 || game::x_Gun[gun].dps > game::x_Gun[soldier->slotGun[best]].dps)) best = i;
    }
    return best;
}

// --- Popups ----------------------------------------------------------------------------------------

bool AutoPlayer::answerPopup(eng::Director& d, const std::string& popup, std::uint64_t frame) {
    if (popup == "TalkLayer" || popup == "HelpLayer") return tap(d, names::kWidgetTalkBox);
    if (popup == "TostLayer") return tap(d, names::kWidgetToastClose);
    if (popup == "ConfirmLayer") return tap(d, names::kWidgetConfirmYes);  // it asked to buy what it chose
    if (popup == "PauseLayer") return tap(d, names::kWidgetPauseContinue);
    if (popup == "DeadLayer") {
        // Diamonds first, then the once-a-battle advertisement, then give up.
        if (game::GameGod.value >= 20 && tap(d, names::kWidgetReviveForDiamonds)) return true;
        if (tap(d, names::kWidgetReviveByVideo)) return true;
        return tap(d, names::kWidgetGiveUp);
    }
    if (popup == "ResultLayer") return tap(d, names::kWidgetResultClose);
    if (popup == "HugOverLayer") return tap(d, names::kWidgetSurvivalOverClose);
    if (popup == "BuyLeiLayer") return tap(d, names::kWidgetBuyGrenadesClose);
    if (popup == "GunPacLayer") {
        char slot[32];
        std::snprintf(slot, sizeof slot, names::kWidgetGunPackSlot, std::max(wantSlot_, 0));
        return tap(d, slot);
    }
    if (popup == "HugDjLayer") {
        // Eat the first food there is, then close.
        for (int i = 0; i < 4; ++i) {
            char food[32];
            std::snprintf(food, sizeof food, names::kWidgetSupplyButton, i);
            if (game::s_HargData[i] > 0 && tap(d, food))
                return true;
        }
        return tap(d, names::kWidgetSuppliesClose);
    }
    if (popup == "LifeLayer") return tap(d, names::kWidgetSuppliesClose);
    if (popup == "TostGunLayer") return tap(d, names::kWidgetGunClose);
    if (popup == "oneFoLBLayer") return tap(d, names::kWidgetSupplyPackWatch) || tap(d, names::kWidgetSupplyPackClose);
    // Anything else: its close button.
    return tap(d, "Button_close") || tap(d, names::kWidgetToastClose);
}

// The popups open, the one a finger would reach first (the front-most) first.
std::vector<std::string> AutoPlayer::popupsFrontFirst(eng::Director& d) const {
    std::vector<std::string> open = game::openPopups(), ordered;
    for (const eng::TouchableWidget& w : onScreen(d))
        if (std::find(open.begin(), open.end(), w.layer) != open.end() &&
            std::find(ordered.begin(), ordered.end(), w.layer) == ordered.end())
            ordered.push_back(w.layer);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (std::find(ordered.begin(), ordered.end(), *it) == ordered.end()) ordered.push_back(*it);
    return ordered;
}

const std::vector<eng::TouchableWidget>& AutoPlayer::onScreen(eng::Director& d) const {
    if (onScreenFrame_ != d.frameCount() || onScreenScene_ != d.runningScene()) {
        onScreen_ = eng::touchableWidgets(d.runningScene());
        onScreenFrame_ = d.frameCount();
        onScreenScene_ = d.runningScene();
    }
    return onScreen_;
}

bool AutoPlayer::findOnScreen(eng::Director& d, const std::string& name, eng::TouchableWidget& found) const {
    for (const eng::TouchableWidget& w : onScreen(d))
        if (w.name == name) {
            found = w;
            return true;
        }
    return false;
}

// --- Thumbs ----------------------------------------------------------------------------------------

void AutoPlayer::steer(eng::Director& d, eng::Vec2 dir) {
    game::GameUILayer* hud = game::Singleton<game::Global>::instance()->gameUILayer;
    game::JoystickLayer* stick = hud ? hud->joystick() : nullptr;
    if (!stick || (dir.x == 0 && dir.y == 0)) {
        if (stickDown_) d.postTouch(eng::TouchPhase::Ended, kStickTouch, stickCentre_);
        stickDown_ = false;
        return;
    }
    if (!stickDown_) {
        stickCentre_ = stick->homeCentre();
        d.postTouch(eng::TouchPhase::Began, kStickTouch, stickCentre_);
        stickDown_ = true;
    }
    eng::Vec2 to = stickCentre_ + dir * (kThumbReach / dir.length());
    // A thumb is never exactly level with the centre (which gives no step).
    if (dir.y == 0) to.y += 1;
    if (dir.x == 0) to.x += 1;
    d.postTouch(eng::TouchPhase::Moved, kStickTouch, to);
}

void AutoPlayer::holdFire(eng::Director& d, bool down) {
    if (down == fireDown_) return;
    if (down) {
        eng::TouchableWidget fire;
        if (!findOnScreen(d, names::kWidgetFire, fire)) return;
        fireAt_ = fire.centre();
        d.postTouch(eng::TouchPhase::Began, kFireTouch, fireAt_);
    } else {
        d.postTouch(eng::TouchPhase::Ended, kFireTouch, fireAt_);
    }
    fireDown_ = down;
}

bool AutoPlayer::tap(eng::Director& d, const std::string& widget, const char* layer) {
    eng::TouchableWidget found;
    if (!findOnScreen(d, widget, found)) return false;
    if (layer && found.layer != layer) return false;  // the same name on another screen
    if (d.frameCount() < nextTap_) return true;  // about to: a person's pace
    d.postTouch(eng::TouchPhase::Began, kTapTouch, found.centre());
    d.postTouch(eng::TouchPhase::Ended, kTapTouch, found.centre());
    nextTap_ = d.frameCount() + kTapGap;
    return true;
}

void AutoPlayer::drag(eng::Director& d, eng::Vec2 from, eng::Vec2 to) {
    constexpr int kSteps = 8;
    d.postTouch(eng::TouchPhase::Began, kTapTouch, from);
    for (int i = 1; i <= kSteps; ++i) d.postTouch(eng::TouchPhase::Moved, kTapTouch, from + (to - from) * (float(i) / kSteps));
    d.postTouch(eng::TouchPhase::Ended, kTapTouch, to);
    nextTap_ = d.frameCount() + kTapGap;
}

void AutoPlayer::releaseAll(eng::Director& d) {
    steer(d, {0, 0});
    holdFire(d, false);
}
