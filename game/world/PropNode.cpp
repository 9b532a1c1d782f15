#include "game/world/PropNode.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameOpenInit.h"
#include "game/app/Global.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/battle/InScene.h"
#include "game/player/ResultLayer.h"
#include "game/player/RoleNode.h"
#include "game/world/Depth.h"
#include "game/world/EffectNode.h"
#include "game/world/Shake.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

constexpr int kPiecesZ = 10000;        // flying pieces pass in front of everything standing
constexpr int kDrumBlastZ = 9000;
constexpr float kHopSeconds = 0.3f;    // a grenade-strength hit knocks the prop back
constexpr float kHopLength = 80;       // pixels
constexpr float kHopShakeSeconds = 0.2f;
constexpr float kHopShakeStrength = 6;
constexpr float kCarSmokeSeconds = 15;
constexpr int kCarSmokeColumns = 3;    // bones "fire_1" .. "fire_3"
constexpr float kCarBlastHeight = 80;  // the car's first fire bursts this far above its base
constexpr float kResultDelaySeconds = 1.5f;

// Adds `effect` (which may be null: its frame was missing) to the world node at `z`.
EffectNode* toWorld(EffectNode* effect, int z) {
    CGameLayer* game = CGameLayer::current();
    if (effect && game) game->worldNode()->addChild(effect, z);
    return effect;
}
} // namespace

PropNode* PropNode::creatPropSprite(int kind, int hp, eng::Vec2 position, float) {
    PropNode* prop = eng::createAutoreleased<PropNode>(kind, position);
    if (!prop) return nullptr;
    prop->hp = prop->hpMax = float(hp);
    return prop;
}

bool PropNode::init(int kindIn, eng::Vec2 position) {
    if (kindIn < 0 || kindIn >= kKinds) {
        eng::logErrorOnce("prop-kind:" + std::to_string(kindIn),
                          "prop kind " + std::to_string(kindIn) + " is not one of the 7 kinds; nothing stands there");
        return false;
    }
    kind = kindIn;
    stage = 1;
    stays = kind == kCar || kind == kStoneBarrier || kind == kSandbags || kind == kFlag;
    skeleton = eng::SkeletonAnimation::createWithData(skeletonData_prop[kind]);
    if (!skeleton) {
        eng::logErrorOnce("prop-skeleton:" + std::to_string(kind),
                          std::string("the skeleton of prop kind ") + std::to_string(kind) + " (prop/" +
                              names::kPropSkeletonNames[kind] + ") is not loaded; nothing stands there");
        return false;
    }
    skeleton->setPosition(position);
    // Its base stays on the walkable band.
    float h = skeleton->boundingBox().size.height;
    if (position.y + h / 3 > float(Map_UP)) skeleton->setPosition(position.x, float(Map_UP) - h / 3);
    addChild(skeleton);
    setAction(kIdle);
    skeleton->setCompleteListener([this](int track) { onAnimationComplete(track); });
    return true;
}

eng::Vec2 PropNode::propPosition() const { return skeleton ? skeleton->position() : eng::Vec2{}; }

void PropNode::setAction(int a) {
    action = a;
    if (!skeleton) return;
    if (a == kIdle) skeleton->setAnimation(0, text(names::kPropIdle, stage), true);
    else if (a == kHitAction) skeleton->setAnimation(0, text(names::kPropHit, stage), false);
}

bool PropNode::isHit(eng::Vec2 p, eng::Vec2 base, int depth) const {
    return skeleton && skeleton->boundingBox().containsPoint(p) && std::abs(int(skeleton->positionY() - base.y)) < depth;
}

bool PropNode::isRectHitRect(const eng::Rect& r, eng::Vec2 base, int depth) const {
    return skeleton && skeleton->boundingBox().intersectsRect(r) &&
           std::abs(int(skeleton->positionY() - base.y)) < depth;
}

bool PropNode::isHitRect(eng::Vec2 p, eng::Size s) const {
    if (!skeleton) return false;
    eng::Vec2 c = skeleton->position();
    return p.x >= c.x - s.width / 2 && p.x <= c.x + s.width / 2 && p.y >= c.y - s.height / 2 &&
           p.y <= c.y + s.height / 2;
}

bool PropNode::getHitRect(eng::Vec2 point) const {
    if (!skeleton) return false;
    eng::Vec2 c = skeleton->position();
    eng::Size box = skeleton->boundingBox().size;
    // The solid base: a little wider than the picture, a quarter of its height deep.
    return eng::Rect(c.x - box.width / 2 - 10, c.y, box.width + 20, box.height * 0.25f).containsPoint(point);
}

