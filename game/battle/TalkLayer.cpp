#include "game/battle/TalkLayer.h"

#include "engine/core/Log.h"
#include "game/app/GamePause.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/battle/TalkFile.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
constexpr float kHalfScreen = 427;  // a camera target is the point to bring to the screen's middle
} // namespace

TalkLayer* TalkLayer::creatTalkLayer(int id, int cameraX) {
    TalkLayer* layer = new TalkLayer();
    layer->id_ = id;
    layer->cameraX_ = cameraX;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TalkLayer* TalkLayer::openInBattle(int id, int cameraX) {
    InScene* battle = Singleton<Global>::instance()->inScene;
    if (!battle) return nullptr;
    TalkLayer* layer = creatTalkLayer(id, cameraX);
    if (layer) battle->addChild(layer, kTalkZOrder);
    return layer;
}

TalkLayer::TalkLayer() = default;

// A dialogue torn down before its end line gives back the pause it took, and only that one.
TalkLayer::~TalkLayer() { releasePause(); }

void TalkLayer::releasePause() {
    if (!holdsPause_) return;
    holdsPause_ = false;
    // Not the pause of a battle that began after this one ended.
    if (battle_ && Singleton<Global>::instance()->inScene == battle_) resumeGame();
}

bool TalkLayer::init() {
    if (!eng::Layer::init()) return false;
    markPopup(this);
    pauseGame();
    battle_ = Singleton<Global>::instance()->inScene;
    holdsPause_ = battle_ != nullptr;

    eng::Widget* layout = widgeGUI(names::kLayoutTalk);
    if (!layout || !box_.bind(layout, names::kLayoutTalk) || !TalkFile::readConversation(id_, lines_)) {
        // Nothing to show: the battle goes on as if the talk had never come.
        releasePause();
        return false;
    }
    addChild(layout);
    for (eng::Widget* w : {box_.talkButton, box_.holder, box_.holder2}) {
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onTouch(sender, type); });
    }
    showLine(0);
    // A conversation that is only its end line has ended already: there is nothing to add.
    return !finished_;
}

void TalkLayer::onTouch(eng::Widget*, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Began || finished_) return;
    index_ += 1;
    showLine(index_);
}

void TalkLayer::showLine(int n) {
    // A conversation that runs out of lines without its end line ends there all the same.
    if (n < 0 || n >= int(lines_.size())) {
        finish();
        return;
    }
    const m_Talk& line = lines_[std::size_t(n)];
    box_.showLine(line);
    if (line.iconId < 0) finish();
}

void TalkLayer::finish() {
    if (finished_) return;
    finished_ = true;
    releasePause();
    if (cameraX_ != 0)
        if (CGameLayer* world = CGameLayer::current()) world->moveCamear({float(cameraX_) - kHalfScreen, 0});
    removeFromParent(true);
}

} // namespace game
