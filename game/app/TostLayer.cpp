#include "game/app/TostLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
bool inBattle() { return Singleton<Global>::instance()->inScene != nullptr; }
} // namespace

TostLayer::TostLayer() : pausedBattle_(inBattle()) {
    if (pausedBattle_) pauseGame();
}

// Only the pause this toast took is given back: a toast left over from the hub, freed after a
// battle has started, must not resume a battle some other popup holds paused.
TostLayer::~TostLayer() {
    if (pausedBattle_ && inBattle()) resumeGame();
}

TostLayer* TostLayer::createTost(int kind, const std::string& text) {
    TostLayer* toast = new TostLayer();
    toast->kind_ = kind;
    toast->text_ = text;
    if (!toast->init()) {
        toast->release();
        return nullptr;
    }
    toast->autorelease();
    return toast;
}

TostLayer* TostLayer::show(const std::string& text) {
    eng::Scene* running = eng::Director::get().runningScene();
    TostLayer* toast = running ? createTost(0, text) : nullptr;
    if (toast) running->addChild(toast, kToastZOrder);
    return toast;
}

std::vector<std::string> TostLayer::openTexts() {
    std::vector<std::string> texts;
    if (eng::Scene* scene = eng::Director::get().runningScene())
        for (const auto& child : scene->children())
            if (auto* toast = dynamic_cast<TostLayer*>(child.get()); toast && toast->isVisible()) texts.push_back(toast->text_);
    return texts;
}

bool TostLayer::init() {
    if (!eng::Layer::init()) return false;
    markPopup(this);
    eng::Widget* layout = widgeGUI(names::kLayoutToast);
    if (!layout) return false;
    eng::Node* container = setActLayer();
    addChild(container);
    layout->setPosition(-427, -240);  // the layout's origin meets the screen's
    container->addChild(layout);

    closeButton_ = layout->seekWidgetByName(names::kWidgetToastClose);
    if (!closeButton_) {
        // A toast nobody can close would hold a battle paused for good.
        eng::logError("Zom/tost.csb has no widget \"Button_27\"; the toast is not shown");
        return false;
    }
    closeButton_->setTouchEnabled(true);
    closeButton_->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onClose(sender, type); });

    if (auto* label = dynamic_cast<eng::Text*>(layout->seekWidgetByName(names::kWidgetToastText))) label->setString(text_);
    else eng::logErrorOnce("tost.csb#Label_28", "Zom/tost.csb has no text widget \"Label_28\"");
    return true;
}

void TostLayer::onClose(eng::Widget*, eng::TouchEventType type) {
    if (type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled) removeFromParent(true);
}

} // namespace game
