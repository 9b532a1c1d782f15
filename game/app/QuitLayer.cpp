#include "game/app/QuitLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"

namespace game {

namespace {
constexpr int kQuitZOrder = 9000;  // over the hub's popups and the tutorial's, under a toast
} // namespace

QuitLayer* QuitLayer::create() { return eng::createAutoreleased<QuitLayer>(); }

bool QuitLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutQuit);
    if (!layout) return false;
    // Without a way to stay, the question would hold the screen for good.
    if (!onRelease(layout, names::kWidgetQuitStay, [this] { removeFromParent(true); })) return false;
    onRelease(layout, names::kWidgetQuitConfirm, [this] {
        removeFromParent(true);
        G_quitGame();
    });
    return true;
}

bool QuitLayer::ask() {
    if (!G_canQuit()) return false;
    eng::Scene* running = eng::Director::get().runningScene();
    if (!running) return false;
    for (const eng::RefPtr<eng::Node>& child : running->children())
        if (dynamic_cast<QuitLayer*>(child.get())) return true;  // asked already
    QuitLayer* question = create();
    if (!question) return false;
    running->addChild(question, kQuitZOrder);
    return true;
}

} // namespace game
