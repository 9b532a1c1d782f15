/*
 * Fills the level map from the saved progress and the level tables, then turns a tap on it into a
 * battle. init() must run first: it stores the buttons by number, draws the branch records into
 * branchLevel_ and hooks up the touch and scroll listeners. From then on touches and scroll events
 * meet in guard, onButton() turns the tapped widget back into its number, and start() writes the
 * chosen level into Game_LEVEL before it adds the loading layer.
 */
#include "game/menu/CLevelLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/GameOpenInit.h"
#include "game/app/HostRequests.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/data/XmlLookup.h"
#include "game/menu/MenuWidgets.h"

#include <algorithm>

namespace game {
namespace {
ShortText text;  // this module's short-text buffer

const char* const kMap = names::kLayoutLevelMap;
constexpr int kMissionSkeleton = 2;  // "mission_act" among the interface skeletons
constexpr int kAdvertisement = 120;
constexpr int kMainButton = 0;
constexpr int kLevelCleared = 2;  // s_LevelList: 0 locked, 1 open, 2 cleared

} // namespace

CLevelLayer* CLevelLayer::create() { return eng::createAutoreleased<CLevelLayer>(); }

bool CLevelLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Widget* layout = widgeGUI(kMap);
    if (!layout) return false;
    addChild(layout);

    // The animation is optional: without its skeleton data the page is still built, while a
    // missing layout above makes init() fail.
    if (eng::SkeletonData* data = skeletonData_other[kMissionSkeleton]) {
        if (eng::SkeletonAnimation* act = eng::SkeletonAnimation::createWithData(data)) {
            addChild(act);
            act->setAnimation(0, names::kLevelMapAnimation, true);
        }
    }

    scrollView_ = findMenuWidget<eng::ScrollView>(layout, kMap, names::kWidgetLevelScroll);
    if (eng::Widget* spare = findMenuWidget(layout, kMap, names::kWidgetLevelScrollSpare)) spare->setVisible(false);

    // Without enough branch levels for four different ones, the buttons left over stay empty.
    int branches = std::clamp(n_ZhiNum, 0, kBranchButtons);
    // Button 0 takes the main level, 1 to 4 the branches, and 5 to 20 lose their marker. With
    // n_ZhiNum at 2, buttons 3 and 4 are emptied and their branchLevel_ entries stay -1, so a tap
    // on them starts nothing.
    for (int i = 0; i < kButtons; ++i) {
        buttons_[i] = findMenuWidget(layout, kMap, text(names::kWidgetLevelButton, i));
        if (buttons_[i]) {
            buttons_[i]->setTouchEnabled(true);
            buttons_[i]->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });
        }
        eng::Widget* marker = findMenuWidget(layout, kMap, text(names::kWidgetLevelMarker, i));
        if (i == kMainButton) {
            auto* title = findMenuWidget<eng::Text>(layout, kMap, text(names::kWidgetLevelTitle, 0));
            auto* number = findMenuWidget<eng::Text>(layout, kMap, names::kWidgetLevelNumber);
            if (number) number->setString(text("%d", s_LevelSave));
            const LevelData* level = levelRecord(s_LevelSave);
            n_LevelName = contentText(level->iconIdKey, level->iconId);
            if (title) title->setString(n_LevelName);
            // Played again after it was cleared (the last level, or a new run), it pays nothing more:
            // the card says so.
            const int* state = s_LevelList.find(s_LevelSave - 1);
            // The list counts from 0 and s_LevelSave from 1: level 12 is looked up as entry 11.
            // Without an entry the card keeps its usual text.
            if (state && *state >= kLevelCleared)
                if (auto* kind = findMenuWidget<eng::Text>(layout, kMap, names::kWidgetLevelKind)) kind->setTextKey("level.cleared");
        } else if (i <= kBranchButtons) {
            auto* title = findMenuWidget<eng::Text>(layout, kMap, text(names::kWidgetLevelTitle, i));
            if (i > branches) {
                if (marker) marker->setVisible(false);
                if (title) title->setString("");
                continue;
            }
            int k = 0;
            // Draws again until the record is on no other button. One stays free, because i is at
            // most n_ZhiNum here and just i - 1 records are taken; undrawn entries hold -1, which
            // no draw from 1 upwards can equal.
            do {
                k = int(randRange(1, n_ZhiNum));
            } while (isGenerated(k));
            branchLevel_[i - 1] = k;
            if (title)
                title->setString(contentText(names::kXmlBranchLevels, std::to_string(k), "iconId",
                                             getXml_char(names::kXmlBranchLevels, k, "iconId")));
        } else if (marker) {
            marker->setVisible(false);  // the map's spare buttons are not used
        }
    }

    if (scrollView_)
        scrollView_->addEventListener([this](eng::ScrollView* sender, eng::ScrollEventType type) { onScroll(sender, type); });
    return true;
}

bool CLevelLayer::isGenerated(int key) const {
    return std::find(std::begin(branchLevel_), std::end(branchLevel_), key) != std::end(branchLevel_);
}

// The range check lets start() pass in any button number: 0 and 5 to 20 give -1, as an undrawn
// branch does.
int CLevelLayer::branchLevelOn(int button) const {
    return button >= 1 && button <= kBranchButtons ? branchLevel_[button - 1] : -1;
}

void CLevelLayer::onScroll(eng::ScrollView*, eng::ScrollEventType) { guard.scrolled(); }

void CLevelLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    // The guard has to see the Began event too, since that starts its count; a scroll before the
    // release lifts the count above 1 and the tap is refused.
    if (!guard.tapped(type)) return;
    auto at = std::find(std::begin(buttons_), std::end(buttons_), sender);
    if (at != std::end(buttons_)) start(int(at - std::begin(buttons_)));
}

void CLevelLayer::start(int button) {
    if (button == kMainButton) {
        G_setAdv(kAdvertisement);
        Game_LEVEL = s_LevelSave;
    } else if (branchLevelOn(button) > 0) {
        G_setAdv(kAdvertisement);
        // Record 7 on the button becomes level 1007.
        Game_LEVEL = branchLevelOn(button) + kBranchLevelBase;
    } else {
        return;  // the spare buttons and an empty branch button start nothing
    }
    if (eng::Scene* running = eng::Director::get().runningScene())
        if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeBattle)) running->addChild(loading);
}

} // namespace game