int blastDirection(float propX, float blastX) {
    float d = propX - blastX;
    if (d == 0) return 0;               // the car struck by its own fire's blast
    int whole = int(d);
    if (whole == 0) return 1;           // under a pixel away: no side to tell, so +1
    return int(-d / float(std::abs(whole)));
}

// --- Damage ----------------------------------------------------------------------------------

void PropNode::onHit(float damage, int direction) {
    if (hp <= 0 || !skeleton) return;
    eng::RefPtr<PropNode> self(this);  // the last hit removes it from the list and the world
    hp -= damage;

    eng::Vec2 at = skeleton->position();
    float x = at.x, y = at.y;
    float dir = float(direction);

    if (damage >= float(x_LeiAttack)) {
        using namespace eng;
        BezierConfig hop{{-kHopLength / 2 * dir, 40}, {-kHopLength / 2 * dir, 40}, {-kHopLength * dir, 0}};
        skeleton->runAction(Sequence::create(BezierBy::create(kHopSeconds, hop),
                                             Shake::create(kHopShakeSeconds, kHopShakeStrength)));
    }

    switch (kind) {
    case kCar:
        if (hp <= hpMax * 0.5f && stage == 1) burnCar();
        if (stage == 1) {
            for (int i = 0; i < 5; ++i) {
                int n = int(randRange(1, 3));
                eng::Vec2 bone = skeleton->bonePosition(text(names::kBoneCarFire, n));
                int look = int(randRange(1, 3));
                int ground = int(y + randRange(-20, 20));
                EffectNode* glass =
                    EffectNode::creatEffectSprite(EffectNode::kDebris, text(names::kFrameGlass, look), bone + at, 1.0f, ground);
                if (!glass) continue;
                glass->setOpacity(std::uint8_t(int(randRange(60, 215))));
                toWorld(glass, kPiecesZ);
            }
        }
        setAction(kHitAction);
        break;
    case kTrashCan:
        if (hp <= 0) {
            toWorld(EffectNode::creatEffectSprite(EffectNode::kChunk, text(names::kFrameBinHalf, 1), {x, y + 30}, -dir, int(y)),
                    kPiecesZ);
            toWorld(EffectNode::creatEffectSprite(EffectNode::kChunk, text(names::kFrameBinHalf, 0), {x, y}, -dir, int(y)),
                    kPiecesZ);
        }
        break;
    case kWoodBarrier:
        if (hp <= 0) {
            for (int i = 0; i < 6; ++i) {
                throwPieces(1, names::kFramePlank, 1, 3, {x, y + 30}, {x, y}, -dir);
                chips(1, names::kFramePlank, 1.0f);
            }
        } else {
            chips(5, names::kFramePlank, 1.0f);
        }
        break;
    case kStoneBarrier:
        chips(2, names::kFrameStone, 0.6f);
        if (damage >= float(x_LeiAttack)) {
            // Only a grenade-strength hit shatters it, and then it goes whatever `stays` says.
            throwPieces(11, names::kFrameStone, 1, 3, {x, y + 10}, {x, y + 2}, dir);
            hp = 0;
            removeProp();
            return;
        }
        if (hp <= hpMax * 0.5f && stage == 1) {
            stage = 2;
            chips(6, names::kFrameStone, 1.0f);
            setAction(kIdle);
        }
        hp = 1.0f;  // bullets only chip it
        break;
    case kOilDrum:
        if (hp <= 0) {
            throwPieces(6, names::kFrameDrumPiece, 0, 4, {x, y + 30}, {x, y}, -dir);
            if (EffectNode* fire = EffectNode::creatEffectSprite(EffectNode::kFireBlast, names::kFrameBlast, {x, y}, 1.0f, 0)) {
                fire->setScale(1.5f);
                toWorld(fire, kDrumBlastZ);
            }
        }
        break;
    default:  // sandbags absorb, the flag is not breakable
        break;
    }

    if (stays || hp > 0) return;
    if (dropId > 0)
        if (CGameLayer* game = CGameLayer::current()) game->setDJ(dropId, {x, y});
    hp = 0;
    removeProp();
}

