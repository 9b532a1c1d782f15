#include "game/player/HugOverLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"

#include <cstdio>

namespace game {

namespace {
// These lines carry a level title of any length, so they are formatted whole rather than into
// the 32-byte short-text buffer.
template <class... Args>
std::string line(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}
} // namespace

HugOverLayer* HugOverLayer::create() { return eng::createAutoreleased<HugOverLayer>(); }

HugOverLayer::HugOverLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    if (pausedBattle_) pauseGame();
}

HugOverLayer::~HugOverLayer() {
    if (pausedBattle_ && Singleton<Global>::instance()->inScene) resumeGame();
}

std::string HugOverLayer::storyProgress() {
    if (!n_LevelName.empty()) return n_LevelName;
    return levelRecord(Game_LEVEL)->iconId;
}

bool HugOverLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutSurvivalOver);
    if (!layout) return false;
    if (CGameLayer* world = CGameLayer::current()) world->outcome = "starved";

    if (auto* label = findAs<eng::Text>(layout, names::kWidgetBestRun)) label->setString(line("最长生存天数: %d", s_max_sumday));
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetThisRun)) label->setString(line("本次生存天数: %d", s_max_day));
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetStoryProgress))
        label->setString(line("剧情推进程度: %s", storyProgress().c_str()));
    if (auto* label = findAs<eng::Text>(layout, names::kWidgetBestWealth)) label->setString(line("最佳财富: %d钻石", s_max_god));

    // The run is over before the player leaves: the campaign starts again at level 1, day 0.
    s_LevelSave = 1;
    s_max_day = 0;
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
