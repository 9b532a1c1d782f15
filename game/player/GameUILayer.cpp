/*
 * Runs the battle HUD: it turns button touches into calls on the soldier or into popups, and
 * repaints the read-outs on every update. init assembles the joystick, the layout, the hidden gun
 * pack and the key controls; only a missing layout makes it fail, and the other parts are checked
 * for null where they are used. update also drives two frame counters, one lowering hunger and one
 * restoring health by the hunger left. The soldier is looked up afresh each time, since there may
 * be none.
 */
#include "game/player/GameUILayer.h"

#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/app/GameHelpers.h"
#include "game/app/Global.h"
#include "game/app/PopupHelpers.h"
#include "game/battle/CGameLayer.h"
#include "game/battle/InScene.h"
#include "game/data/GameProgress.h"
#include "game/data/GameTables.h"
#include "game/player/JoystickLayer.h"
#include "game/menu/oneFoLBLayer.h"
#include "game/player/GunPacLayer.h"
#include "game/player/HugDjLayer.h"
#include "game/player/HugOverLayer.h"
#include "game/player/KeyControls.h"
#include "game/player/PauseLayer.h"
#include "game/player/RoleNode.h"
#include "game/content/ContentNames.h"

namespace game {

// Neither counter is reset when a HUD is made, so a new one carries on from the frames already
// counted.
int temp = 0;
int temp_hp = 0;

namespace {
ShortText text;  // this module's short-text buffer

constexpr eng::Vec2 kStickHome{100, 100};
constexpr int kJoystickZ = 10;
constexpr int kGunPackZ = -10;
constexpr int kHungerStepFrames = 300;  // hunger drops by one every 301 frames
constexpr int kHealStepFrames = 180;    // health returns every 181 frames

const char* const kButtons[] = {names::kWidgetGunPack, names::kWidgetFire,         names::kWidgetGrenade,
                                names::kWidgetPause,   names::kWidgetSupplyPack, names::kWidgetBackpack};

} // namespace

GameUILayer* GameUILayer::create() { return eng::createAutoreleased<GameUILayer>(); }

GameUILayer::GameUILayer() { Singleton<Global>::instance()->gameUILayer = this; }

GameUILayer::~GameUILayer() {
    Global* g = Singleton<Global>::instance();
    // Cleared only if it still points here: a newer HUD may have registered before this one is
    // destroyed.
    if (g->gameUILayer == this) g->gameUILayer = nullptr;
}

bool GameUILayer::init() {
    if (!Layer::init()) return false;
    eng::Sprite* disc = eng::Sprite::createWithSpriteFrameName(names::kFrameStickDisc);
    eng::Sprite* knob = eng::Sprite::createWithSpriteFrameName(names::kFrameStickKnob);
    if (disc && knob) {
        // Half the disc's width is the stick's radius; without both pictures the HUD goes on
        // without a joystick.
        joystick_ = JoystickLayer::JoystickWithCenter(kStickHome, disc->contentSize().width / 2, knob, disc);
        if (joystick_) {
            joystick_->Active();
            addChild(joystick_, kJoystickZ);
        }
    }

    layout_ = widgeGUI(names::kLayoutHud);
    if (!layout_) return false;
    addChild(layout_);
    // One handler serves all the buttons and tells them apart by widget name.
    for (const char* name : kButtons)
        if (eng::Widget* b = layout_->seekWidgetByName(name))
            b->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });

    if (eng::Widget* fire = layout_->seekWidgetByName(names::kWidgetFire)) {
        RoleNode* soldier = CGameLayer::currentPlayer();
        int gun = soldier ? soldier->gunInHand() : 0;
        // Guns count from 0 but their icon files from 1, so gun 0 shows icon 1.
        gunIcon_ = eng::Sprite::createWithSpriteFrameName(text(names::kFrameGunIcon, gun + 1));
        if (gunIcon_) {
            gunIcon_->setScale(0.8f);
            gunIcon_->setPosition(fire->contentSize().width / 2, fire->contentSize().height / 2);
            fire->addChild(gunIcon_);
        }
    }
    if (eng::Widget* spinner = layout_->seekWidgetByName(names::kWidgetHudSpinner))
        spinner->runAction(eng::RotateBy::create(3000, 360000));

    // A widget that is missing or of another type gives null here, and paintUI skips it.
    labelLei_ = dynamic_cast<eng::Text*>(layout_->seekWidgetByName(names::kWidgetGrenadeCount));
    labelAmmo_ = dynamic_cast<eng::Text*>(layout_->seekWidgetByName(names::kWidgetAmmo));
    labelHp_ = dynamic_cast<eng::Text*>(layout_->seekWidgetByName(names::kWidgetHealth));
    labelHug_ = dynamic_cast<eng::Text*>(layout_->seekWidgetByName(names::kWidgetHunger));
    barHp_ = dynamic_cast<eng::LoadingBar*>(layout_->seekWidgetByName(names::kWidgetHealthBar));
    barHug_ = dynamic_cast<eng::LoadingBar*>(layout_->seekWidgetByName(names::kWidgetHungerBar));
    if (barHp_) barHp_->setPercent(100);
    if (barHug_) barHug_->setPercent(100);
    // The battle gun pack waits below the HUD, hidden, for the gun-pack button.
    gunPack_ = GunPacLayer::create();
    if (gunPack_) {
        addChild(gunPack_, kGunPackZ);
        gunPack_->setVisible(false);
    }

    keys_ = KeyControls::create(this);
    if (keys_) addChild(keys_);
    return true;
}

