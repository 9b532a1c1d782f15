#include "game/menu/EverDayLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/app/TostLayer.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/IntBase.h"
#include "game/data/XmlLookup.h"
#include "game/menu/MenuWidgets.h"

#include <algorithm>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

const char* const kReward = names::kLayoutDailyReward;
const char* const kLadder = names::kXmlDailyRewards;
constexpr int kOpenAdvertisement = 120;
constexpr int kClaimAdvertisement = 10;
constexpr float kGunTilt = -40;         // degrees: gun rewards lie aslant on their tile
constexpr float kPictureRaise = 10;     // above the tile's middle, over the caption

// Reward types of "atype".
constexpr int kCoins = 2;
constexpr int kGun = 4;
constexpr int kDiamonds = 5;

// Reads a number from a reward record as a float and cuts off any fraction; types, icon numbers
// and amounts all come through here.
int field(int key, const char* name) { return int(getXml_float(kLadder, key, name)); }

// The seven days go round: the claim after the seventh is the first day's again.
int rungOf(int claim) { return std::max(claim, 0) % EverDayLayer::kDays; }

// The rungs of the current round already taken: all seven on the day the seventh is claimed, none
// once the next round is open.
int takenThisRound() {
    if (s_EveryDay_Index <= 0) return 0;
    return b_EveryDay_Open ? rungOf(s_EveryDay_Index) : rungOf(s_EveryDay_Index - 1) + 1;
}

// Today's rung: the one waiting to be claimed, or the one claimed today.
int todaysRung() { return b_EveryDay_Open || s_EveryDay_Index <= 0 ? rungOf(s_EveryDay_Index) : rungOf(s_EveryDay_Index - 1); }

std::string coins(int n) { return tr("toast.plus_coins", {std::to_string(n)}); }
std::string diamonds(int n) { return tr("toast.plus_diamonds", {std::to_string(n)}); }

} // namespace

EverDayLayer* EverDayLayer::create() { return eng::createAutoreleased<EverDayLayer>(); }

bool EverDayLayer::init() {
    if (!eng::Layer::init()) return false;
    G_setAdv(kOpenAdvertisement);
    eng::Widget* layout = buildPopup(this, kReward);
    if (!layout) return false;
    close_ = findMenuWidget(layout, kReward, names::kWidgetDailyClose);
    if (!close_) return false;  // a popup nobody can close would cover the hub for good

    auto handler = [this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); };
    claim_ = findMenuWidget(layout, kReward, names::kWidgetDailyClaim);
    for (eng::Widget* button : {claim_, close_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener(handler);
    }
    if (claim_ && !b_EveryDay_Open) claim_->setVisible(false);

    for (int d = 0; d < kDays; ++d) {
        eng::Widget* day = findMenuWidget(layout, kReward, text(names::kWidgetDailyDay, d));
        if (day) {
            day->setTouchEnabled(true);
            day->addTouchEventListener(handler);  // the tiles themselves do nothing
            eng::Sprite* picture = nullptr;
            switch (field(d, "atype")) {
            case kGun:
                picture = eng::Sprite::createWithSpriteFrameName(text(names::kFrameGunIcon, field(d, "icon")));
                if (picture) picture->setRotation(kGunTilt);
                break;
            case kDiamonds:
                picture = eng::Sprite::createWithSpriteFrameName(names::kFrameDailyDiamonds);
                break;
            case kCoins:
                picture = eng::Sprite::createWithSpriteFrameName(names::kFrameDailyCoins);
                break;
            default:
                break;
            }
            if (picture) {
                eng::Size size = day->contentSize();
                picture->setPosition(size.width / 2, size.height / 2 + kPictureRaise);
                day->addChild(picture);
            }
        }
        std::string caption = tr("reward.caption", {contentText(kLadder, std::to_string(d), "name", getXml_char(kLadder, d, "name")),
                                                    getXml_char(kLadder, d, "num")});
        if (auto* label = findMenuWidget<eng::Text>(layout, kReward, text(names::kWidgetDailyCaption, d)))
            label->setString(caption);
        if (eng::Widget* tick = findMenuWidget(layout, kReward, text(names::kWidgetDailyTick, d)))
            tick->setVisible(d < takenThisRound());
        if (day && d == todaysRung())
            if (eng::Widget* today = findMenuWidget(layout, kReward, names::kWidgetDailyToday)) {
                today->setPosition(day->position());
                today->setContentSize(day->contentSize());
                today->setVisible(true);
            }
    }
    return true;
}

void EverDayLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    if (sender == claim_) claim();
    else if (sender == close_) removeFromParent(true);
}

void EverDayLayer::claim() {
    // The reward and the claim's bookkeeping in one save: a claim is never paid twice, or lost.
    saveTogether([this] {
        onListener(rungOf(s_EveryDay_Index));
        s_EveryDay_Index = countUp(s_EveryDay_Index, kMostClaims);
        b_EveryDay_Open = false;
        G_setAdv(kClaimAdvertisement);
        for (int i = 0; i < kDayDates; ++i) {
            if (s_EveryDayDate[i] > 0) continue;
            // The claim that would fill the last entry empties the list instead, as the start days do.
            if (i == kDayDates - 1) s_EveryDayDate.fill(0);
            else s_EveryDayDate[i] = G_verDay;
            break;
        }
        saveGame();
    });
    removeFromParent(true);
}

void EverDayLayer::onListener(int key) {
    std::string given;  // what the toast says was given
    switch (field(key, "atype")) {
    case kGun: {
        int gun = field(key, "icon") - 1;
        GunState* state = s_gunList.find(gun);
        if (!state || !x_Gun.contains(gun)) {
            eng::logErrorOnce(text("day7:%d:icon", key), std::string("xml/") + kLadder + " record " +
                                                             std::to_string(key) + ": \"icon\" names no gun");
        } else if (state->state <= 0) {
            state->state = 1;
            given = tr("toast.got", {contentText(x_Gun[gun].nameKey, x_Gun[gun].name)});
        } else if (x_Gun[gun].money > 0) {
            // A gun he already owns is worth its price, in the money the shop sells it for.
            mountBase(GameMoney, x_Gun[gun].money);
            given = coins(x_Gun[gun].money);
        } else {
            mountBase(GameGod, x_Gun[gun].money1);
            given = diamonds(x_Gun[gun].money1);
        }
        break;
    }
    case kDiamonds:
        mountBase(GameGod, field(key, "num"));
        given = diamonds(field(key, "num"));
        break;
    case kCoins:
        mountBase(GameMoney, field(key, "num"));
        given = coins(field(key, "num"));
        break;
    default:
        break;
    }
    saveGame();
    std::string said = given.empty() ? tr("toast.claimed") : tr("toast.claimed_given", {given});
    if (eng::Scene* running = eng::Director::get().runningScene())
        if (TostLayer* toast = TostLayer::createTost(0, said)) running->addChild(toast, kToastZOrder);
}

} // namespace game
