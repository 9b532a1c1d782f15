/*
 * Builds the settings popup from its layout and turns a released button into a changed MOUNT_
 * flag. open() puts one instance over the running scene, and init() looks up the widgets and binds
 * the buttons to onButton(). That method flips a flag, applies it where needed, saves, and calls
 * showSwitches() to set the overlays from the flags again. The popup keeps no copy of the flags,
 * so showSwitches() has to run after a change. Only the exit button is required: the other widgets
 * may be null, and their uses check for it.
 */
#include "game/menu/MountLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/app/FullScreen.h"
#include "game/app/GameHelpers.h"
#include "game/app/GameLanguage.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"

namespace game {

namespace {
constexpr int kSettingsZOrder = 9000;  // over the hub's popups, under a toast
// Without a full-screen switch its place is left out and the other three close up, centred.
constexpr float kCloseUp = 60;
} // namespace

MountLayer* MountLayer::create() { return eng::createAutoreleased<MountLayer>(); }

void MountLayer::open() {
    eng::Scene* running = eng::Director::get().runningScene();
    if (!running) return;
    // The popup is added as a direct child of the scene, so a scan of the children finds one that
    // is already open. Without it, a second press would stack a second popup on the first.
    for (const eng::RefPtr<eng::Node>& child : running->children())
        if (dynamic_cast<MountLayer*>(child.get())) return;  // open already
    if (MountLayer* settings = create()) running->addChild(settings, kSettingsZOrder);
}

bool MountLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Widget* layout = widgeGUI(names::kLayoutSettings);
    if (!layout) return false;
    markPopup(this);
    addChild(layout);

    auto find = [layout](const char* name) {
        eng::Widget* w = layout->seekWidgetByName(name);
        if (!w) eng::logErrorOnce(std::string("set.csb#") + name, std::string("Zom/set.csb has no widget \"") + name + "\"");
        return w;
    };
    music_ = find(names::kWidgetMusic);
    musicOff_ = find(names::kWidgetMusicOff);
    sound_ = find(names::kWidgetSound);
    soundOff_ = find(names::kWidgetSoundOff);
    touch_ = find(names::kWidgetTouch);
    touchFloating_ = find(names::kWidgetTouchFloating);
    touchCaption_ = find(names::kWidgetTouchCaption);
    full_ = find(names::kWidgetFullScreen);
    fullOff_ = find(names::kWidgetFullScreenOff);
    exit_ = find(names::kWidgetSettingsExit);
    language_ = find(names::kWidgetLanguage);
    if (!exit_) return false;  // a popup nobody can close would cover the screen for good

    if (!canSwitchFullScreen()) {
        // std::ref lets the loop change the members themselves, not copies. With full_ and
        // fullOff_ null, the button loop below and showSwitches() pass over them.
        for (eng::Widget*& w : {std::ref(full_), std::ref(fullOff_)})
            if (w) {
                w->setVisible(false);
                w = nullptr;
            }
        if (eng::Widget* caption = layout->seekWidgetByName(names::kWidgetFullScreenCaption)) caption->setVisible(false);
        // A button, its overlay and its caption all move by the same 60, so they stay aligned with
        // each other.
        for (const char* name : {names::kWidgetMusic, names::kWidgetMusicOff, "Label_music", names::kWidgetSound,
                                 names::kWidgetSoundOff, "Label_sound", names::kWidgetTouch, names::kWidgetTouchFloating,
                                 names::kWidgetTouchCaption})
            if (eng::Widget* w = layout->seekWidgetByName(name)) w->setPositionX(w->positionX() + kCloseUp);
    }

    // Both halves of a switch listen, the button and the overlay over it; onButton() treats either
    // sender alike.
    for (eng::Widget* button :
         {music_, musicOff_, sound_, soundOff_, touch_, touchFloating_, full_, fullOff_, exit_, language_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });
    }
    showSwitches();
    return true;
}

// Music, sound and full screen show their overlay at flag 0. Touch works the other way round: its
// overlay appears at a nonzero flag, for the floating stick.
void MountLayer::showSwitches() {
    if (musicOff_) musicOff_->setVisible(MOUNT_MUSIC == 0);
    if (soundOff_) soundOff_->setVisible(MOUNT_SOUND == 0);
    if (touchFloating_) touchFloating_->setVisible(MOUNT_Touch != 0);
    if (auto* caption = dynamic_cast<eng::Text*>(touchCaption_))
        caption->setTextKey(MOUNT_Touch ? "set.Label_touch" : "set.stick_fixed");
    if (fullOff_) fullOff_->setVisible(MOUNT_FullScreen == 0);
}

void MountLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    // A cancelled touch counts as a press, just like a finished one; the earlier phases do
    // nothing.
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    if (sender == music_ || sender == musicOff_) {
        // The flag changes before the music does, because the test below reads the new value: 0
        // has become 1 and the music resumes.
        MOUNT_MUSIC = MOUNT_MUSIC ? 0 : 1;
        eng::AudioEngine& audio = eng::Director::get().audio();
        if (MOUNT_MUSIC) {
            audio.resumeMusic();
            // Off since the launch, it never started: start it now.
            if (!audio.isMusicPlaying()) gMusicCreat(names::kMusicTitle);
        } else {
            audio.pauseMusic();
        }
    } else if (sender == sound_ || sender == soundOff_) {
        // Sound effects follow the flag by themselves (gSoundCreat).
        MOUNT_SOUND = MOUNT_SOUND ? 0 : 1;
    } else if (sender == touch_ || sender == touchFloating_) {
        MOUNT_Touch = MOUNT_Touch ? 0 : 1;
    } else if (sender == full_ || sender == fullOff_) {
        toggleFullScreen();  // kept in the save by itself
    } else if (sender == exit_) {
        // Removal can drop the last reference to this popup, so the method returns without
        // touching a member again.
        removeFromParent(true);
        return;
    } else if (sender == language_) {
        chooseLanguage(nextLanguage());  // every text on screen redraws; the choice is kept by itself
        return;
    }
    saveGame();
    showSwitches();
}

} // namespace game