eng::Widget* GameUILayer::button(const std::string& name) const {
    return layout_ ? layout_->seekWidgetByName(name) : nullptr;
}

void GameUILayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    RoleNode* soldier = CGameLayer::currentPlayer();
    const std::string& name = sender->name();
    bool began = type == eng::TouchEventType::Began;
    // Cancelled counts as a release, or a finger sliding off the fire button would leave the gun
    // firing.
    bool released = type == eng::TouchEventType::Ended || type == eng::TouchEventType::Cancelled;
    if (name == "But_Fire") {
        if (!soldier) return;
        // fireHeld is set before SetAttack and cleared before SetAttackUp, so both calls already
        // see the new state.
        if (began) {
            soldier->fireHeld = true;
            soldier->SetAttack();
        } else if (released) {
            soldier->fireHeld = false;
            soldier->SetAttackUp();
        }
    } else if (name == "But_Lei") {
        // Grenades go on the press; the release does nothing.
        if (began && soldier) soldier->setLei();
    } else if (name == names::kWidgetGunPack) {
        if (began && gunPack_) {
            if (gunPack_->isVisible()) gunPack_->close();
            else gunPack_->open();
        }
    } else if (name == names::kWidgetPause) {
        if (released) openPauseScreen();
    } else if (name == names::kWidgetSupplyPack) {
        if (released)
            if (oneFoLBLayer* pack = oneFoLBLayer::create()) addChild(pack, oneFoLBLayer::kZOrder);
    } else if (name == names::kWidgetBackpack) {
        // The backpack goes on the running scene, while the supply pack above is a child of the
        // HUD.
        if (released)
            if (eng::Scene* running = eng::Director::get().runningScene())
                if (HugDjLayer* backpack = HugDjLayer::create()) running->addChild(backpack);
    }
}

void GameUILayer::openPauseScreen() {
    InScene* battle = Singleton<Global>::instance()->inScene;
    if (!battle) return;
    if (PauseLayer* pause = PauseLayer::create()) battle->addChild(pause);
}

void GameUILayer::update(float) {
    // Painted before the clocks move, so a change made below shows on the next update.
    paintUI();
    // The count is raised before the test: it passes at 301, then starts again from 0.
    if (++temp > kHungerStepFrames) {
        s_HargHp -= 1;
        // A step from 1 to 0 already counts as starved, and the value is held at 0.
        if (s_HargHp < 1) {
            s_HargHp = 0;
            // Starvation ends the run; the screen holds the battle paused, so this happens once.
            if (InScene* battle = Singleton<Global>::instance()->inScene)
                if (HugOverLayer* over = HugOverLayer::create()) battle->addChild(over, HugOverLayer::kZOrder);
        }
        temp = 0;
    }
    if (++temp_hp > kHealStepFrames) {
        // A dead soldier does not heal: only a revival brings him back.
        RoleNode* soldier = CGameLayer::currentPlayer();
        // A hundredth of the hunger points is added and the fraction dropped: health 50 with
        // hunger 250 becomes int(52.5) = 52, never more than s_RoleHpMax.
        if (soldier && soldier->state != RoleNode::kDead)
            soldier->hp = std::min(int(float(soldier->hp) + float(s_HargHp) * 0.01f), s_RoleHpMax);
        temp_hp = 0;
    }
}

// Magazine over reserve, such as "12/90". Gun 0 has no reserve to count and shows the infinity
// sign; for other numbers the range is checked before s_gunList is read, and one outside it shows
// 0.
std::string GameUILayer::ammoText() const {
    RoleNode* soldier = CGameLayer::currentPlayer();
    if (!soldier) return "";
    int magazine = std::max(soldier->clipInHand(), 0);
    int gun = soldier->gunInHand();
    if (gun == 0) return text("%d/∞", magazine);
    int reserve = gun > 0 && gun < kGunCount ? s_gunList[gun].reserve : 0;
    return text("%d/%d", magazine, reserve);
}

std::string GameUILayer::grenadeText() const { return text("x%d", s_LeiNum); }

void GameUILayer::paintUI() {
    RoleNode* soldier = CGameLayer::currentPlayer();
    // The killing blow takes health below 0; the read-out stops at 0, as the magazine does.
    int hp = soldier ? std::max(soldier->hp, 0) : 0;
    // The maximum is tested first to avoid dividing by zero. The percentage is cut to a whole
    // number: 2 of 3 gives 66.
    if (s_RoleHpMax > 0 && barHp_) barHp_->setPercent(float(int(float(hp) / float(s_RoleHpMax) * 100)));
    if (labelAmmo_) labelAmmo_->setString(ammoText());
    if (labelLei_) labelLei_->setString(grenadeText());
    if (labelHp_) labelHp_->setString(text("%d / %d", hp, s_RoleHpMax));
    if (labelHug_) labelHug_->setString(text("%d / %d", s_HargHp, s_RoleHugMax));
    if (s_RoleHugMax > 0 && barHug_) barHug_->setPercent(float(int(float(s_HargHp) / float(s_RoleHugMax) * 100)));
}

void GameUILayer::releaseJoystick() {
    // Goes through the stick's own penUp, the same as a real lift of the thumb.
    if (joystick_) joystick_->penUp();
}

// n is the number in the file name, already one above the gun's index; init adds that 1 itself.
void GameUILayer::showGunIcon(int n) {
    if (gunIcon_) gunIcon_->setSpriteFrame(std::string(text("dj_gun_%d.png", n)));
}

} // namespace game
