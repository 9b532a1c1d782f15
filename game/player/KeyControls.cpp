#include "game/player/KeyControls.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/app/GameLanguage.h"
#include "game/app/GamePause.h"
#include "game/battle/CGameLayer.h"
#include "game/app/Global.h"
#include "game/app/MenuKeys.h"
#include "game/content/ContentNames.h"
#include "game/player/PauseLayer.h"
#include "game/player/GameUILayer.h"
#include "game/player/JoystickLayer.h"
#include "game/player/RoleNode.h"

#include <cstdint>
#include <map>

namespace game {

namespace {
constexpr float kThumbReach = 70;  // full speed
constexpr const char* kFireButton = "But_Fire";
// Between the health read-outs and the buttons at the top, above where the soldier's words
// show: it covers neither.
constexpr float kHintWidth = 230;
constexpr eng::Vec2 kHintAt{476, 432};
constexpr float kHintFontSize = 14;
// The battle is playable once it has run unpaused this long (an opening talk or a camera pan
// pauses it from its first frames).
constexpr int kPlayableFrames = 30;
constexpr float kHintSeconds = 5, kHintFadeSeconds = 1;
constexpr const char* kHintPlate = "ui/panel_inner.png";
constexpr const char* kHintLabelName = "keysHint";
constexpr const char* kHintPlateName = "keysHintPlate";
constexpr float kHintPlateCaps = 16;  // the plate picture's rounded corners, pixels
constexpr float kHintPadX = 10, kHintPadY = 8;
constexpr std::uint8_t kHintPlateOpacity = 215;
// A thumb is never exactly level with the stick's centre (which gives no step at all): the
// virtual one sits this far off the axis it is pushed along.
constexpr float kOffAxis = 1;

// P, and the gamepad's Start: pause, and go on again.
const std::set<std::string> kPauseKeys = {"p", "pad-start"};

const std::map<std::string, eng::Vec2>& directionKeys() {
    static const std::map<std::string, eng::Vec2> keys = {
        {"right", {1, 0}}, {"d", {1, 0}}, {"left", {-1, 0}}, {"a", {-1, 0}},
        {"up", {0, 1}},    {"w", {0, 1}}, {"down", {0, -1}}, {"s", {0, -1}},
        {"pad-right", {1, 0}}, {"pad-left", {-1, 0}}, {"pad-up", {0, 1}}, {"pad-down", {0, -1}},
    };
    return keys;
}

struct ButtonKey {
    const char* button;
    bool hold;  // held while the key is down (fire); others are a tap
};
const std::map<std::string, ButtonKey>& buttonKeys() {
    static const std::map<std::string, ButtonKey> keys = {
        {"j", {kFireButton, true}}, {"space", {kFireButton, true}}, {"k", {"But_Lei", false}},
        {"q", {"But_Ju", false}},  {"e", {"Button_7", false}},    {"b", {"Button_Equl", false}},
        {"pad-a", {kFireButton, true}}, {"pad-b", {"But_Lei", false}}, {"pad-x", {"But_Ju", false}},
    };
    return keys;
}
} // namespace

KeyControls* KeyControls::create(GameUILayer* hud) { return eng::createAutoreleased<KeyControls>(hud); }

eng::ImageView* KeyControls::createHint() {
    eng::Label* hint =
        eng::Label::createWithSystemFont(tr("battle.keys"), "Arial", kHintFontSize, {kHintWidth, 0}, eng::TextAlign::Center);
    if (!hint) return nullptr;
    hint->setName(kHintLabelName);
    hint->setColor({235, 225, 200});
    eng::Size text = hint->contentSize();
    eng::ImageView* plate = eng::ImageView::create(eng::PictureSource::file(kHintPlate));
    plate->setCapInsets({kHintPlateCaps, kHintPlateCaps, kHintPlateCaps, kHintPlateCaps});
    plate->setContentSize({text.width + 2 * kHintPadX, text.height + 2 * kHintPadY});
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(kHintAt);
    plate->setName(kHintPlateName);
    plate->setOpacity(kHintPlateOpacity);
    // The plate is see-through, the keys are not.
    plate->setCascadeOpacityEnabled(false);
    hint->setPosition(plate->contentSize().width / 2, plate->contentSize().height / 2);
    plate->addChild(hint);
    return plate;
}

bool KeyControls::init(GameUILayer* hud) {
    hud_ = hud;
    // Players at a keyboard see the keys for the first seconds the battle can be played, on a
    // dark plate that reads over any scenery; it fades by itself. A player on a touch screen
    // never needs it.
    hint_ = createHint();
    if (hint_) {
        hint_->setVisible(false);
        addChild(hint_);
    }
    eng::Director::get().eventDispatcher().addKeyListener(this, [this](const std::string& key, bool down) { onKey(key, down); });
    scheduleUpdate();
    return true;
}

void KeyControls::showHintOncePlayable() {
    if (!hint_) return;
    const bool byTouch = eng::Director::get().focus().lastInputWasTouch();
    if (hintFrames_ >= kPlayableFrames) {
        hint_->setVisible(!byTouch);
        return;
    }
    hintFrames_ = GAME_PAUSE ? 0 : hintFrames_ + 1;
    if (hintFrames_ < kPlayableFrames) return;
    using namespace eng;
    hint_->setVisible(!byTouch);
    // Gone once faded: nothing of it is left to show later.
    hint_->runAction(Sequence::create(DelayTime::create(kHintSeconds), FadeOut::create(kHintFadeSeconds),
                                      CallFunc::create([this] { hint_ = nullptr; }), RemoveSelf::create()));
    if (Node* label = hint_->getChildByName(kHintLabelName))
        label->runAction(Sequence::create(DelayTime::create(kHintSeconds), FadeOut::create(kHintFadeSeconds)));
}

void KeyControls::update(float) {
    showHintOncePlayable();
    if (GAME_PAUSE) {
        pausedSince_ = true;
        return;
    }
    if (pausedSince_) {
        pausedSince_ = false;
        // A fire key pressed while a popup or a pan held the screen pressed no fire button;
        // still held when the battle runs again, it presses it now.
        RoleNode* soldier = CGameLayer::currentPlayer();
        if (buttonsDown_.count(kFireButton) && soldier && !soldier->fireHeld) {
            buttonsDown_.erase(kFireButton);
            press(kFireButton, true, true);
        }
    }
    if (!stickDown_) return;
    JoystickLayer* stick = hud_ ? hud_->joystick() : nullptr;
    if (!stick || stick->stickPoint() != stick->centre()) return;
    // The stick let go of our finger (a thumb of ours is never exactly on the centre), or never
    // took it (pressed during the pause): lift it and press again.
    eng::Director::get().postTouch(eng::TouchPhase::Ended, kStickTouch, stick->centre());
    stickDown_ = false;
    steer();
}

const std::set<std::string>& KeyControls::knownKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> all = menuKeyNames();
        all.insert(kPauseKeys.begin(), kPauseKeys.end());
        for (const auto& [key, dir] : directionKeys()) all.insert(key);
        for (const auto& [key, button] : buttonKeys()) all.insert(key);
        return all;
    }();
    return keys;
}

