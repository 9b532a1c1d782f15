/*
 * Runs short-lived visuals from creation to removal. An effect is built in one pass: init checks
 * the kind and the frame, stores what the caller gave, and Effectinit applies the kind's table
 * row, then its special set-up, then starts the per-frame update. After that, queued actions and
 * update drive it side by side, and whichever finishes first calls animateOver. Effects beget
 * effects: a grenade becomes a blast, a blast leaves a crack, a spurt a splash, gore a stain and
 * puffs. These are added to the current battle's world node, and without a battle they are not
 * shown.
 */
#include "game/world/EffectNode.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/spine/SkeletonAnimation.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameOpenInit.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/enemy/Enemy.h"
#include "game/player/RoleNode.h"
#include "game/world/Depth.h"
#include "game/world/EffectKinds.h"
#include "game/world/PropNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

using effects::Definition;
using effects::Special;

namespace {
ShortText text;  // this module's short-text buffer

// Raised by the constructor and lowered by the destructor, so an effect whose init fails is
// counted until it is destroyed too.
int g_alive = 0;

constexpr int kRestFrames = 100;        // a fallen piece lies this many frames, then goes
// Gore counts its rest in goreUpdate with this limit; the table's pieces use the one above in
// pieceUpdate.
constexpr int kGoreRestFrames = 101;
constexpr int kTrailEvery = 9;          // frames between a gore piece's trail puffs
// Above the depth order of anything standing at y ≥ 0, which reaches (480 - 0) × 10 = 4800 at
// most.
constexpr int kGrenadeBlastZ = 9000;
constexpr float kGrenadeBlastScale = 2.5f;
constexpr float kLargeBlastScale = 2.6f;
constexpr float kLargeBlastDelay = 0.1f;  // after the fire explosion
constexpr float kBlastShakeSeconds = 0.3f, kBlastShakeStrength = 12.0f;
constexpr float kAnimationFadeSeconds = 1.3f;
constexpr float kBannerSeconds = 3.0f;
constexpr int kBannerSkeleton = 3;      // "bosscoming" among the interface skeletons
// The area beyond which culled effects go: a half screen around the 854 × 480 design screen.
constexpr float kCullLeft = -427, kCullRight = 1281, kCullBottom = -240, kCullTop = 720;

// The divisor counts for random ranges alone: drawn(5, 20, 100) gives 0.05 to 0.20, while a fixed
// number comes back as it is. Every call draws afresh, so a random gravity varies from frame to
// frame.
float value(const effects::Range& r) { return r.random ? randRange(r.lo, r.hi) / r.divisor : r.lo; }

// Clamps before narrowing, because 300 would otherwise wrap round to 44 instead of stopping at
// 255.
std::uint8_t opacityOf(float v) { return std::uint8_t(std::clamp(int(v), 0, 255)); }

// Null while no battle layer exists; both toWorld helpers then leave the effect without a parent.
eng::Node* worldNode() {
    CGameLayer* game = CGameLayer::current();
    return game ? game->worldNode() : nullptr;
}

// Takes the result of creatEffectSprite as it comes, since a null effect is ignored.
void toWorld(EffectNode* effect, int z) {
    if (eng::Node* world = worldNode(); effect && world) world->addChild(effect, z);
}
void toWorld(EffectNode* effect) {
    if (eng::Node* world = worldNode(); effect && world) world->addChild(effect);
}

} // namespace

EffectNode::EffectNode() { ++g_alive; }

EffectNode::~EffectNode() {
    --g_alive;
    // A running drip torn down before it faded still leaves the count.
    if (countsDrip_)
        if (CGameLayer* game = CGameLayer::current()) --game->bloodDrips;
}

int EffectNode::alive() { return g_alive; }

EffectNode* EffectNode::creatEffectSprite(int kind, std::string_view frameName, eng::Vec2 position, float number,
                                          int integer) {
    return eng::createAutoreleased<EffectNode>(kind, frameName, position, number, integer);
}

