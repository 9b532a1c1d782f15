#include "game/battle/InScene.h"

#include "engine/scene/Director.h"
#include "game/app/GamePause.h"
#include "game/app/LoadingLayer.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/BgLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/data/GameProgress.h"
#include "game/enemy/SpawnOrders.h"
#include "game/player/GameUILayer.h"
#include "game/player/HugDjLayer.h"
#include "game/player/HugOverLayer.h"

namespace game {

int m_Charboo_Fuhuo_num = 0;
int m_Charboo_Hous_date = 0;

InScene* InScene::create() { return eng::createAutoreleased<InScene>(); }

InScene::InScene() { Singleton<Global>::instance()->inScene = this; }

InScene::~InScene() {
    purgeLayoutReader();
    eng::TextureCache& textures = eng::Director::get().textureCache();
    textures.removeAll();
    removeFromParent();
    Global* g = Singleton<Global>::instance();
    if (g->inScene == this) g->inScene = nullptr;
}

bool InScene::init() {
    if (!Scene::init()) return false;
    // The child order is also the drawing order: world, then level, then HUD.
    CGameLayer* world = CGameLayer::create();
    if (!world) return false;
    addChild(world);
    BgLayer* level = BgLayer::create();
    if (!level) return false;
    addChild(level);
    if (GameUILayer* hud = GameUILayer::create()) addChild(hud);

    m_Charboo_Fuhuo_num = 0;
    m_Charboo_Hous_date = 0;
    n_pausum_Idx = 0;
    s_max_day = countUp(s_max_day, kMostBattles);
    saveGame();
    resumeGame();

    // The battle reads the direction and press keys itself; they move a menu focus only in
    // its popups, whose back key then closes them before this one hears it.
    setKeysMoveFocus(false);
    eng::Director::get().eventDispatcher().addKeyListener(this, [this](const std::string& key, bool down) {
        if (down && (key == "escape" || key == "pad-back")) onBackKey();
    });
    scheduleUpdate();
    return true;
}

void InScene::update(float dt) {
    Global* g = Singleton<Global>::instance();
    if (!GAME_PAUSE) {
        placePendingSpawnOrders();  // enemies asked for on the command line
        if (g->gameLayer) g->gameLayer->update(dt);
        if (g->bgLayer) g->bgLayer->update(dt);
        if (g->gameUILayer) g->gameUILayer->update(dt);
    }
    // The backpack keeps working while it holds the battle paused.
    if (g->hugDjLayer) g->hugDjLayer->update(dt);
}

void InScene::onBackKey() {
    Global* g = Singleton<Global>::instance();
    if (g->pauseLayer || (g->gameLayer && g->gameLayer->killCameraRunning)) return;
    // On the way out (a loading bar over the battle) there is nothing left to pause, and once the
    // battle is over (its result, or the end of a run) there is nothing left to go on with.
    if (g->resultLayer) return;
    for (const auto& child : children())
        if (dynamic_cast<LoadingLayer*>(child.get()) || dynamic_cast<HugOverLayer*>(child.get())) return;
    GameUILayer::openPauseScreen();
}

} // namespace game
