#include "game/player/DeadLayer.h"

#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/HostRequests.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"
#include "game/player/ResultLayer.h"
#include "game/player/RoleNode.h"

namespace game {

namespace {
constexpr int kReviveAdvertisement = 0;  // reported as code 100
constexpr float kCentreX = 427;

void payRevival() {
    if (DeadLayer* layer = Singleton<Global>::instance()->deadLayer) layer->onVioLis();
}
} // namespace

DeadLayer* DeadLayer::create() { return eng::createAutoreleased<DeadLayer>(); }

DeadLayer::DeadLayer() : pausedBattle_(Singleton<Global>::instance()->inScene != nullptr) {
    Singleton<Global>::instance()->deadLayer = this;
    setAdvRewardRoute(kAdvRewardFirst + kReviveAdvertisement, payRevival);
    if (pausedBattle_) pauseGame();
}

DeadLayer::~DeadLayer() {
    Global* g = Singleton<Global>::instance();
    if (g->deadLayer == this) g->deadLayer = nullptr;
    if (pausedBattle_ && g->inScene) resumeGame();
}

bool DeadLayer::init() {
    if (!Layer::init()) return false;
    eng::Widget* layout = buildPopup(this, names::kLayoutDefeat);
    if (!layout) return false;
    // Without the give-up button a player without diamonds would be held here for good.
    if (!onRelease(layout, names::kWidgetGiveUp, [this] { giveUp(); })) return false;
    eng::Widget* diamonds = onRelease(layout, names::kWidgetReviveForDiamonds, [this] { reviveForDiamonds(); });
    eng::Widget* video = onRelease(layout, names::kWidgetReviveByVideo, [] { G_setAdv(kReviveAdvertisement); });
    if (m_Charboo_Fuhuo_num > 0) {
        // The advertisement revival is spent for this battle: only the diamond one, centred.
        if (video) video->setVisible(false);
        if (diamonds) diamonds->setPositionX(kCentreX);
    }
    return true;
}

void DeadLayer::giveUp() {
    if (gaveUp_) return;
    InScene* battle = Singleton<Global>::instance()->inScene;
    if (!battle) return;
    ResultLayer* result = ResultLayer::createResul(ResultLayer::kSurrender);
    if (!result) return;
    gaveUp_ = true;
    if (CGameLayer* world = CGameLayer::current())
        if (world->outcome.empty()) world->outcome = "dead";
    battle->addChild(result);  // the defeat screen stays underneath
}

void DeadLayer::reviveForDiamonds() {
    if (gaveUp_ || revived_) return;
    bool paid = false;
    saveTogether([&] { paid = costMoney(GameGod, kRevivePrice); });  // its toast says why; the screen stays
    if (paid) revive();
}

void DeadLayer::onVioLis() {
    if (gaveUp_ || revived_) return;
    m_Charboo_Fuhuo_num += 1;
    revive();
}

void DeadLayer::revive() {
    revived_ = true;  // the layer lives to the end of the frame: a second report pays nothing
    if (RoleNode* soldier = CGameLayer::currentPlayer()) soldier->setLife();
    removeFromParent(true);
}

} // namespace game