bool EffectNode::init(int kindIn, std::string_view frameName, eng::Vec2 position, float numberIn, int integer) {
    def_ = effects::definition(kindIn);
    if (!def_) {
        eng::logErrorOnce("effect-kind:" + std::to_string(kindIn),
                          "effect kind " + std::to_string(kindIn) + " is not one of the kinds 1-27; nothing is shown");
        return false;
    }
    // Each kind needs a usable frame, even the banner and the animated ones, because the sprite
    // itself is initialised from it. The definition is looked up first, as the message below names
    // the effect from it.
    eng::SpriteFrame* frame = eng::Director::get().spriteFrameCache().getSpriteFrame(frameName);
    if (!frame) {
        std::string name(frameName);
        eng::logErrorOnce("effect-frame:" + name, "the " + std::string(def_->what) + " (effect kind " +
                                                      std::to_string(kindIn) + ") needs the sheet frame \"" + name +
                                                      "\", which no loaded sheet has");
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    // These fields and the position must be in place before Effectinit: the set-ups read them to
    // choose a splash variant, aim a spurt or place a crack.
    kind = kindIn;
    setPosition(position);
    number = numberIn;
    ground = integer;
    Effectinit();
    return true;
}

// --- Set-up ----------------------------------------------------------------------------------

void EffectNode::Effectinit() {
    using namespace eng;
    // The order matters. The row's plain numbers go in first, and the special set-up after them
    // may replace the scale or build on the speed just drawn.
    const Definition& d = *def_;
    culled = d.culled;
    if (d.scale > 0) setScale(d.scale);
    if (d.light) {
        setColor({255, 255, 255});
        setBlendMode(BlendMode::Additive);
        setAnchorPoint({0.5f, 0.5f});
    }
    // Tested before a random sign is drawn below, so the mirroring follows the number the caller
    // passed.
    if (d.mirroredWhenBackward && number <= -1) setFlippedX(true);
    if (d.motion.moves) {
        if (d.randomSign) number = randRange(1, 10) > 5 ? 1.0f : -1.0f;
        if (d.maybeNegated && randRange(1, 10) > 5) number = -number;
        // A random piece scale replaces the row's fixed scale set above.
        if (d.pieceScale.random) setScale(value(d.pieceScale));
        vx = value(d.vx);
        vy = value(d.vy);
        // The fraction is cut off, so a draw of 3.7 gives 3 landings.
        bounces = int(value(d.bounces));
    }

    switch (d.special) {
    case Special::Blast: blastSetUp(); break;
    case Special::FireBlast:
        runAnimate(d.animation, d.first, d.last, d.delay);
        // The wait runs on this node, so the large blast needs the node to be still there after
        // 0.1 s. The callback reads the position at that moment, not the one at set-up.
        runAction(Sequence::create(DelayTime::create(kLargeBlastDelay), CallFunc::create([this] {
                                       EffectNode* large = creatEffectSprite(kLargeBlast, names::kFrameLargeBlast,
                                                                             position(), 1.0f, 0);
                                       if (!large) return;
                                       large->setScale(kLargeBlastScale);
                                       // One step behind something standing at the same height: y
                                       // = 100 gives 3799 against depthZ's 3800.
                                       toWorld(large, int((480 - positionY()) * 10 - 1));
                                   })));
        break;
    case Special::Gore: goreSetUp(); break;
    case Special::Spurt: spurtSetUp(); break;
    case Special::Splash: splashSetUp(); break;
    case Special::Crack: crackSetUp(); break;
    case Special::Grenade: {
        // Creating the effect is what spends the grenade, and the count stops at zero. The speed
        // added next goes on top of the vx drawn from the row: a drawn 5 with a forward speed of 4
        // makes 0.7 × 4 + 5 = 7.8.
        s_LeiNum = std::max(0, s_LeiNum - 1);
        // It leaves the hand with the soldier's own speed: faster running forward, slower backing off.
        if (RoleNode* thrower = CGameLayer::currentPlayer()) vx = 0.7f * (thrower->vx * thrower->facing) + vx;
        break;
    }
    case Special::MuzzleFire: {
        bool forward = number == 1;
        // 0.28 and 0.72 mirror each other about the middle, so the same point of the picture sits
        // on the position whether it is flipped or not. Any number other than 1 counts as
        // backward.
        setAnchorPoint(forward ? Vec2{0.28f, 0.47f} : Vec2{0.72f, 0.47f});
        setFlippedX(!forward);
        setScale(0);
        float flare = randRange(45, 68) / 100;
        float after = randRange(10, 30) / 100;
        // The whole flare lasts 0.02 + 0.04 + 0.02 = 0.08 s.
        runAction(Sequence::create(ScaleTo::create(0.02f, flare), DelayTime::create(0.04f), ScaleTo::create(0.02f, after),
                                   CallFunc::create([this] { animateOver(); })));
        break;
    }
    case Special::TrailPuff:
        setScale(0);
        // The fade and the two scalings both take 0.2 s, so the puff is gone from sight when it is
        // removed.
        runAction(FadeOut::create(0.2f));
        runAction(Sequence::create(ScaleTo::create(0.1f, 0.4f), ScaleTo::create(0.1f, 0),
                                   CallFunc::create([this] { animateOver(); })));
        break;
    case Special::Twinkle: {
        setOpacity(opacityOf(randRange(180, 250)));
        setScale(0);
        // The turn is never completed: the sequence below lasts at most 0.6 + 0.5 + 0.6 = 1.7 s.
        // The 10 s serve to set a speed of 250 to 420 degrees a second.
        runAction(RotateBy::create(10, randRange(2500, 4200)));
        float size = randRange(6, 12) / 10;
        float grow = randRange(2, 6) / 10;
        float wait = randRange(2, 5) / 10;
        float shrink = randRange(2, 6) / 10;
        runAction(Sequence::create(ScaleTo::create(grow, size), DelayTime::create(wait), ScaleTo::create(shrink, 0),
                                   CallFunc::create([this] { animateOver(); })));
        break;
    }
    case Special::Banner: bannerSetUp(); break;
    case Special::None:
        // Special kinds that play frames call runAnimate in their own set-up, so the row's
        // animation is started here for plain kinds alone.
        if (d.animation) runAnimate(d.animation, d.first, d.last, d.delay);
        break;
    }
    if (d.fadeSeconds > 0)
        runAction(Sequence::create(FadeOut::create(d.fadeSeconds), CallFunc::create([this] { animateOver(); })));
    scheduleUpdate();
}

void EffectNode::runAnimate(const char* prefix, int first, int last, float delay) {
    using namespace eng;
    SpriteFrameCache& cache = Director::get().spriteFrameCache();
    std::shared_ptr<const FrameList> frames = cache.numberedFrames(prefix, first, last);
    // A short list means some frames were not found; the loop then looks each one up just to name
    // it in the log. The max keeps a reversed range (first 3, last 1) at 0 instead of a huge
    // unsigned number.
    if (frames->size() != std::size_t(std::max(0, last - first + 1)))
        for (int n = first; n <= last; ++n) {
            const char* name = text("%s%d.png", prefix, n);
            if (!cache.getSpriteFrame(name))
                eng::logErrorOnce(std::string("effect-frame:") + name, std::string("the animation frame \"") + name +
                                                                           "\" is in no loaded sheet; it is skipped");
        }
    effects::AnimationEnd end = def_ ? def_->end : effects::AnimationEnd::Remove;
    if (frames->empty()) {
        // Ends through an action rather than a direct call, because set-up runs before the effect
        // has a parent and a removal now would do nothing. A looping kind stays, showing its first
        // picture.
        if (end != effects::AnimationEnd::Loop) runAction(CallFunc::create([this] { animateOver(); }));
        return;
    }
    Animate* play = Animate::create(Animation::create(std::move(frames), delay));
    switch (end) {
    case effects::AnimationEnd::Loop: runAction(RepeatForever::create(play)); break;
    case effects::AnimationEnd::FadeThenRemove:
        runAction(Sequence::create(play, FadeOut::create(kAnimationFadeSeconds), CallFunc::create([this] { animateOver(); })));
        break;
    case effects::AnimationEnd::Remove:
        runAction(Sequence::create(play, CallFunc::create([this] { animateOver(); })));
        break;
    }
}

// Dropping out of the parent can release the last reference, so callers return at once and touch
// no member afterwards. The true also stops the node's actions and its scheduled update.
void EffectNode::animateOver() { removeFromParent(true); }

// Crack, sound, the frame animation, two flashes, a shake, then the damage.
void EffectNode::blastSetUp() {
    using namespace eng;
    Vec2 p = position();
    // The number -1 tells crackSetUp that this crack belongs to a blast: full size and a slow
    // fade.
    toWorld(creatEffectSprite(kCrack, names::kFrameCrack, p, -1, 0), int(p.y * 10 - 1));
    gSoundCreat(names::kSoundBlast);
    // Puts the position a fifth of the way up the picture, so the blast rises from the ground
    // point.
    setAnchorPoint({0.5f, 0.2f});
    runAnimate(def_->animation, def_->first, def_->last, def_->delay);
    for (int i = 0; i < 2; ++i) {
        Sprite* flash = Sprite::createWithSpriteFrameName(names::kFrameLight);
        if (!flash) continue;
        flash->setColor({255, 255, 255});
        flash->setAnchorPoint({0, 0});
        flash->setPosition(0, 0);
        flash->setBlendMode(BlendMode::Additive);
        addChild(flash, -1);
        Size s = flash->contentSize();
        // Growing from its lower left corner to 6 times its size while moving back 3 widths and
        // heights keeps the light centred on its starting point: a width of 100 ends up spanning
        // -300 to 300. The flashes are children and go with the blast.
        flash->runAction(Spawn::create(Sequence::create(FadeIn::create(0.1f), FadeOut::create(1.3f)), ScaleTo::create(0.1f, 6),
                                       MoveBy::create(0.1f, {-3 * s.width, -3 * s.height})));
    }
    if (CGameLayer* game = CGameLayer::current()) game->setShake(kBlastShakeSeconds, kBlastShakeStrength);
    // Everything here happens inside creatEffectSprite, so a blast has already struck before its
    // creator scales it or adds it to the world.
    blastDamage();
}

// The level's grenade damage to every enemy and prop within the blast's box; never the soldier.
// The lists are read as they stand now; a prop the blast breaks leaves the list meanwhile.
void EffectNode::blastDamage() {
    CGameLayer* game = CGameLayer::current();
    if (!game) return;
    eng::Vec2 p = position();
    eng::Size box{kBlastWidth, kBlastHeight};
    // Equal to the threshold PropNode::onHit tests, so a blast counts there as a grenade-strength
    // hit: it knocks props back and shatters stone barriers.
    float damage = float(x_LeiAttack);
    std::vector<eng::RefPtr<Enemy>> enemies(game->enemies.begin(), game->enemies.end());
    for (auto& e : enemies)
        if (e && e->getHitRect(p, box)) e->hp -= damage;  // no flash, no waking: it dies in its own update
    // A copy is walked because onHit may erase the prop from game->props, which would upset a loop
    // over the list itself; the references keep each prop alive meanwhile. A drum broken here
    // answers with a fire blast that strikes 0.1 s later, so blasts chain over time rather than
    // nest.
    std::vector<eng::RefPtr<PropNode>> props(game->props.begin(), game->props.end());
    for (auto& prop : props) {
        // The box is centred on the prop's position, so a prop is reached up to 250 to either side
        // and 100 up or down, edges included.
        if (!prop || !prop->skeleton || !prop->isHitRect(p, box)) continue;
        // The sign is set against the throw: a prop 50 to the right of the blast gets -1, and
        // onHit's hop of -80 × -1 carries it 80 further right, away from the blast.
        prop->onHit(damage, blastDirection(prop->propPosition().x, p.x));
    }
}

void EffectNode::goreSetUp() {
    int u = int(randRange(0, 100));
    if (u > 99) {
        // One in 101 flies at the camera.
        style = 2;
        // Culling is the one way this style ends, as it has no ground contact and no rest.
        culled = true;
        vy = 18;
        vx = randRange(-5, 5);
    } else {
        style = 0;
        vy = randRange(14, 21);
        // Carries its own sign and is added to x as it is, unlike a table piece's vx, which is
        // turned by number.
        vx = randRange(-8, 8);
    }
    bounces = int(randRange(3, 6));
}

void EffectNode::spurtSetUp() {
    using namespace eng;
    setScale(randRange(6, 16) / 10);
    float t = randRange(5, 8) / 10;
    float h = randRange(-110, -50) + 200;
    // Mostly along number, at times up to 50 against it. The flight ends at -dx, so a positive dx
    // travels left, and number is then reset to match the side really drawn.
    float dx = randRange(-50, 210) * number;
    // Widens a nearly vertical spurt: 10 becomes 20.
    if (std::abs(int(dx)) <= 14) dx *= 2;
    number = dx > 0 ? 1.0f : -1.0f;
    setFlippedX(dx > 0);
    setRotation(45 * number);
    runAction(RotateBy::create(t, -170 * number));
    // Decides whether a stain is left. The flight lasts 0.5 to 0.8 s; a small spurt shrinks away
    // within 0.2 s and so never leaves one, while a large one takes 0.2 to 1.0 s and does so when
    // it is still visible on landing.
    float shrink = kind == kSmallBloodSpurt ? randRange(1, 2) / 10 : randRange(2, 10) / 10;
    runAction(ScaleTo::create(shrink, 0));
    float fall = randRange(-110, -50);
    runAction(Sequence::create(BezierBy::create(t, {{-2 * dx / 3, h}, {-2 * dx / 3, h}, {-dx, fall}}),
                               CallFunc::create([this] { landSpurt(); })));
}

// Where a spurt comes down it leaves a stain: on the wall above the band, else on the ground.
void EffectNode::landSpurt() {
    // A spurt that has shrunk to nothing in flight just goes.
    if (scaleX() > 0) {
        float x = positionX(), y = positionY();
        if (float(Map_UP) <= y) {
            int look = int(randRange(7, 11));
            // The height on the wall is drawn anew, 50 to 135 above the band's edge; the x alone
            // comes from the landing point.
            float wallY = randRange(float(Map_UP + 50), float(Map_UP + 135));
            toWorld(creatEffectSprite(kBloodSplash, text(names::kFrameBloodSplash, look), {x, wallY}, 1.0f, kSplashWallDrip));
        } else {
            int look = int(randRange(3, 6));
            toWorld(creatEffectSprite(kBloodSplash, text(names::kFrameBloodSplash, look), {x, y}, number, kSplashSpot),
                    int(y * 10));
        }
    }
    animateOver();
}

void EffectNode::splashSetUp() {
    using namespace eng;
    // Makes a new action on each call, so that every sequence gets one of its own.
    auto over = [this] { return CallFunc::create([this] { animateOver(); }); };
    // For a splash, ground holds the variant and not a height.
    switch (ground) {
    case kSplashSpot: {
        setScale(0.1f);
        setOpacity(opacityOf(randRange(150, 255)));
        float size = randRange(40, 100) / 100;
        float wait = randRange(3, 8);
        runAction(Sequence::create(ScaleTo::create(0.1f, size), DelayTime::create(wait), FadeOut::create(1.5f), over()));
        break;
    }
    case kSplashRunningDrip: {
        if (CGameLayer* game = CGameLayer::current()) {
            // Each increment is paired with one decrement, either when the drip has faded or in
            // the destructor if it is torn down first; countsDrip_ records that it is still owed.
            ++game->bloodDrips;
            countsDrip_ = true;
        }
        if (randRange(1, 10) > 5) setFlippedX(true);
        setScale(0.1f);
        float t = randRange(15, 35) / 10;
        float s = randRange(80, 250) / 100;
        setOpacity(opacityOf(randRange(150, 255)));
        // The slide is set for 6 s, but the sequence below ends after at most 0.06 + 3.5 + 0.8 =
        // 4.36 s, so the drip is still moving as it fades.
        runAction(MoveBy::create(6, {0, -randRange(40, 100) * s}));
        // The second scaling stretches the height alone, so the drip lengthens as it runs.
        runAction(Sequence::create(ScaleTo::create(0.06f, s), ScaleTo::create(t, s, 1.4f * s), FadeOut::create(0.8f),
                                   CallFunc::create([this] {
                                       if (countsDrip_)
                                           if (CGameLayer* game = CGameLayer::current()) --game->bloodDrips;
                                       // Cleared before the removal, or the destructor would lower
                                       // the count a second time.
                                       countsDrip_ = false;
                                       animateOver();
                                   })));
        break;
    }
    case kSplashWallDrip: {
        float w = 0;
        if (randRange(1, 10) > 5) {
            setFlippedX(true);
            w = randRange(50, 150) / 10;
        }
        setScale(0.1f);
        float t = randRange(15, 35) / 10;
        float s = randRange(15, 55) / 100;
        setOpacity(opacityOf(randRange(150, 255)));
        runAction(MoveBy::create(t + 1, {0, -randRange(10, 40) * s}));
        runAction(Sequence::create(ScaleTo::create(0.06f, s), ScaleTo::create(t, s, 1.2f * s), FadeOut::create(0.8f),
                                   DelayTime::create(w), over()));
        break;
    }
    case kSplashSide: {
        // Anchored at the edge, so the splash spreads to the right of its position, or to the left
        // when number is -1.
        setAnchorPoint({0, 0.5f});
        if (number == -1) {
            setAnchorPoint({1, 0.5f});
            setFlippedX(true);
        }
        setScale(0);
        setOpacity(opacityOf(randRange(150, 255)));
        float size = randRange(80, 130) / 100;
        float wait = randRange(3, 8);
        runAction(Sequence::create(ScaleTo::create(0.1f, size), DelayTime::create(wait), FadeOut::create(1.0f), over()));
        break;
    }
    case kSplashPool: {
        // The splash lives at most 0.1 + 4.5 + 1 = 5.6 s, so this 10 s spread is cut off a little
        // past halfway.
        runAction(ScaleTo::create(10, 1.8f * scaleX(), 0.3f * scaleY()));
        float wait = randRange(20, 45) / 10;
        runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), DelayTime::create(wait), FadeOut::create(1.0f), over()));
        break;
    }
    default:
        // A variant the creators never ask for: it shows briefly and goes.
        runAction(Sequence::create(FadeOut::create(1.0f), over()));
        break;
    }
}

