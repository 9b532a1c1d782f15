#include "frontends/autoplay/AutoPlayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/TouchableWidgets.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/menu/CLevelLayer.h"
#include "game/menu/OutScene.h"

#include <algorithm>
#include <cstdio>

// The campaign's visits to the hub between battles: the title, the tutorial, the daily reward,
// meals, the house's advertisement, the gun shop, and the next level from the map.

namespace names = game::names;

namespace {

constexpr float kHubMeal = 40;           // percent of hunger under which he eats between battles
constexpr int kFoodOffer = 3;            // the supply shop's cheapest food...
constexpr int kFoodPrice = 50;           // ...for this many diamonds
constexpr int kShopDrags = 4;            // drags along the gun shop's row before giving up on a card
constexpr int kBranchTries = 2;          // a branch level lost this often is left for good
constexpr std::uint64_t kHubFramesMax = 20000;  // frames between battles before the campaign gives up

} // namespace

void AutoPlayer::playHub(eng::Director& d, std::uint64_t frame) {
    if (++hubFrames_ > kHubFramesMax) {
        // Something on the way to the next battle does not answer the bot: better a campaign that
        // stops and says where than one that idles until --frames runs out.
        std::vector<std::string> popups = popupsFrontFirst(d);
        std::string open;
        for (const std::string& p : popups) open += (open.empty() ? "" : ", ") + p;
        stopReason_ = "the campaign played no battle for " + std::to_string(kHubFramesMax) + " frames (in " +
                      d.runningScene()->className() + (open.empty() ? "" : " under " + open) + ")";
        finished_ = true;
        return;
    }
    if (tap(d, names::kWidgetStart)) return;         // the title
    if (tap(d, names::kWidgetLoadingStart, "LoadingLayer")) return;  // a loading screen waiting for a tap
    std::vector<std::string> popups = popupsFrontFirst(d);
    // The tutorial leads with its own box, whatever it opens over the house.
    if (std::find(popups.begin(), popups.end(), "HelpLayer") != popups.end() && tap(d, names::kWidgetTalkBox)) return;
    for (const std::string& popup : popups) {
        if (popup == "EverDayLayer") {
            if (tap(d, names::kWidgetDailyClaim)) return;
            if (tap(d, names::kWidgetDailyClose)) return;
        }
        if (popup == "TostGunLayer" && wantGun_ >= 0) continue;  // the purchase below uses it
        // The meal below opened these to eat or buy food, and closes them itself when done.
        if (popup == "HugDjLayer" || popup == "LifeLayer") continue;
        if (answerPopup(d, popup, frame)) return;
    }
    game::OutScene* hub = game::Singleton<game::Global>::instance()->outScene;
    if (!hub) return;
    int page = hub->page();

    // Hungry: eat from the backpack, or buy food for diamonds when there is none.
    float hunger = 100.0f * float(game::s_HargHp) / float(std::max(1, game::s_RoleHugMax));
    bool open = false;
    for (const char* layer : {"HugDjLayer", "LifeLayer"})
        if (std::find(popups.begin(), popups.end(), layer) != popups.end()) open = true;
    if (hunger < kHubMeal || open) {
        int food = -1;
        for (int i = 0; i < game::kFoodKinds; ++i)
            if (game::s_HargData[i] > 0) food = i;
        char button[32];
        if (std::find(popups.begin(), popups.end(), "HugDjLayer") != popups.end()) {
            std::snprintf(button, sizeof button, names::kWidgetSupplyButton, food);
            if (hunger < kHubMeal && food >= 0 && tap(d, button)) return;
            tap(d, names::kWidgetSuppliesClose);
            return;
        }
        if (std::find(popups.begin(), popups.end(), "LifeLayer") != popups.end()) {
            int offer = game::GameGod.value >= kFoodPrice ? kFoodOffer : -1;
            std::snprintf(button, sizeof button, names::kWidgetSupplyButton, offer);
            if (hunger < kHubMeal && food < 0 && offer >= 0 && tap(d, button)) return;
            tap(d, names::kWidgetSuppliesClose);
            return;
        }
        if (hunger < kHubMeal && page == game::OutScene::kPageHouse) {
            if (food >= 0 && tap(d, names::kWidgetHouseBackpack)) return;
            if (food < 0 && game::GameGod.value >= kFoodPrice && tap(d, names::kWidgetHubSupplyShop)) return;
        }
    }
    // The house's advertisement pays diamonds while today's allowance lasts.
    if (page == game::OutScene::kPageHouse && !advertWatched_ && tap(d, names::kWidgetHouseAdvert)) {
        advertWatched_ = true;
        return;
    }

    // Shopping: the strongest gun the coins buy, into the second pack slot.
    if (hubStep_ == 0) {
        wantGun_ = gunToBuy();
        hubStep_ = 1;
    }
    if (wantGun_ >= 0) {
        if (std::find(popups.begin(), popups.end(), "TostGunLayer") != popups.end()) {
            bool owned = game::s_gunList[wantGun_].state > 0;
            if (!owned && tap(d, names::kWidgetGunBuy)) return;
            if (owned && tap(d, names::kWidgetGunEquip)) {
                wantGun_ = -1;
                return;
            }
            wantGun_ = -1;  // neither button: nothing more to do here
            tap(d, names::kWidgetGunClose);
            return;
        }
        if (page == game::OutScene::kPageGunShop) {
            char card[32];
            std::snprintf(card, sizeof card, names::kWidgetGunShopButton, wantGun_);
            if (tap(d, card)) return;
            // Off the shop's window: drag the row of cards along, below the cards themselves.
            eng::TouchableWidget row;
            if (shopDrags_ >= kShopDrags || !findOnScreen(d, names::kWidgetGunShopScroll, row)) {
                wantGun_ = -1;
                return;
            }
            ++shopDrags_;
            float y = row.rect.minY() + 20;
            drag(d, {row.rect.midX() + 250, y}, {row.rect.midX() - 250, y});
            return;
        }
        if (page == game::OutScene::kPageHouse) {
            tap(d, names::kWidgetHouseSlot2);
            return;
        }
        tap(d, names::kWidgetHubBack);
        return;
    }

    // Then a battle: a branch level not yet won if the map offers one, else the main level.
    if (page == game::OutScene::kPageGunShop) {
        tap(d, names::kWidgetHubBack);
        return;
    }
    if (page == game::OutScene::kPageHouse) {
        tap(d, names::kWidgetHouseMap);
        return;
    }
    bool branchTurn = !log_.empty() && log_.back().value("level", 0) < game::CLevelLayer::kBranchLevelBase &&
                      log_.back().value("outcome", "") == "won";
    if (game::CLevelLayer* map = hub->levelMap(); map && branchTurn) {
        for (int b = 1; b <= game::CLevelLayer::kBranchButtons; ++b) {
            int level = map->branchLevelOn(b);
            int played = level + game::CLevelLayer::kBranchLevelBase;
            if (level > 0 && !branchesWon_.count(played) && branchTries_[played] < kBranchTries) {
                char button[32];
                std::snprintf(button, sizeof button, names::kWidgetLevelButton, b);
                if (tap(d, button)) return;
            }
        }
    }
    char level[32];
    std::snprintf(level, sizeof level, names::kWidgetLevelButton, 0);
    tap(d, level);
}

// The gun a player with these coins would buy next: the best damage rating on sale for coins that
// he does not own and can afford; -1 for none.
int AutoPlayer::gunToBuy() const {
    int best = -1;
    for (int g = 1; g < game::kGunCount; ++g) {
        const game::GunData& gun = game::x_Gun[g];
        if (game::s_gunList[g].state > 0 || gun.money <= 0 || gun.money > game::GameMoney.value) continue;
        if (best < 0 || gun.dps > game::x_Gun[best].dps) best = g;
    }
    // Only an upgrade on what the second slot already holds.
    int held = game::s_RolePackList[1];
    if (best >= 0 && held >= 0 && held < game::kGunCount && game::x_Gun[held].dps >= game::x_Gun[best].dps) return -1;
    return best;
}

