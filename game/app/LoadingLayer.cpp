#include "game/app/LoadingLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "game/app/EssentialContent.h"
#include "game/app/GameLanguage.h"
#include "game/app/GameOpenInit.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/app/SceneFlow.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/content/ContentNames.h"
#include "engine/ui/ImageView.h"
#include "game/player/KeyControls.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kProgressPerFrame = 2.0f;  // percent: the bar fills in 50 frames
constexpr float kFull = 100.0f;
// An offset, not a request code: G_setAdv adds 100, so the host receives 220, which is outside the
// reward codes 100 to 103.
constexpr int kBattleAdvertisement = 120;

template <class W>
W* findWidget(eng::Widget* layout, const char* name) {
    eng::Widget* found = eng::Widget::seekWidgetByName(layout, name);
    W* typed = dynamic_cast<W*>(found);
    // The message tells two failures apart: a widget of the wrong type gives "has no suitable
    // widget", an absent one "has no widget".
    if (!typed) eng::logErrorOnce(std::string("loading.csb#") + name, std::string("Zom/loading.csb has no ") +
                                                                       (found ? "suitable " : "") + "widget \"" + name + "\"");
    return typed;
}

// A screen that could not be built (its content is broken, which was said) leaves for the title,
// so the player is never left on a full bar.
eng::Scene* orTitle(eng::Scene* scene, const char* missing) {
    if (scene) return scene;
    const std::string what = std::string("the ") + missing + " could not be built";
    eng::logError(what + "; showing the title instead");
    noteContentFailure(what + " (its content is broken, as said above)");
    return createTitleScene();
}

} // namespace

LoadingLayer* LoadingLayer::createLoading(int mode) { return eng::createAutoreleased<LoadingLayer>(mode); }

bool LoadingLayer::init(int mode) {
    if (!eng::Layer::init()) return false;
    mode_ = mode;

    if (eng::Widget* layout = widgeGUI(names::kLayoutLoading)) {
        addChild(layout);
        bar_ = findWidget<eng::LoadingBar>(layout, names::kWidgetLoadingBar);
        button_ = findWidget<eng::Button>(layout, names::kWidgetLoadingStart);
        tipLabel_ = findWidget<eng::Text>(layout, names::kWidgetLoadingTip);
    }
    if (bar_) bar_->setPercent(0);
    if (button_) {
        button_->setTouchEnabled(true);
        button_->addTouchEventListener([this](eng::Widget*, eng::TouchEventType type) {
            if (type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled) startLoading();
        });
        button_->setVisible(false);
    }

    const LevelData* level = levelRecord(Game_LEVEL);
    tip_ = contentText(level->mustrKey, level->mustr);

    if (mode_ == kModeBattle) {
        scenery_.load(Game_LEVEL);
        // The screens a battle may open (pause, defeat, the result, survival's end) too: the
        // layout reader keeps their files through the battle, so none of them reads and parses
        // its layout in the frame that opens it.
        nextParts_.addLayouts({names::kLayoutHud, names::kLayoutGunPack, names::kLayoutTalk, names::kLayoutPause,
                                 names::kLayoutDefeat, names::kLayoutVictory, names::kLayoutSurrender,
                                 names::kLayoutSurvivalOver});
        nextParts_.add(KeyControls::createHint());
        if (tipLabel_) {
            tipLabel_->setString(tip_);
            tipLabel_->setVisible(true);
        }
        if (button_) button_->setVisible(true);
        else startLoading();  // nothing to tap: a broken layout must not hold the player here
    } else {
        // The hub's pages, top bar and talk box too, whose pictures would otherwise all be
        // decoded in its first frame.
        if (mode_ == kModeHub || mode_ == kModePreloadToHub || mode_ == kModeHubPage3)
            nextParts_.addLayouts({names::kLayoutTopBar, names::kLayoutHouse, names::kLayoutLevelMap, names::kLayoutGunShop,
                                   names::kLayoutTalk});
        if (button_) button_->setVisible(false);
        if (tipLabel_) tipLabel_->setVisible(false);
        progress_ = 1;
    }
    scheduleUpdate();
    return true;
}

// Before a battle the files read stay for the battle's own screens; the battle lets them go.
LoadingLayer::~LoadingLayer() {
    if (mode_ != kModeBattle) purgeLayoutReader();
}

void LoadingLayer::startLoading() {
    if (progress_ > 0) return;
    progress_ = 1;
    if (tipLabel_) tipLabel_->setVisible(false);
}

void LoadingLayer::update(float) {
    if (progress_ >= kFull) return;
    // Sounds first played in a battle or the hub would each hold up that frame for their decoding.
    effects_.step(int(std::ceil((kFull - std::max(progress_, 1.0f)) / kProgressPerFrame)) - 1);
    if (progress_ <= 0) return;
    // The shared art comes a piece a frame while the bar fills; what is left is read at the end.
    if (mode_ == kModePreloadToHub) GameOpenInitStep();
    progress_ += kProgressPerFrame;
    if (progress_ >= kFull) progress_ = kFull;
    if (bar_) bar_->setPercent(progress_);
    if (progress_ >= kFull) finish();
}

void LoadingLayer::finish() {
    // This layer goes with the scene it lies on: keep it alive to the end of the call.
    eng::RefPtr<LoadingLayer> self(this);
    switch (mode_) {
    case kModeBattle:
        switchScene(orTitle(createBattleScene(), "battle"));
        G_setAdv(kBattleAdvertisement);
        break;
    case kModeHub:
        switchScene(orTitle(createHubScene(), "hub"));
        break;
    case kModePreloadToHub:
        GameOpenInit();
        switchScene(orTitle(createHubScene(), "hub"));
        break;
    case kModeTitle:
        switchScene(createTitleScene());
        break;
    case kModeHubPage3: {
        eng::Scene* hub = createHubScene();
        switchScene(orTitle(hub, "hub"));
        // A null hub means the title was shown in its place, and then there is no page to turn to.
        if (hub) showHubPage(3);
        break;
    }
    default:
        break;  // an unknown mode fills its bar and stays
    }
}

} // namespace game