// Three smoke columns from the car's fire bones and a fire explosion, which 0.1 s later sets off
// a blast that strikes the car itself too.
void PropNode::burnCar() {
    for (int i = 1; i <= kCarSmokeColumns; ++i) {
        eng::ParticleSystem* smoke = eng::ParticleSystem::create(names::kParticleCarSmoke);
        if (!smoke) continue;
        smoke->setScale(randRange(40, 100) / 100);
        smoke->setPositionType(eng::ParticleSystem::PositionType::Grouped);
        smoke->setDuration(kCarSmokeSeconds);
        smoke->setPosition(skeleton->bonePosition(text(names::kBoneCarFire, i)));
        skeleton->addChild(smoke, 2);
    }
    eng::Vec2 at = skeleton->position();
    if (EffectNode* fire = EffectNode::creatEffectSprite(EffectNode::kFireBlast, names::kFrameBlast,
                                                         {at.x, at.y + kCarBlastHeight}, 1.0f, 0)) {
        fire->setScale(0.8f);
        toWorld(fire, int((480 - at.y) * 10 + 1));
    }
    stage = 2;
}

// `count` heavy pieces, each at random a tumbling chunk at `tumbleAt` or a heavy chunk at
// `chunkAt`, of a random look of `frame` from `firstLook` to `lastLook`.
void PropNode::throwPieces(int count, const char* frame, int firstLook, int lastLook, eng::Vec2 chunkAt,
                           eng::Vec2 tumbleAt, float number) {
    int ground = int(skeleton->positionY());
    for (int i = 0; i < count; ++i) {
        bool tumbling = randRange(1, 10) > 5;
        int look = int(randRange(float(firstLook), float(lastLook)));
        toWorld(EffectNode::creatEffectSprite(tumbling ? EffectNode::kTumblingChunk : EffectNode::kChunk,
                                              text(frame, look), tumbling ? tumbleAt : chunkAt, number, ground),
                kPiecesZ);
    }
}

// `count` small chips of `frame` from the prop's face, scaled by `scale` (1: as they come).
void PropNode::chips(int count, const char* frame, float scale) {
    eng::Vec2 at = skeleton->position();
    float h = skeleton->boundingBox().size.height;
    for (int i = 0; i < count; ++i) {
        int look = int(randRange(1, 3));
        float dx = randRange(-10, 10);
        float dy = randRange(20, h * 0.8f);
        int ground = int(at.y + randRange(-20, 20));
        EffectNode* chip =
            EffectNode::creatEffectSprite(EffectNode::kDebris, text(frame, look), {at.x + dx, at.y + dy}, 1.0f, ground);
        if (!chip) continue;
        if (scale != 1.0f) chip->setScale(scale);
        toWorld(chip, kPiecesZ);
    }
}

void PropNode::removeProp() {
    eng::RefPtr<PropNode> self(this);
    if (CGameLayer* game = CGameLayer::current()) {
        ++game->propsDestroyed;
        CGameLayer::eraseFrom(game->props, this);
    }
    removeFromParent(true);
}

// --- Per frame -------------------------------------------------------------------------------

void PropNode::update(float) {
    if (!skeleton) return;
    eng::Vec2 at = skeleton->position();
    float h = skeleton->boundingBox().size.height;
    // A prop draws behind whatever stands less than a quarter of its height in front of its base.
    if (parent()) parent()->reorderChild(this, kind == kFlag ? depthZ(at.y) : depthZ(at.y + 0.25f * h));

    if (kind != kFlag || stage != 1) return;
    RoleNode* player = CGameLayer::currentPlayer();
    if (!player || !player->skeleton) return;
    float w = skeleton->boundingBox().size.width;
    if (float(std::abs(int(player->skeletonPosition().x - at.x))) < w * 0.5f) {
        if (CGameLayer* game = CGameLayer::current()) game->goalReached = true;
        stage = kFlagReached;
        setAction(kIdle);
    }
}

void PropNode::onAnimationComplete(int track) {
    if (track != 0) return;
    if (kind != kFlag) {
        if (action == kHitAction) setAction(kIdle);
        return;
    }
    if (stage != kFlagReached || flagShown_) return;
    // The first loop of the reached flag has played: it settles, and the result follows.
    flagShown_ = true;
    stage = kFlagDone;
    setAction(kIdle);
    runAction(eng::Sequence::create(eng::DelayTime::create(kResultDelaySeconds), eng::CallFunc::create([] {
        // The victory screen pays the level and marks the battle won.
        Global* g = Singleton<Global>::instance();
        if (!g->inScene || g->resultLayer) return;
        if (ResultLayer* result = ResultLayer::createResul(ResultLayer::kVictory)) g->inScene->addChild(result);
    })));
}

} // namespace game
