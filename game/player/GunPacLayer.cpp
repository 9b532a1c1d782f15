/*
 * Shows the soldier's weapon slots as a strip and puts the tapped gun in his hand. init builds a
 * button, an icon and a highlight per slot; open refreshes them from the soldier and starts the
 * auto-close timer; onSlot picks a gun and closes. Closing has two stages, the slide and then the
 * hide, and autoClose_ and hiding_ hold the pending actions. Both pointers must be null once their
 * action has ended or been stopped, because open and close read them as "still running".
 */
#include "game/player/GunPacLayer.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/content/ContentNames.h"
#include "game/player/RoleNode.h"

namespace game {

namespace {
ShortText text;  // this module's short-text buffer

constexpr float kIconScale = 0.8f;

void centreOn(eng::Node* child, eng::Widget* button) {
    child->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
}
} // namespace

GunPacLayer* GunPacLayer::create() { return eng::createAutoreleased<GunPacLayer>(); }

GunPacLayer::GunPacLayer() { Singleton<Global>::instance()->gunPacLayer = this; }

GunPacLayer::~GunPacLayer() {
    Global* g = Singleton<Global>::instance();
    // A pack made later may have taken the global pointer already; it is left alone then.
    if (g->gunPacLayer == this) g->gunPacLayer = nullptr;
}

bool GunPacLayer::init() {
    if (!Layer::init()) return false;
    markPopup(this);  // listed while it is open (shown)
    layout_ = widgeGUI(names::kLayoutGunPack);
    if (!layout_) return false;
    addChild(layout_);
    RoleNode* soldier = CGameLayer::currentPlayer();
    for (int i = 0; i < kSlots; ++i) {
        eng::Widget* button = layout_->seekWidgetByName(text(names::kWidgetGunPackSlot, i));
        if (!button) {
            sayMissingWidget(layout_, text(names::kWidgetGunPackSlot, i));
            // The slot's three pointers stay null, and the methods below test for that before
            // using them.
            continue;
        }
        buttons_[i] = button;
        button->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onSlot(sender, type); });
        // A negative slotGun marks an empty slot; with no soldier every slot is drawn empty.
        bool empty = !soldier || soldier->slotGun[i] < 0;
        icons_[i] = empty ? eng::Sprite::createWithSpriteFrameName(names::kFrameEmptySlot)
                          : eng::Sprite::createWithSpriteFrameName(text(names::kFrameGunIcon, soldier->slotGun[i] + 1));
        if (icons_[i]) {
            // Only gun pictures are shrunk; the empty-slot picture keeps its full size.
            if (!empty) icons_[i]->setScale(kIconScale);
            centreOn(icons_[i], button);
            button->addChild(icons_[i]);
        }
        highlights_[i] = eng::Sprite::createWithSpriteFrameName(names::kFrameSlotHighlight);
        if (highlights_[i]) {
            centreOn(highlights_[i], button);
            button->addChild(highlights_[i]);
        }
    }
    return true;
}

void GunPacLayer::showIcon(int slot) {
    RoleNode* soldier = CGameLayer::currentPlayer();
    if (!soldier || soldier->slotGun[slot] < 0 || !icons_[slot]) return;
    icons_[slot]->setSpriteFrame(std::string(text(names::kFrameGunIcon, soldier->slotGun[slot] + 1)));
    // Scaled again because a slot that was empty in init still has a full-size icon. A slot
    // without a gun returns above and keeps the picture it has.
    icons_[slot]->setScale(kIconScale);
}

// A slot of -1 matches none and turns every highlight off.
void GunPacLayer::highlightOnly(int slot) {
    for (int i = 0; i < kSlots; ++i)
        if (highlights_[i]) highlights_[i]->setVisible(i == slot);
}

bool GunPacLayer::isHighlighted(int slot) const {
    return slot >= 0 && slot < kSlots && highlights_[slot] && highlights_[slot]->isVisible();
}

int GunPacLayer::slotAt(eng::Vec2 point) const {
    // Buttons of a hidden pack keep their place on the screen, so visibility has to be asked
    // first.
    if (!isVisibleInTree()) return -1;
    for (int i = 0; i < kSlots; ++i)
        if (buttons_[i] && buttons_[i]->hitTest(point)) return i;
    return -1;
}

void GunPacLayer::open() {
    using namespace eng;
    if (hiding_) {  // reopened during the closing slide: it stays
        // Left running, the pending hide would make the reopened strip vanish a moment later.
        stopAction(hiding_);
        hiding_ = nullptr;
    }
    setVisible(true);
    // The guns may have changed since init or the last opening.
    for (int i = 0; i < kSlots; ++i) showIcon(i);
    RoleNode* soldier = CGameLayer::currentPlayer();
    highlightOnly(soldier ? soldier->curSlot : -1);
    layout_->playAnimation(names::kGunPackOpening, false);
    // Opening again restarts the five seconds; the old timer would close the strip too early.
    if (autoClose_) stopAction(autoClose_);
    autoClose_ = runAction(Sequence::create(DelayTime::create(kAutoCloseSeconds), CallFunc::create([this] {
                                                // Cleared before close, so that nothing later tries
                                                // to stop an action that has already run out.
                                                autoClose_ = nullptr;  // done with it: the action goes
                                                close();
                                            })));
}

void GunPacLayer::close() {
    using namespace eng;
    layout_->playAnimation(names::kGunPackClosing, false);
    // A repeated close replays the slide but keeps the first hide. Closed by hand at 4.9 s, the
    // strip gets a second call from the timer at 5.0 s and still hides at 5.1 s.
    if (hiding_) return;
    hiding_ = runAction(Sequence::create(DelayTime::create(kCloseSeconds), CallFunc::create([this] {
                                             hiding_ = nullptr;
                                             // After a choice at 2 s the strip hides at 2.2 s with
                                             // the timer still waiting; it is stopped here, or it
                                             // would call close on a hidden pack.
                                             if (autoClose_) stopAction(autoClose_);
                                             autoClose_ = nullptr;
                                             setVisible(false);
                                         })));
}

void GunPacLayer::onSlot(eng::Widget* sender, eng::TouchEventType type) {
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (buttons_[i] == sender) slot = i;
    // The sender is matched by pointer; one that is no slot button is ignored.
    if (slot < 0) return;
    if (type == eng::TouchEventType::Began) {
        // The press only moves the highlight; the gun changes on release.
        highlightOnly(slot);
    } else if (type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled) {
        RoleNode* soldier = CGameLayer::currentPlayer();
        // Releasing on an empty slot changes no gun but still closes the strip.
        if (soldier && soldier->slotGun[slot] >= 0) soldier->setGunID(slot);  // it may refuse
        close();
    }
}

} // namespace game
