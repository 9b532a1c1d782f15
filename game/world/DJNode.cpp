/*
 * Builds a battlefield drop, animates it, and gives its contents to the player who touches it. The
 * factory rejects types without a picture; after that, update drives the item, sparkling,
 * re-sorting its depth and testing for contact, and contact ends in pickUp, which pays out by type
 * and takes the item out of the battle. The sprite child carries the position, so depth and
 * contact are read from the sprite, not the node.
 */
#include "game/world/DJNode.h"

#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/player/RoleNode.h"
#include "game/world/Depth.h"
#include "game/world/EffectNode.h"

#include <algorithm>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

constexpr float kHopSeconds = 0.3f;
constexpr eng::Color3B kBlinkTint{130, 0, 0};

// The item's picture by type, formatted with its icon; null for a type that has none.
const char* frameOf(int type) {
    switch (type) {
    case DJNode::kAmmo: return names::kFrameDropAmmo;
    case DJNode::kCoins: return names::kFrameDropCoins;
    case DJNode::kHealth: return names::kFrameDropHealth;
    case DJNode::kGun: return names::kFrameDropGun;
    case DJNode::kFood: return names::kFrameDropFood;
    default: return nullptr;
    }
}

// Frames until the next sparkle: `least` to `least + spread`.
int sparkleWait(int least, int spread) { return int(eng::gameRandom().nextUnit() * (spread + 1) + least); }
} // namespace

DJNode::DJNode() : sparkleTimer(sparkleWait(10, 20)) {}

// Returns null when init fails, so callers must check. The amount is stored only after init, which
// therefore cannot use it.
DJNode* DJNode::creatPropSprite(int type, int icon, float amount, eng::Vec2 position) {
    DJNode* item = eng::createAutoreleased<DJNode>(type, icon, position);
    if (item) item->amount = amount;
    return item;
}

bool DJNode::init(int type, int iconIn, eng::Vec2 position) {
    itemType = type;
    icon = iconIn;
    const char* frame = frameOf(type);
    if (!frame) {
        eng::logErrorOnce("drop-type:" + std::to_string(type),
                          "a drop row of item type " + std::to_string(type) + " has no picture; nothing drops");
        return false;
    }
    sprite = eng::Sprite::createWithSpriteFrameName(text(frame, icon));
    if (!sprite) return false;
    sprite->setPosition(position);
    addChild(sprite);
    using namespace eng;
    // The hop moves the sprite, so contact and depth follow it in flight and the item can be
    // picked up before it lands.
    sprite->runAction(BezierBy::create(kHopSeconds, {{50, 80}, {100, 80}, {100, 0}}));
    sprite->runAction(RepeatForever::create(Sequence::create(TintTo::create(0.4f, kBlinkTint.r, kBlinkTint.g, kBlinkTint.b),
                                                             TintTo::create(0.4f, 255, 255, 255), DelayTime::create(0.6f))));
    return true;
}

// The box is in this node's space and the soldier's point in his node's space; the two match only
// while both nodes share an origin.
bool DJNode::isHit(eng::Vec2 point) const { return sprite && sprite->boundingBox().containsPoint(point); }

void DJNode::update(float) {
    if (!sprite) return;
    // Counted in updates, not seconds.
    if (--sparkleTimer <= 0) {
        eng::Size s = sprite->contentSize();
        float x = randRange(s.width / 5, 0.8f * s.width);
        float y = randRange(0.3f * s.height, 0.8f * s.height);
        if (EffectNode* twinkle = EffectNode::creatEffectSprite(EffectNode::kTwinkle, names::kFrameTwinkle, {x, y}, 1.0f, 1))
            sprite->addChild(twinkle);
        sparkleTimer = sparkleWait(40, 40);
    }
    if (parent()) parent()->reorderChild(this, depthZ(sprite->positionY()));
    RoleNode* player = CGameLayer::currentPlayer();
    // Keep this last: pickUp may free the item on return, so no member may be touched afterwards.
    if (player && player->skeleton && isHit(player->skeletonPosition())) pickUp();
}

void DJNode::pickUp() {
    eng::RefPtr<DJNode> self(this);  // leaving the list and the world may free it
    CGameLayer* game = CGameLayer::current();
    RoleNode* player = CGameLayer::currentPlayer();
    if (!game || !player) return;
    // Rounds for a gun, with fractions cut: a clip of 30 and an amount of 1.5 give 45.
    auto magazines = [this](int gun) { return int(float(s_gunList[gun].clip) * amount); };

    switch (itemType) {
    case kAmmo:
        // Skips empty slots (-1) and the sidearm (0), which setZD refills without using a reserve.
        for (int gun : player->slotGun)
            if (gun > 0) addZD(gun, magazines(gun));
        break;
    case kCoins:
        game->coinsCollected = int(float(game->coinsCollected) + amount);
        mountBase(GameMoney, int(amount));
        break;
    case kHealth:
        for (int i = 0; i < 2; ++i) {
            RoleNode* r = game->role(i);
            if (!r || r->hp <= 0) continue;  // the dead are not revived
            // The amount is a percentage of full health: with a maximum of 200, an amount of 25
            // adds 50, so 170 stops at 200.
            r->hp = std::min(int(float(r->hp) + float(s_RoleHpMax) * amount / 100), s_RoleHpMax);
        }
        break;
    case kGun: {
        // Icons count from 1, guns from 0.
        int gun = icon - 1;
        if (!s_gunList.contains(gun)) {
            eng::logErrorOnce("drop-gun:" + std::to_string(icon),
                              "a gun drop with icon " + std::to_string(icon) + " names no gun; it gives nothing");
            break;
        }
        int carried = 0;
        bool held = false;
        for (int slot = 0; slot < kWeaponSlots && !held; ++slot) {
            if (player->slotGun[slot] < 0) continue;
            ++carried;
            if (player->slotGun[slot] == gun) {
                addZD(gun, magazines(gun));
                held = true;
            }
        }
        // A new gun goes into the first slot after the filled ones, loaded but not in hand.
        if (!held && carried >= 1 && carried < kWeaponSlots) {
            player->slotGun[carried] = gun;
            // The slot must be set and the rounds added before setZD, which ignores an empty slot
            // and loads from the reserve.
            addZD(gun, magazines(gun));
            player->setZD(carried);
        }
        break;
    }
    case kFood:
        s_HargData[icon - 1] = countUp(s_HargData[icon - 1], kMostFood);
        break;
    default:
        break;
    }
    // Reached by every type, so an item that gave nothing is still counted and removed.
    ++game->itemsPicked;
    CGameLayer::eraseFrom(game->drops, this);
    removeFromParent(true);
}

} // namespace game
