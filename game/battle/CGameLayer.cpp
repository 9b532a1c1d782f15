#include "game/battle/CGameLayer.h"

#include "engine/action/EaseActions.h"
#include "engine/core/Log.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/BgLayer.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBullet.h"
#include "game/player/Bullet.h"
#include "game/player/GameUILayer.h"
#include "game/player/RoleNode.h"
#include "game/world/DJNode.h"
#include "game/world/PropNode.h"
#include "game/world/Shake.h"
#include "game/content/ContentNames.h"

#include <algorithm>

namespace game {

// The kill camera's scale and focus. The zoom reads them when its action runs, not when setCamear
// is called.
float mSx = 1.0f;
eng::Vec2 mPoint;

namespace {
constexpr int kBarsZ = 10000;
constexpr float kForegroundParallax = 1.6f;  // the foreground scrolls this much farther
constexpr float kPanSeconds = 7.0f;         // bars in, out, back and bars out
constexpr int kShakeTag = 0x5ac;             // the battlefield's own shake among its actions

// Keeps the level's scenery tiles under the view while the camera pans. The tiles are recycled
// as the view moves, and a pan covers thousands of pixels, so they follow it every frame. Started
// after the pan's own moves, it runs after them in each frame and sees where they put the view.
class SceneryFollow : public eng::ActionInterval {
public:
    static SceneryFollow* create(float duration) {
        SceneryFollow* a = eng::createAutoreleased<SceneryFollow>();
        a->setDuration(duration);
        return a;
    }
    void update(float) override {
        if (BgLayer* level = Singleton<Global>::instance()->bgLayer) level->setBgMove();
    }
    eng::Action* clone() const override { return create(duration_); }
};

} // namespace

CGameLayer* CGameLayer::create() { return eng::createAutoreleased<CGameLayer>(); }

CGameLayer::CGameLayer() { Singleton<Global>::instance()->gameLayer = this; }

CGameLayer::~CGameLayer() {
    // While the objects are released here, current() still returns this layer, or a newer one; the
    // entry is cleared last.
    enemies.clear();
    bullets.clear();
    enemyBullets.clear();
    props.clear();
    drops.clear();
    roles_[0].reset();
    roles_[1].reset();
    removeAllChildren(true);
    Global* g = Singleton<Global>::instance();
    // A new battle may already have taken the entry (and the pause) before this one goes.
    if (g->gameLayer == this) {
        g->gameLayer = nullptr;
        // The handlers capture this layer, so they must not outlive it.
        setBattlePauseHandlers({});
    }
}

bool CGameLayer::init() {
    if (!Layer::init()) return false;
    world_ = eng::Node::create();
    addChild(world_, 0);
    foreground_ = eng::Node::create();
    addChild(foreground_, 1);

    bars_ = widgeGUI(names::kLayoutCameraBars);
    if (bars_) {
        addChild(bars_, kBarsZ);
        bars_->setVisible(false);
        upperBar_ = bars_->seekWidgetByName(names::kWidgetUpperBar);
        lowerBar_ = bars_->seekWidgetByName(names::kWidgetLowerBar);
    }
    setBattlePauseHandlers({[this] { pauseWorld(); }, [this] { holdWorld(); }, [this] { holdWorld(); }});
    return true;
}

CGameLayer* CGameLayer::current() { return Singleton<Global>::instance()->gameLayer; }

RoleNode* CGameLayer::currentPlayer() {
    CGameLayer* game = current();
    return game ? game->role(CONST_ROLE) : nullptr;
}

RoleNode* CGameLayer::role(int index) const { return index == 0 || index == 1 ? roles_[index].get() : nullptr; }

// An index other than 0 or 1 is ignored.
void CGameLayer::setRole(int index, RoleNode* role) {
    if (index == 0 || index == 1) roles_[index] = role;
}

void CGameLayer::update(float dt) {
    for (int i = 0; i < 2; ++i) {
        eng::RefPtr<RoleNode> r = roles_[i];
        if (r) r->update(dt);
    }
    updateAll(drops, dt);
    // Nothing moves an enemy or a prop while the bullets fly: one index of them serves the pass.
    ++hitPass_;
    inBulletPass_ = true;
    updateAll(bullets, dt);
    inBulletPass_ = false;
    updateAll(enemies, dt);
    updateAll(enemyBullets, dt);
    updateAll(props, dt);
}

const std::vector<std::uint32_t>& CGameLayer::enemiesAlong(float minX, float maxX) {
    // Outside the bullets' pass anything may have moved since: the index is built afresh.
    return enemyIndex_.along(enemies, inBulletPass_ ? hitPass_ : ++hitPass_, minX, maxX);
}

const std::vector<std::uint32_t>& CGameLayer::propsAlong(float minX, float maxX) {
    return propIndex_.along(props, inBulletPass_ ? hitPass_ : ++hitPass_, minX, maxX);
}

void CGameLayer::pauseWorld() {
    Global* g = Singleton<Global>::instance();
    if (roles_[CONST_ROLE] && g->gameUILayer) g->gameUILayer->releaseJoystick();
    holdWorld();
}

namespace {
// A paused node holds its own actions, schedules and animation, not its children's.
void holdTree(eng::Node* node, bool held) {
    if (held) node->pause();
    else node->resume();
    for (const auto& child : node->children()) holdTree(child.get(), held);
}
} // namespace

void CGameLayer::holdWorld() {
    // The soldier's animation, its shot and grenade events, every flight, hop, push and timer
    // in the world stop with the battle: nothing fires, reloads, throws or moves under a pause.
    bool paused = GAME_PAUSE != 0;
    bool panAlone = paused && cameraPanning && panTookPause_ && n_pausum_Idx == 1;
    for (std::size_t i = 0; i < panWalkers_.size(); ++i)
        if (panWalkers_[i]) panWalkers_[i]->unscheduleUpdate();
    panWalkers_.clear();
    if (panAlone)
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (Enemy* e = enemies[i].get(); e && e->sight > 0) {
                e->scheduleUpdate();
                panWalkers_.push_back(e);
            }
    for (const auto& child : world_->children()) {
        bool walker = std::any_of(panWalkers_.begin(), panWalkers_.end(),
                                  [&](const eng::RefPtr<Enemy>& w) { return w.get() == child.get(); });
        holdTree(child.get(), paused && !walker);
    }
}

// Zooms in on a point in slow motion, then eases back. A request during a running kill camera is
// dropped.
void CGameLayer::setCamear(float scale, eng::Vec2 point) {
    if (killCameraRunning) return;
    killCameraRunning = true;
    mSx = scale;
    mPoint = point;
    using namespace eng;
    auto zoomIn = [this] {
        Director::get().setTimeScale(0.1f);  // slow motion
        // Shifts the layer so that the scaled point lands at x 427, y 240. The min keeps the
        // layer's bottom edge from rising into view: scale 1.5 and point (400, 100) give x -173
        // and y 90, which becomes 0.
        Vec2 to{427 - mSx * mPoint.x, std::min(240 - mSx * mPoint.y, 0.0f)};
        runAction(Spawn::create(EaseOut::create(ScaleTo::create(0.1f, mSx), 5.0f),
                                EaseOut::create(MoveTo::create(0.1f, to), 5.0f)));
    };
    auto zoomOut = [this] {
        Director::get().setTimeScale(1.0f);
        runAction(Spawn::create(EaseOut::create(ScaleTo::create(1.0f, 1.0f), 5.0f),
                                EaseOut::create(MoveTo::create(1.0f, {0, 0}), 5.0f)));
    };
    // The return takes 1 second, but the flag is held for 1.5, so the layer is back in place
    // before another zoom or a shake may start.
    world_->runAction(Sequence::create(CallFunc::create(zoomIn), DelayTime::create(0.1f), CallFunc::create(zoomOut),
                                       DelayTime::create(1.5f), CallFunc::create([this] { killCameraRunning = false; })));
}

void CGameLayer::moveCamear(eng::Vec2 target) {
    if (cameraPanning) return;
    cameraPanning = true;
    panTookPause_ = !GAME_PAUSE;
    pauseGame();
    if (bars_) bars_->setVisible(true);
    using namespace eng;
    Vec2 worldStart = world_->position();
    Vec2 foregroundStart = foreground_->position();

    auto barsIn = [this] {
        if (upperBar_) upperBar_->runAction(MoveTo::create(1.0f, {upperBar_->positionX(), 400}));
        if (lowerBar_) lowerBar_->runAction(MoveTo::create(1.0f, {lowerBar_->positionX(), 80}));
        if (Global* g = Singleton<Global>::instance(); g->gameUILayer) g->gameUILayer->setVisible(false);
    };
    auto barsOut = [this] {
        if (upperBar_) upperBar_->runAction(MoveTo::create(1.0f, {upperBar_->positionX(), 480}));
        if (lowerBar_) lowerBar_->runAction(MoveTo::create(1.0f, {lowerBar_->positionX(), 0}));
    };
    auto end = [this] {
        if (bars_) bars_->setVisible(false);
        if (Global* g = Singleton<Global>::instance(); g->gameUILayer) g->gameUILayer->setVisible(true);
        // Over before its pause is given back: a pause screen opened during the pan keeps
        // the patrols still too.
        cameraPanning = false;
        resumeGame();
    };
    world_->runAction(Sequence::create(CallFunc::create(barsIn), DelayTime::create(1.0f), MoveTo::create(2.0f, target),
                                       DelayTime::create(1.0f), MoveTo::create(2.0f, worldStart),
                                       CallFunc::create(barsOut), DelayTime::create(1.0f), CallFunc::create(end)));
    foreground_->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(2.0f, target * kForegroundParallax),
                                            DelayTime::create(1.0f), MoveTo::create(2.0f, foregroundStart)));
    if (BgLayer* level = Singleton<Global>::instance()->bgLayer) level->setBgMove();
    world_->runAction(SceneryFollow::create(kPanSeconds));
}

void CGameLayer::setShake(float duration, float strength) {
    // One battlefield shake at a time, whatever the registry says: a second one would take the
    // first's jitter for the spot to come back to, and leave the battlefield off its place.
    if (Singleton<Global>::instance()->shake || killCameraRunning || getActionByTag(kShakeTag)) return;
    Shake* shake = Shake::create(duration, strength);
    shake->setTag(kShakeTag);
    runAction(shake);
}

} // namespace game
