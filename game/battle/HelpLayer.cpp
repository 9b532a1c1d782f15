#include "game/battle/HelpLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Global.h"
#include "game/app/LoadingLayer.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/TalkFile.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/menu/HouseLayer.h"
#include "game/player/HugDjLayer.h"
#include "game/player/LifeLayer.h"
#include "game/menu/OutScene.h"

#include <algorithm>

namespace game {
namespace {
constexpr eng::Vec2 kPointerAnchor{0.16f, 0.84f};  // the fingertip of the pointing hand
constexpr int kFoodGiven = 0;                      // the tutorial's food: the first kind
constexpr int kFoodSatiety = 100;                  // what eating it gives
constexpr int kHousePopupZ = 100;                  // over the house's soldier and pack pictures
} // namespace

HelpLayer* HelpLayer::create() { return eng::createAutoreleased<HelpLayer>(); }

bool HelpLayer::init() {
    if (!eng::Layer::init()) return false;
    markPopup(this);
    eng::Widget* layout = widgeGUI(names::kLayoutHelp);
    if (!layout || !box_.bind(layout, names::kLayoutHelp)) return false;
    pointer_ = layout->seekWidgetByName(names::kWidgetHelpPointer);
    if (!pointer_) {
        eng::logError("Zom/helplayer.csb has no widget \"Button_pen\"; the tutorial is not shown");
        return false;
    }
    if (!TalkFile::readConversation(names::kTutorialTalk, lines_)) return false;
    addChild(layout);

    // Only the box and the marker lead on; the portraits are only pictures here.
    for (eng::Widget* w : {box_.talkButton, pointer_}) {
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onTouch(sender, type); });
    }
    pointer_->setAnchorPoint(kPointerAnchor);
    pointer_->setVisible(false);
    showLine(0);
    return !finished_;
}

void HelpLayer::onTouch(eng::Widget*, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Began || finished_) return;
    int s = step_;
    step_ = s + 1;
    act(s);
    showLine(s + 1);
}

void HelpLayer::movePointer(float x, float y) { pointer_->setPosition(x, y); }

void HelpLayer::act(int s) {
    Global* g = Singleton<Global>::instance();
    switch (s) {
    case 2:  // up to the top bar
        pointer_->setVisible(true);
        movePointer(443, 450);
        break;
    case 3:  // the supply shop
        movePointer(657, 261);
        if (g->houseLayer)
            if (LifeLayer* shop = LifeLayer::create()) g->houseLayer->addChild(shop, kHousePopupZ);
        break;
    case 4:  // a tin of food, on the house
        movePointer(732, 383);
        s_HargData[kFoodGiven] = countUp(s_HargData[kFoodGiven], kMostFood);
        break;
    case 5:  // close the shop, if the player has not already
        if (g->lifeLayer) {
            g->lifeLayer->closeLayer();
            movePointer(765, 66);
        }
        break;
    case 6:  // the backpack
        movePointer(380, 257);
        if (g->houseLayer)
            if (HugDjLayer* backpack = HugDjLayer::create()) g->houseLayer->addChild(backpack, kHousePopupZ);
        break;
    case 7:  // eat the food
        movePointer(734, 387);
        s_HargHp = std::min(s_HargHp + kFoodSatiety, s_RoleHugMax);
        // The tin it gave may be gone already: it takes back what is left, never more.
        s_HargData[kFoodGiven] = std::max(s_HargData[kFoodGiven] - 1, 0);
        break;
    case 8:
        if (g->hugDjLayer) {
            g->hugDjLayer->closeLayer();
            movePointer(754, 270);
        }
        break;
    case 9:  // the level map
        if (g->outScene) {
            g->outScene->setLayerTo(OutScene::kPageLevelMap);
            movePointer(466, 282);
        }
        break;
    case 10:  // off to the first battle; the tutorial is done for good
        pointer_->setVisible(false);
        Game_LEVEL = s_LevelSave;
        if (eng::Scene* running = eng::Director::get().runningScene())
            if (LoadingLayer* loading = LoadingLayer::createLoading(LoadingLayer::kModeBattle)) running->addChild(loading);
        s_FirstHelp = 1;
        saveGame();
        break;
    default:
        break;
    }
}

void HelpLayer::showLine(int n) {
    // Past its last line, a script without an end line ends there all the same.
    if (n < 0 || n >= int(lines_.size())) {
        finished_ = true;
        removeFromParent(true);
        return;
    }
    const m_Lk& line = lines_[std::size_t(n)];
    box_.showLine(line);
    if (line.iconId < 0) {
        finished_ = true;
        removeFromParent(true);
    }
}

} // namespace game
