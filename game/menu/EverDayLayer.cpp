/*
 * Fills a popup from the reward records and hands out one reward per claim. s_EveryDay_Index
 * counts the claims made so far: it decides which tiles are ticked and which record is granted
 * next, while b_EveryDay_Open decides whether the claim button shows. A press on that button runs
 * claim, which grants through onListener, moves the index on, closes the day, notes the date,
 * saves and removes the popup. What must last lives in those globals, so a popup built later
 * starts from them.
 */
#include "game/menu/EverDayLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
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
constexpr const char* kClaimed = "领取成功";

// Reward types of "atype".
constexpr int kCoins = 2;
constexpr int kGun = 4;
constexpr int kDiamonds = 5;

// Reads a number from a reward record as a float and cuts off any fraction; types, icon numbers
// and amounts all come through here.
int field(int key, const char* name) { return int(getXml_float(kLadder, key, name)); }

} // namespace

EverDayLayer* EverDayLayer::create() { return eng::createAutoreleased<EverDayLayer>(); }

bool EverDayLayer::init() {
    if (!eng::Layer::init()) return false;
    G_setAdv(kOpenAdvertisement);
    eng::Widget* layout = buildPopup(this, kReward);
    if (!layout) return false;
    close_ = findMenuWidget(layout, kReward, names::kWidgetDailyClose);
    if (!close_) return false;  // a popup nobody can close would cover the hub for good

    // One handler serves the buttons and the tiles; onButton tells them apart by the sender.
    auto handler = [this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); };
    claim_ = findMenuWidget(layout, kReward, names::kWidgetDailyClaim);
    for (eng::Widget* button : {claim_, close_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener(handler);
    }
    // claim() does not test b_EveryDay_Open itself, so the button has to stay hidden while the
    // flag is false.
    if (claim_ && !b_EveryDay_Open) claim_->setVisible(false);

    for (int d = 0; d < kDays; ++d) {
        eng::Widget* day = findMenuWidget(layout, kReward, text(names::kWidgetDailyDay, d));
        if (day) {
            day->setTouchEnabled(true);
            day->addTouchEventListener(handler);  // the tiles themselves do nothing
            eng::Sprite* picture = nullptr;
            switch (field(d, "atype")) {
            case kGun:
                // The frame name takes the icon number as it stands, while onListener subtracts 1
                // to find the gun.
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
                // A child is placed from the tile's lower left corner, so half the size is its
                // middle.
                eng::Size size = day->contentSize();
                picture->setPosition(size.width / 2, size.height / 2 + kPictureRaise);
                day->addChild(picture);
            }
        }
        std::string caption = getXml_char(kLadder, d, "name") + "x" + getXml_char(kLadder, d, "num");
        if (auto* label = findMenuWidget<eng::Text>(layout, kReward, text(names::kWidgetDailyCaption, d)))
            label->setString(caption);
        // After three claims tiles 0 to 2 are ticked; from the seventh claim on, all of them.
        if (eng::Widget* tick = findMenuWidget(layout, kReward, text(names::kWidgetDailyTick, d)))
            tick->setVisible(d < s_EveryDay_Index);
    }
    return true;
}

void EverDayLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    if (sender == claim_) claim();
    else if (sender == close_) removeFromParent(true);
}

void EverDayLayer::claim() {
    // The ladder has seven rungs: once they are all taken, the last one is granted again.
    onListener(std::min(s_EveryDay_Index, kDays - 1));
    // Moves on only after the grant above has used the old value. It keeps growing past seven, and
    // the cap is applied when it is read.
    s_EveryDay_Index += 1;
    b_EveryDay_Open = false;
    G_setAdv(kClaimAdvertisement);
    // Only the first free entry is written, then the loop stops.
    for (int i = 0; i < kDayDates; ++i) {
        if (s_EveryDayDate[i] > 0) continue;
        // The claim that would fill the last entry empties the list instead, as the start days do.
        if (i == kDayDates - 1) s_EveryDayDate.fill(0);
        else s_EveryDayDate[i] = G_verDay;
        break;
    }
    // onListener saved before the index, the flag and the dates changed, so they need this second
    // save.
    saveGame();
    removeFromParent(true);
}

void EverDayLayer::onListener(int key) {
    switch (field(key, "atype")) {
    case kGun: {
        // Icons count from 1 and guns from 0: icon 3 is gun 2.
        int gun = field(key, "icon") - 1;
        // Raises a state of 0 to 1 but never lowers a higher one, so a gun already further along
        // keeps its state.
        if (GunState* state = s_gunList.find(gun)) state->state = std::max(state->state, 1);
        else eng::logErrorOnce(text("day7:%d:icon", key), std::string("xml/") + kLadder + " record " +
                                                               std::to_string(key) + ": \"icon\" names no gun");
        break;
    }
    case kDiamonds:
        mountBase(GameGod, field(key, "num"));
        break;
    case kCoins:
        mountBase(GameMoney, field(key, "num"));
        break;
    default:
        break;
    }
    saveGame();
    // The toast goes on the scene because claim() removes this popup right afterwards, and a child
    // would go with it.
    if (eng::Scene* running = eng::Director::get().runningScene())
        if (TostLayer* toast = TostLayer::createTost(0, kClaimed)) running->addChild(toast, kToastZOrder);
}

} // namespace game
