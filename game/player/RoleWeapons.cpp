// The armed half of the soldier: six weapon slots, taking a gun in hand, the shot cycle of the
// four gun types, reloading and running dry, and the grenade throw.
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/player/Bullet.h"
#include "game/player/BuyLeiLayer.h"
#include "game/player/GameUILayer.h"
#include "game/player/RoleNode.h"
#include "game/world/EffectNode.h"
#include "game/content/ContentNames.h"

#include <algorithm>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

constexpr float kSingleShotCooldown = 0.1f;  // seconds between pulls of a non-automatic gun
constexpr float kGrenadeBusySeconds = 1.0f;
constexpr float kShotgunPellets[5] = {-3, 0, 3, 1.5f, -1.5f};  // start heights of the spread
constexpr int kShellZ = 10000;        // spent shells fly in front of everything standing
constexpr int kMuzzleLightZ = 10000;
constexpr int kGrenadeZ = 4800;


const GunData* gunRecord(int gun) { return gun >= 0 && gun < kGunCount ? &x_Gun[gun] : nullptr; }
GunState* gunState(int gun) { return gun >= 0 && gun < kGunCount ? &s_gunList[gun] : nullptr; }
} // namespace

void RoleNode::armSoldier() {
    if (const GunState* sidearm = gunState(0)) addZD(0, sidearm->clip);
    for (int gun = 1; gun < kGunCount; ++gun) s_gunList[gun].reserve = 0;
    slotGun[0] = 0;
    setZD(0);

    auto equip = [this](int slot, int gun) {
        if (gun >= kGunCount) {
            // A corrupt save: there is no such gun to carry.
            eng::logErrorOnce("pack-gun:" + std::to_string(gun),
                              "the saved pack gun " + std::to_string(gun) + " is not one of the " +
                                  std::to_string(kGunCount) + " guns; it is left out of the battle");
            return;
        }
        if (gun <= 0 || slotGun[slot] >= 0) return;
        slotGun[slot] = gun;
        addZD(gun, s_gunList[gun].clip * s_gunList[gun].clipup);
        setZD(slot);
    };
    if (s_RolePackList[0] > 0 || s_RolePackList[1] < 1) {
        for (int i = 1; i <= 2; ++i)
            if (s_RolePackList[i - 1] > 0) equip(i, s_RolePackList[i - 1]);
    } else {
        equip(1, s_RolePackList[1]);
    }
}

void RoleNode::setGunID(int slot) {
    if (slot < 0 || slot >= kWeaponSlots || slotGun[slot] < 0) return;
    if (closeTouch() || shooting || state == kShoot || shotFrames >= 1) return;
    const GunData* gun = gunRecord(slotGun[slot]);
    if (!gun) return;
    curSlot = slot;
    gunType = gun->guntype;
    weightFactor = float(gun->weig) / 100.0f;
    if (skeleton) skeleton->setSkin(gun->skin);
    attack = float(gun->attack);
    range = gun->range;
    wid = gun->wid;
    setRoleState(kIdle, false);
    // A reload in progress is abandoned without filling the magazine; its animation goes with
    // it, so its end fills no magazine, least of all the new gun's.
    if (reloading && skeleton) skeleton->clearTrack(kReloadTrack);
    reloading = false;
    if (!isCompanion)
        if (GameUILayer* hud = Singleton<Global>::instance()->gameUILayer) hud->showGunIcon(slotGun[slot] + 1);
}

void RoleNode::SetAttack() {
    if (reloading || state == kDead || hp <= 0 || grenadeBusy) return;
    if (state == kKnockedDown) {
        // Hammering fire while down or held: the third press kicks free.
        if (++kickPresses >= 3) {
            kickPresses = 0;
            setRoleState(kKick, true);
        }
        return;
    }
    if (locked || shooting || state == kShoot || shotFrames >= 1) return;
    if (clipInHand() < 1) {
        SetReload();
    } else {
        setRoleState(kShoot, true);
        shooting = true;
    }
}

void RoleNode::SetAttackUp() { shooting = false; }

// The throw took the arms from the shot loop; a trigger still held takes them back once the
// throw is over, so a single-shot gun fires on as an automatic one does.
void RoleNode::resumeFireIfHeld() {
    if (!fireHeld || grenadeBusy || state == kGrenade) return;
    shooting = false;
    SetAttack();
}

void RoleNode::setZD(int slot) {
    if (slot < 0 || slot >= kWeaponSlots || slotGun[slot] < 0) return;
    GunState* gun = gunState(slotGun[slot]);
    if (!gun || clipAmmo[slot] >= gun->clip) return;
    if (slotGun[slot] == 0) {
        clipAmmo[slot] = gun->clip;  // the sidearm never runs out
        return;
    }
    // A magazine that ran dry while firing is marked -1, but holds nothing: the reload takes
    // from the reserve only the rounds that go into it.
    int held = std::max(clipAmmo[slot], 0);
    int need = gun->clip - held;
    if (gun->reserve <= 0) return;
    if (gun->reserve >= need) {
        clipAmmo[slot] = gun->clip;
        gun->reserve -= need;
    } else {
        clipAmmo[slot] = held + gun->reserve;
        gun->reserve = 0;
    }
}

void RoleNode::stopFiring() {
    shotFrames = 0;
    if (skeleton) skeleton->clearTrack(kArmsTrack);
    setRoleState(running ? kRun : kIdle, true);
}

void RoleNode::list_AttactAct() {
    if (clipInHand() <= 0) SetReload();
    if (gunType == 2) {
        if (!shooting) stopFiring();
        return;
    }
    if (shooting) {
        if (clipInHand() >= 0) {
            setRoleState(kShoot, true);
            shotFrames = 0;
        }
        return;
    }
    stopFiring();
}

