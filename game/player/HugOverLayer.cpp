#include "game/player/HugOverLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"

#include <algorithm>

namespace game {

HugOverLayer* HugOverLayer::create() { return eng::createAutoreleased<HugOverLayer>(); }

HugOverLayer::HugOverLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    if (pausedBattle_) pauseGame();
}

HugOverLayer::~HugOverLayer() {
    if (pausedBattle_ && Singleton<Global>::instance()->inScene) resumeGame();
}

std::string HugOverLayer::storyProgress() {
    if (!n_LevelName.empty()) return n_LevelName;
    const LevelData* level = levelRecord(Game_LEVEL);
    return contentText(level->iconIdKey, level->iconId);
}

bool HugOverLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutSurvivalOver);
    if (!layout) return false;
    if (CGameLayer* world = CGameLayer::current()) world->outcome = "starved";

    if (auto* label = findAs<eng::Text>(layout, names::kWidgetBestRun)) label->setTextKey("xinjiesuan.best_run", {std::to_string(s_max_sumday)});
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetThisRun)) label->setTextKey("xinjiesuan.this_run", {std::to_string(s_max_day)});
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetStoryProgress))
        label->setTextKey("xinjiesuan.story", {storyProgress()});
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetBestWealth)) label->setTextKey("xinjiesuan.best_wealth", {std::to_string(s_max_god)});

    // The run is over before the player leaves: the campaign starts again at level 1, day 0, and
    // the new run is fed as a new game is. Left at 0, every battle would starve at once, and with
    // no food and no diamonds to buy any the player could never play again.
    s_LevelSave = 1;
    s_max_day = 0;
    s_HargHp = std::min(kStartSatiety, s_RoleHugMax);
    saveGame();

    return onRelease(layout, names::kWidgetSurvivalOverClose, [this] {
               if (leaving_) return;
               eng::Scene* running = eng::Director::get().runningScene();
               LoadingLayer* loading = running ? LoadingLayer::createLoading(LoadingLayer::kModeHub) : nullptr;
               if (!loading) return;
               leaving_ = true;
               running->addChild(loading);
               // Out of sight, but still holding the battle paused until the loading bar replaces
               // it: a battle running on under the bar could still kill the soldier, and the defeat
               // screen would open over the loading screen.
               setVisible(false);
           }) != nullptr;
}

} // namespace game