void EffectNode::crackSetUp() {
    using namespace eng;
    setScale(randRange(40, 100) / 100);
    float fade = 4;
    if (number == -1) {
        fade = randRange(15, 25);  // a blast's crack stays a while
        setScale(1.0f);
    }
    setAnchorPoint({0.5f, 0.5f});
    setOpacity(0);
    // Measured after the scale and the centred anchor are set, since the box depends on the scale
    // and half its height must reach from the position to the top edge.
    float half = boundingBox().size.height / 2;
    // Keeps the crack off the wall: with the band's edge at 200 and a half height of 30, a crack
    // at y = 190 moves down to 170.
    if (positionY() + half > float(Map_UP)) setPositionY(float(Map_UP) - half);
    runAction(Sequence::create(FadeIn::create(0.3f), FadeOut::create(fade), CallFunc::create([this] { animateOver(); })));
}

void EffectNode::bannerSetUp() {
    using namespace eng;
    if (SkeletonAnimation* banner = SkeletonAnimation::createWithData(skeletonData_other[kBannerSkeleton])) {
        banner->setPosition(0, 0);
        banner->setAnimation(0, names::kBossBannerAnimation, true);
        addChild(banner);
    }
    // Runs whether or not the skeleton could be made, so the node goes after three seconds in
    // either case.
    runAction(Sequence::create(DelayTime::create(kBannerSeconds), CallFunc::create([this] { animateOver(); })));
}