void RoleNode::setFire() {
    if (clipInHand() <= 0) {
        clipAmmo[curSlot] = -1;
        SetReload();
        return;
    }
    if (gunType != 2) {
        if (fireCooldown) return;
        fireCooldown = true;
        // One cooldown action, run again at every shot (it has finished by then).
        if (!cooldownAction)
            cooldownAction = eng::Sequence::create(eng::DelayTime::create(kSingleShotCooldown),
                                                   eng::CallFunc::create([this] { fireCooldown = false; }));
        runAction(cooldownAction.get());
    }
    clipAmmo[curSlot] -= 1;
    if (gunType == 1) {
        for (float offset : kShotgunPellets) m_InstalBullet(offset);
    } else {
        m_InstalBullet(eng::randRange(-10, 10) / 10.0f);
    }
}

void RoleNode::m_InstalBullet(float offset) {
    if (!skeleton) return;
    eng::Vec2 tip = skeleton->bonePosition(names::kBoneGunTip);
    eng::Vec2 at = skeleton->position();
    float y0 = at.y + tip.y + offset;
    CGameLayer* game = CGameLayer::current();
    if (int(offset) == 0) {
        if (const GunData* gun = gunRecord(gunInHand())) gSoundCreat(gun->firesod.c_str());
        eng::Vec2 eject = skeleton->bonePosition(names::kBoneEject);
        int shellGround = int(at.y + randRange(-20, 20));
        EffectNode* shell = EffectNode::creatEffectSprite(EffectNode::kShell, text(names::kFrameShell, gunType),
                                                          at + eject, facing, shellGround);
        if (shell && game) game->worldNode()->addChild(shell, kShellZ);
        if (gunType == 0 || gunType == 2) {
            int look = int(randRange(1, 3));
            if (EffectNode* fire = EffectNode::creatEffectSprite(EffectNode::kMuzzleFire, text(names::kFrameMuzzleFire, look),
                                                                 tip, facing, 0))
                skeleton->addChild(fire, 1);
        }
        int flashes = gunType == 3 ? 2 : gunType == 1 ? 3 : 1;
        for (int i = 0; i < flashes; ++i) {
            EffectNode* light = EffectNode::creatEffectSprite(EffectNode::kMuzzleLight, names::kFrameLight,
                                                              {at.x + tip.x, y0 - 40}, 1.0f, 0);
            if (!light) continue;
            light->setScale(1.5f);
            addChild(light, kMuzzleLightZ);
        }
    }
    Bullet* bullet = Bullet::createBullData(facing, offset, gunType, attack, range, wid);
    if (!bullet || !game) return;
    bullet->setPosition(at.x, y0);
    bullet->origin = at;
    game->worldNode()->addChild(bullet, int((480 - at.y) * 10 + 999));
    game->bullets.push_back(bullet);
    if (!isCompanion) ++shotsFired;
}

void RoleNode::SetReload() {
    const GunState* gun = gunState(gunInHand());
    if (!gun) return;
    if (gun->reserve < 1 && clipInHand() < 1) {
        // Exhausted: the next slot with rounds left, else the sidearm.
        SetAttackUp();
        for (int i = 1; i < kWeaponSlots; ++i) {
            if (i == curSlot || slotGun[i] < 0) continue;
            if (const GunState* other = gunState(slotGun[i]); other && other->reserve >= 1) {
                setGunID(i);
                return;
            }
        }
        setGunID(0);
        return;
    }
    if (reloading || closeTouch() || clipInHand() >= gun->clip) return;
    shooting = false;
    if (skeleton) skeleton->clearTrack(kArmsTrack);
    setRoleState(running ? kRun : kIdle, true);
    setRoleState(kReload, true);
    gSoundCreat(text(names::kSoundReload, gunType));
    if (gunType != 1 && skeleton) {
        eng::Vec2 at = skeleton->position();
        eng::Vec2 from = at + skeleton->bonePosition(names::kBoneMagazine);
        int magGround = int(at.y + randRange(-20, 20));
        EffectNode* magazine = EffectNode::creatEffectSprite(EffectNode::kMagazine, text(names::kFrameMagazine, gunInHand()),
                                                             from, facing, magGround);
        CGameLayer* game = CGameLayer::current();
        if (magazine && game) game->worldNode()->addChild(magazine);
    }
    reloading = true;
}

// The grenade leaves the hand; the effect takes it from the stock, flies, bounces and goes off.
void RoleNode::throwGrenade() {
    CGameLayer* game = CGameLayer::current();
    if (!skeleton || !game) return;
    eng::Vec2 at = skeleton->position();
    eng::Vec2 from = at + skeleton->bonePosition(names::kBoneEject);
    int grenadeGround = int(at.y + randRange(-20, 20));
    if (EffectNode* grenade =
            EffectNode::creatEffectSprite(EffectNode::kGrenade, names::kFrameGrenade, from, -facing, grenadeGround))
        game->worldNode()->addChild(grenade, kGrenadeZ);
}

void RoleNode::setLei() {
    if (reloading || closeTouch() || grenadeBusy) return;
    if (s_LeiNum < 1) {
        // Out of grenades: the offer of five more.
        if (InScene* battle = Singleton<Global>::instance()->inScene)
            if (BuyLeiLayer* offer = BuyLeiLayer::create()) battle->addChild(offer);
    }
    if (s_LeiNum > 0) {
        grenadeBusy = true;
        setRoleState(kGrenade, true);
        runAction(eng::Sequence::create(eng::DelayTime::create(kGrenadeBusySeconds), eng::CallFunc::create([this] {
                                            shotFrames = 0;
                                            grenadeBusy = false;
                                            resumeFireIfHeld();
                                        })));
    }
}

} // namespace game
