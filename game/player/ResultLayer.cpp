/*
 * Settles a finished battle while its result screen is being built. init pauses the game, builds
 * the layout for the kind and then, inside one saveTogether, either pays the victory or takes the
 * retreat's hunger. payVictory leaves the level's reward in coins_ and diamonds_, which onVioLis
 * later reads to pay the second reward. backToHub is the way out for the screen's buttons, and it
 * works once.
 */
#include "game/player/ResultLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"

#include <algorithm>

namespace game {

int m_Charboo_Suc_num = 0;

namespace {
ShortText text;  // this module's short-text buffer

constexpr int kEndAdvertisement = 120;
constexpr int kEveryThirdAdvertisement = 10;
constexpr int kDoubleRewardAdvertisement = 1;  // reported as code 101
constexpr int kSurrenderHunger = 10;
constexpr float kCentreX = 427;
constexpr int kLevelCleared = 2, kLevelOpen = 1;

void payDouble() {
    // The route is a plain function that looks the screen up when the reward arrives, so a reward
    // coming after the screen is gone finds null and pays nothing.
    if (ResultLayer* layer = Singleton<Global>::instance()->resultLayer) layer->onVioLis();
}

int collectedCoins() {
    CGameLayer* world = CGameLayer::current();
    return world ? world->coinsCollected : 0;
}
int collectedDiamonds() {
    CGameLayer* world = CGameLayer::current();
    return world ? world->diamondsCollected : 0;
}
} // namespace

ResultLayer* ResultLayer::createResul(int kind) { return eng::createAutoreleased<ResultLayer>(kind); }

ResultLayer::ResultLayer() {
    Singleton<Global>::instance()->resultLayer = this;
    setAdvRewardRoute(kAdvRewardFirst + kDoubleRewardAdvertisement, payDouble);
}

// The battle stays paused: the result screen leaves only with the battle scene.
ResultLayer::~ResultLayer() {
    Global* g = Singleton<Global>::instance();
    // Clears the pointer only if it is still this screen's, as a later one may have taken the
    // place.
    if (g->resultLayer == this) g->resultLayer = nullptr;
}

bool ResultLayer::init(int kind) {
    if (!Layer::init()) return false;
    // Whatever is not kSurrender counts as a victory.
    kind_ = kind == kSurrender ? kSurrender : kVictory;
    G_setAdv(kEndAdvertisement);
    pauseGame();
    layout_ = buildPopup(this, kind_ == kVictory ? names::kLayoutVictory : names::kLayoutSurrender);
    if (!layout_) return false;
    // Without its way out the screen would hold the paused battle for good.
    if (!onRelease(layout_, names::kWidgetResultClose, [this] { backToHub(LoadingLayer::kModeHub); })) return false;

    // The cleared level and its reward in one save: a clear is never paid twice, or lost.
    saveTogether([this] {
        // Found before payVictory runs, because payVictory hides it.
        if (kind_ == kVictory) {
            doubleButton_ = onRelease(layout_, names::kWidgetDoubleReward, [] { G_setAdv(kDoubleRewardAdvertisement); });
            payVictory();
        } else {
            onRelease(layout_, names::kWidgetSurrenderOn, [this] { backToHub(LoadingLayer::kModeHubPage3); });
            onRelease(layout_, names::kWidgetSurrenderShop, [this] { backToHub(LoadingLayer::kModeHubPage3); });
            // Stops at zero: a hunger of 6 becomes 0, not -4.
            s_HargHp = std::max(s_HargHp - kSurrenderHunger, 0);  // the retreat costs hunger
        }
        saveGame();
    });
    return true;
}

void ResultLayer::payVictory() {
    if (CGameLayer* world = CGameLayer::current()) world->outcome = "won";
    int level = Game_LEVEL;
    if (level < kFirstBranchLevel) {
        const LevelData* record = levelRecord(level);
        // Levels count from 1 and the list from 0, so level 5 has its state at index 4, and index
        // 5, looked up below, belongs to level 6.
        int* state = s_LevelList.find(level - 1);
        // Must be read before the state is overwritten below, or each first clear would look like
        // a repeat and pay nothing. A level without an entry counts as not yet cleared.
        bool clearedBefore = state && *state > 1;  // a level pays for its first clear only
        coins_ = clearedBefore ? 0 : record->tkmoney;
        diamonds_ = clearedBefore ? 0 : record->tkgod;
        if (state) *state = kLevelCleared;
        // The last main level has no next one to open.
        if (int* next = s_LevelList.find(level))
            if (*next < kLevelOpen) *next = kLevelOpen;
        s_LevelSave = std::min(s_LevelSave + 1, G_LevelMax);
        if (level >= G_LevelMax) b_EveryDay_Open = true;
        saveGame();
    } else {
        const LevelData* record = levelRecord(level);  // branch levels pay every time
        coins_ = record->tkmoney;
        diamonds_ = record->tkgod;
    }

    // The labels add what was picked up during the battle: a reward of 300 with 45 collected shows
    // 345. The mountBase calls below pay the level's part alone.
    if (auto* label = findAs<eng::Text>(layout_, names::kWidgetResultCoins))
        label->setString(text(" %d", saturatingAdd(coins_, collectedCoins())));
    if (auto* label = findAs<eng::Text>(layout_, names::kWidgetResultDiamonds))
        label->setString(text(" %d", saturatingAdd(diamonds_, collectedDiamonds())));
    mountBase(GameMoney, coins_);
    mountBase(GameGod, diamonds_);

    if (doubleButton_) doubleButton_->setVisible(false);
    // With the double button hidden, the way out takes the middle of the screen.
    if (eng::Widget* close = layout_->seekWidgetByName(names::kWidgetResultClose)) close->setPositionX(kCentreX);

    m_Charboo_Hous_date = 1;
    m_Charboo_Suc_num += 1;
    saveGame();
    // Tested after the count has gone up, so the third, sixth and ninth victories ask, and the
    // first does not.
    if (m_Charboo_Suc_num % 3 == 0) G_setAdv(kEveryThirdAdvertisement);
}

void ResultLayer::onVioLis() {
    if (kind_ != kVictory || doubled_) return;  // one double reward per result
    // Set before anything is paid, so a second call for the same result returns at the test above.
    doubled_ = true;
    if (doubleButton_) doubleButton_->setVisible(false);
    // The second reward covers the sum the labels show, pickups included, unlike the first
    // payment, which was coins_ and diamonds_ alone.
    int coins = saturatingAdd(coins_, collectedCoins()), diamonds = saturatingAdd(diamonds_, collectedDiamonds());
    saveTogether([&] {  // the day's allowance and both rewards in one save
        s_SucVio_Num -= 1;
        mountBase(GameMoney, coins);
        mountBase(GameGod, diamonds);
        saveGame();
    });
    std::string given = tr("toast.doubled", {std::to_string(coins)});
    if (diamonds > 0) given += " " + tr("toast.plus_diamonds", {std::to_string(diamonds)});
    if (eng::Scene* running = eng::Director::get().runningScene())
        if (TostLayer* toast = TostLayer::createTost(0, given)) running->addChild(toast, kToastZOrder);
}

void ResultLayer::backToHub(int mode) {
    if (leaving_) return;
    eng::Scene* running = eng::Director::get().runningScene();
    LoadingLayer* loading = running ? LoadingLayer::createLoading(mode) : nullptr;
    if (!loading) return;
    // Set only once the loading layer exists: a failed attempt leaves the button working, while
    // further taps after a good one cannot stack a second loading layer.
    leaving_ = true;
    running->addChild(loading);
}

} // namespace game