// --- Per frame -------------------------------------------------------------------------------

void EffectNode::update(float) {
    if (culled) {
        eng::Node* world = worldNode();
        // Adds the world's scroll to get the place on the screen: with the world at -1000, an
        // effect at x = 900 is at -100 and stays, one at 500 is at -500 and goes. This relies on
        // the effect being a direct child of the world node.
        float screenX = positionX() + (world ? world->positionX() : 0);
        if (screenX < kCullLeft || screenX > kCullRight || positionY() < kCullBottom || positionY() > kCullTop) {
            animateOver();
            return;
        }
    }
    if (kind == kGore) goreUpdate();
    else if (def_ && def_->motion.moves) pieceUpdate();
}

void EffectNode::pieceUpdate() {
    const effects::Motion& m = def_->motion;
    // A piece has two phases: it falls while landings remain, then lies still and counts its rest
    // frames.
    if (bounces <= 0) {
        if (m.lying == effects::Lying::Explode) {
            explodeGrenade();
            return;
        }
        // Done on the first lying frame alone, or a random angle would change every frame.
        if (restFrames == 0) {
            if (m.lying == effects::Lying::RestRandomRotation) setRotation(randRange(-360, 360));
            else if (m.lying == effects::Lying::RestUpright) setRotation(0);
        }
        // Pieces may fly at a fixed order in front of everything, as the props' pieces do at
        // 10000; once down they take their place among the things standing around them.
        if (parent()) parent()->reorderChild(this, depthZ(positionY()));
        if (++restFrames >= kRestFrames) animateOver();
        return;
    }
    vy -= value(m.gravity);
    // Tests where the last frame left the piece, which may be some way below the ground after a
    // fast fall. Each frame it is still below counts as another landing, so a deep fall can use up
    // several bounces in a row.
    if (positionY() <= float(ground)) {
        switch (m.landing) {
        case effects::Landing::ShellBounce:
            // Matches the first landing as long as the shell's row starts it with 3 bounces.
            if (bounces == 3) {
                CGameLayer* game = CGameLayer::current();
                RoleNode* player = game ? game->role(CONST_ROLE) : nullptr;
                RoleNode* companion = game ? game->role(1) : nullptr;
                // The clink is lost in the noise while anybody is firing.
                if (!(player && player->shooting) && !(companion && companion->shooting)) gSoundCreat(names::kSoundShell);
            }
            // Stops at zero, as a negative vx would send the piece back the way it came.
            vx = std::max(0.0f, vx - randRange(0.1f, 0.3f));
            break;
        case effects::Landing::SlowBounce: vx = std::max(0.0f, vx - randRange(5, 20) / 100); break;
        case effects::Landing::HalveBounce: vx *= 0.5f; break;
        case effects::Landing::Bounce: break;
        }
        // The landings left set the next leap: from 3 bounces it rises at 3, then 2, then 1 pixel
        // a frame, and lies still on the frame after the last.
        vy = float(bounces);
        bounces -= 1;
    }
    setRotation(rotation() + (m.spin == effects::Spin::ByNumber ? -5 * number : -number * randRange(1, 6)));
    // A number of 1 moves the piece to the left.
    setPosition(m.travels ? positionX() - number * vx : positionX(), positionY() + vy);
}

