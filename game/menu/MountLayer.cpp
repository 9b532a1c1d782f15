/*
 * Runs the settings popup, whose two switches flip the global flags MOUNT_MUSIC and MOUNT_Touch.
 * init wires the widgets and calls showSwitches, which sets the overlays from the flags; onButton
 * changes a flag and calls it again, so the picture follows the flag.
 */
#include "game/menu/MountLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "game/app/PopupHelpers.h"
#include "game/content/ContentNames.h"
#include "game/data/GameProgress.h"

namespace game {

MountLayer* MountLayer::create() { return eng::createAutoreleased<MountLayer>(); }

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
    touch_ = find(names::kWidgetTouch);
    touchFloating_ = find(names::kWidgetTouchFloating);
    exit_ = find(names::kWidgetSettingsExit);
    if (!exit_) return false;  // a popup nobody can close would cover the screen for good

    // Each switch has two widgets, the button and its overlay, and both get the listener, so a
    // touch works whichever of them receives it.
    for (eng::Widget* button : {music_, musicOff_, touch_, touchFloating_, exit_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Widget* sender, eng::TouchEventType type) { onButton(sender, type); });
    }
    showSwitches();
    return true;
}

// The overlays work in opposite senses: the music one shows when its flag is 0, the touch one when
// its flag is not 0.
void MountLayer::showSwitches() {
    if (musicOff_) musicOff_->setVisible(MOUNT_MUSIC == 0);
    if (touchFloating_) touchFloating_->setVisible(MOUNT_Touch != 0);
}

void MountLayer::onButton(eng::Widget* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended && type != eng::TouchEventType::Cancelled) return;
    if (sender == music_ || sender == musicOff_) {
        // Any non-zero value becomes 0, and 0 becomes 1.
        MOUNT_MUSIC = MOUNT_MUSIC ? 0 : 1;
        // Sound effects follow the flag by themselves (gSoundCreat); the music has to be told.
        eng::AudioEngine& audio = eng::Director::get().audio();
        if (MOUNT_MUSIC) audio.resumeMusic();
        else audio.pauseMusic();
        showSwitches();
    } else if (sender == touch_ || sender == touchFloating_) {
        MOUNT_Touch = MOUNT_Touch ? 0 : 1;
        showSwitches();
    } else if (sender == exit_) {
        // Removal may release this layer, so nothing may touch its members afterwards.
        removeFromParent(true);
    }
}

} // namespace game
