#include "game/app/AppDelegate.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ContentProblemScene.h"
#include "game/app/EssentialContent.h"
#include "game/app/GamePause.h"
#include "game/app/GameLanguage.h"
#include "game/app/GameOpenInit.h"
#include "game/app/HostRequests.h"
#include "game/battle/BattleReport.h"
#include "game/battle/StateHash.h"
#include "game/menu/HubReport.h"
#include "game/app/LayoutPreviewScene.h"
#include "game/app/LoadingLayer.h"
#include "game/app/MenuKeys.h"
#include "game/app/PopupHelpers.h"
#include "game/app/SceneFlow.h"
#include "game/app/TostLayer.h"
#include "game/data/GameProgress.h"
#include "game/data/InitGame.h"
#include "game/data/ProgressStore.h"

#include <nlohmann/json.hpp>

namespace game {

AppDelegate::AppDelegate(LaunchOptions options) : options_(std::move(options)) {}

AppDelegate::~AppDelegate() {
    finishSaves();  // the game is ending: its last saves reach the disk first
    if (date_) setGameClock(clockBefore_);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The design screen (854 × 480, stretched to fit) and the 1/60 s frame are the director's own.
    eng::Director& director = eng::Director::get();
    if (!options_.contentDir.empty()) director.resources().setRoot(options_.contentDir);
    eng::gameRandom().seed48(options_.seed);
    if (!options_.date.empty() && !date_) {
        LocalDate day;
        if (!parseMonthDay(options_.date, day)) {
            eng::logError("the date \"" + options_.date + "\" is not MMDD; the game cannot start");
            return false;
        }
        date_ = std::make_unique<FixedClock>(day);
        clockBefore_ = setGameClock(date_.get());
    }
    if (!openProgressStore(options_.saveDir))
        eng::logError("the game runs without keeping its progress (the store said why)");

    startLanguage(options_.language, options_.systemLocales);

    // Said plainly, and shown on the screen, before anything is read from broken content.
    clearContentFailure();
    StartProblem problem = essentialContentProblem(options_.level, &argumentRefused_);
    if (!problem.empty()) return cannotStart(problem);

    InitGame();
    bindMenuKeys();
    setPendingSpawnOrders(options_.spawn);

    if (!options_.previewLayout.empty()) {
        const std::string file = LayoutPreviewScene::fileOf(options_.previewLayout);
        if (!director.resources().exists(file)) {
            argumentRefused_ = true;
            return cannotStart({"no_layout", {director.resources().fullPath(file)}});
        }
        // One layout alone, for designers and screenshots, instead of the title.
        director.runWithScene(LayoutPreviewScene::create(options_.previewLayout));
        return true;
    }

    eng::Scene* title = createTitleScene();
    if (!title) return false;
    director.runWithScene(title);

    if (options_.level > 0) {
        // Straight into a level: the loading screen before a battle, without waiting for the tap.
        Game_LEVEL = options_.level;
        GameOpenInit();  // the battle needs the sheets and skeletons the hub's preload brings
        if (!skeletonData_role[0]) return cannotStart({"soldier_unreadable", {"role/zhujiao1"}});
        if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeBattle)) {
            title->addChild(loading);
            loading->startLoading();
        }
    }
    return true;
}

bool AppDelegate::cannotStart(const StartProblem& problem) {
    eng::logError("the game cannot start: " + startProblemText(problem, "en"));
    // The string table may be what is broken: the screen says it in words it carries itself.
    cannotStartLanguage_ = carriedLanguage(startProblemLanguages(), options_.language, options_.systemLocales);
    eng::Director::get().runWithScene(ContentProblemScene::create(problem, cannotStartLanguage_));
    return false;
}

// In the background the system may end the game without a word: the saves made reach the disk now.
void AppDelegate::applicationDidEnterBackground() {
    eng::Director::get().stopAnimation();
    finishSaves();
}

void AppDelegate::applicationWillEnterForeground() { eng::Director::get().startAnimation(); }

void AppDelegate::report(nlohmann::json& out) const {
    out["saveDir"] = progressStoreFolder();
    out["coins"] = getBase(GameMoney);
    out["diamonds"] = getBase(GameGod);
    out["level"] = Game_LEVEL;
    out["levelSave"] = s_LevelSave;
    out["grenades"] = s_LeiNum;
    out["paused"] = int(GAME_PAUSE);
    out["popups"] = openPopups();
    out["toasts"] = TostLayer::openTexts();
    out["day"] = G_verDay;
    out["settings"] = {{"music", MOUNT_MUSIC != 0},
                       {"sound", MOUNT_SOUND != 0},
                       {"joystick", MOUNT_Touch ? "floating" : "fixed"},
                       {"fullScreen", MOUNT_FullScreen != 0}};
    out["language"] = cannotStartLanguage_.empty() ? currentLanguage() : cannotStartLanguage_;
    out["stateHash"] = StateHash::ofGame().hex();
    reportBattle(out);
    reportHub(out);
}

bool AppDelegate::quitRequested() const { return isQuitRequested(); }

} // namespace game