// On its first frame lying still the grenade goes off where it lies.
void EffectNode::explodeGrenade() {
    if (EffectNode* blast = creatEffectSprite(kBlast, names::kFrameBlast, position(), 1.0f, 0)) {
        // Enlarges the picture alone; the damage box is fixed and was applied when the blast was
        // created.
        blast->setScale(kGrenadeBlastScale);
        toWorld(blast, kGrenadeBlastZ);
    }
    animateOver();
}

void EffectNode::goreUpdate() {
    if (style == 2) {
        // Toward the camera: it grows as it flies off and the culling takes it.
        setScale(scaleX() + 0.05f);
        vy -= 1.3f;
        setRotation(rotation() - 10 * number);
        setPosition(positionX() + vx, positionY() + vy);
        return;
    }
    // Other styles neither move nor end here.
    if (style != 0) return;
    if (bounces <= 0) {
        if (parent()) parent()->reorderChild(this, depthZ(positionY()));
        if (++restFrames >= kGoreRestFrames) animateOver();
        return;
    }
    vy -= 0.9f;
    if (positionY() <= float(ground)) {
        // Zero switches the trail off for good, since the test at the end counts on from positive
        // values alone.
        trailFrames = 0;
        // The creator sets variant after creation. At its default of 0 the piece bounces and comes
        // to rest; 1 to 4 end at their first contact and never lie.
        if (variant >= 1 && variant <= 4) {
            // Soft pieces splat into a spreading stain.
            int look = int(randRange(1, 3));
            if (EffectNode* stain =
                    creatEffectSprite(kBloodSplash, text(names::kFrameGoreStain, look), position(), number, kSplashPool)) {
                stain->setScale(scaleX(), scaleY());
                toWorld(stain, depthZ(positionY()));
            }
            animateOver();
            return;
        }
        vx -= 0.15f;
        // Twice the height of a table piece's bounce: 4 landings left give 8, then 6, 4 and 2.
        vy = 2.0f * float(bounces);
        bounces -= 1;
    }
    // Spins in step with the sideways speed, so a piece going straight up and down does not turn.
    setRotation(rotation() + 4 * vx);
    setPosition(positionX() + vx, positionY() + vy);
    // The counter starts at 1 and is raised before the test, so the first puff comes on the 8th
    // frame of flight and the next ones every 9 frames.
    if (trailFrames > 0 && ++trailFrames % kTrailEvery == 0) {
        int look = int(randRange(10, 12));
        toWorld(creatEffectSprite(kTrailPuff, text(names::kFrameTrailPuff, look), position(), number, 0),
                depthZ(positionY()));
    }
}

} // namespace game