eng::Vec2 KeyControls::heldDirection(const std::set<std::string>& held) {
    eng::Vec2 d;
    for (const auto& [key, dir] : directionKeys())
        if (held.count(key)) d += dir;
    // The sum is cut to its sign: "right" and "d" together give 2, which becomes 1, while "left"
    // and "right" give 0.
    d.x = d.x > 0 ? 1.0f : d.x < 0 ? -1.0f : 0.0f;
    d.y = d.y > 0 ? 1.0f : d.y < 0 ? -1.0f : 0.0f;
    return d;
}

void KeyControls::onKey(const std::string& key, bool down) {
    if (directionKeys().count(key)) {
        if (down) held_.insert(key);
        else held_.erase(key);
        steer();
        return;
    }
    if (kPauseKeys.count(key)) {
        if (down) togglePause();
        return;
    }
    auto it = buttonKeys().find(key);
    if (it != buttonKeys().end()) press(it->second.button, it->second.hold, down);
}

void KeyControls::togglePause() {
    // The key that paused goes on again; the way into the pause screen stays the HUD's button.
    if (PauseLayer* pause = Singleton<Global>::instance()->pauseLayer) pause->removeFromParent(true);
    else press(names::kWidgetPause, false, true);
}

void KeyControls::steer() {
    JoystickLayer* stick = hud_ ? hud_->joystick() : nullptr;
    if (!stick) return;
    eng::Director& d = eng::Director::get();
    eng::Vec2 dir = heldDirection(held_);
    // Opposite keys cancel out, so holding both lifts the finger just as releasing them does.
    if (dir.x == 0 && dir.y == 0) {
        if (stickDown_) d.postTouch(eng::TouchPhase::Ended, kStickTouch, stick->centre());
        stickDown_ = false;
        return;
    }
    eng::Vec2 centre = stick->centre();
    if (!stickDown_) {
        // Began lands on the centre, where the stick's distance test accepts it; the push follows
        // as a Moved. Should the stick refuse it, stickDown_ is set all the same and update()
        // tries again.
        d.postTouch(eng::TouchPhase::Began, kStickTouch, centre);
        stickDown_ = true;
    }
    // Dividing by the length keeps the reach at 70 in every direction: a diagonal has length
    // 1.414, so the thumb goes about 49.5 along each axis.
    float scale = kThumbReach / dir.length();
    eng::Vec2 to = centre + dir * scale;
    // Holding only "right" puts the thumb at (70, 1) from the centre, so both coordinates differ
    // as updatePos() requires.
    if (dir.y == 0) to.y += kOffAxis;
    if (dir.x == 0) to.x += kOffAxis;
    d.postTouch(eng::TouchPhase::Moved, kStickTouch, to);
}

void KeyControls::press(const char* name, bool hold, bool down) {
    eng::Widget* button = hud_ ? hud_->button(name) : nullptr;
    if (!button) return;
    eng::Size s = button->contentSize();
    eng::Vec2 at = button->convertToWorldSpace({s.width / 2, s.height / 2});
    eng::Director& d = eng::Director::get();
    if (!hold) {
        if (!down) return;
        // A tap is complete on key down, and key up does nothing. It has its own touch id, so a
        // grenade thrown while fire is held does not lift the fire finger.
        d.postTouch(eng::TouchPhase::Began, kButtonTouch + 1, at);
        d.postTouch(eng::TouchPhase::Ended, kButtonTouch + 1, at);
        return;
    }
    // Tracked by button name, so a repeated down, or Space pressed while J is held, posts no
    // second Began.
    bool isDown = buttonsDown_.count(name) != 0;
    if (down && !isDown) {
        buttonsDown_.insert(name);
        d.postTouch(eng::TouchPhase::Began, kButtonTouch, at);
    } else if (!down && isDown) {
        buttonsDown_.erase(name);
        d.postTouch(eng::TouchPhase::Ended, kButtonTouch, at);
    }
}

} // namespace game
