/*
 * Stands in for the audio device until openDevice has made one, then forwards each call to it.
 * Before that, or if opening failed, the music calls only update the remembered request, which
 * openDevice replays once.
 */
#include "frontends/desktop/LateAudioEngine.h"

#include "frontends/desktop/SdlAudioEngine.h"

#include <SDL.h>

namespace desktop {

LateAudioEngine::LateAudioEngine() = default;

LateAudioEngine::~LateAudioEngine() {
    device_.reset();  // the mixer closes before the subsystem under it
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool LateAudioEngine::openDevice(std::string& error) {
    // Later calls repeat the first outcome and leave `error` untouched.
    if (tried_) return device_ != nullptr;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    // Set before the device is opened, so the subsystem is also stopped when that fails.
    subsystem_ = true;
    device_ = SdlAudioEngine::open(error);
    if (!device_) return false;
    // Started first, then paused, so that a later resume has music to continue.
    if (musicAsked_) {
        device_->playMusic(musicPath_, musicLoop_);
        if (musicPaused_) device_->pauseMusic();
    }
    return true;
}

int LateAudioEngine::playEffect(const std::string& path, bool loop) { return device_ ? device_->playEffect(path, loop) : 0; }

// Without a device this is false before the attempt and true after a failed one, so callers stop
// asking.
bool LateAudioEngine::preloadEffect(const std::string& path) { return device_ ? device_->preloadEffect(path) : tried_; }

void LateAudioEngine::stopEffect(int id) {
    if (device_) device_->stopEffect(id);
}

void LateAudioEngine::stopAllEffects() {
    if (device_) device_->stopAllEffects();
}

void LateAudioEngine::playMusic(const std::string& path, bool loop) {
    if (device_) {
        device_->playMusic(path, loop);
        return;
    }
    musicPath_ = path;
    musicLoop_ = loop;
    musicAsked_ = true;
    musicPaused_ = false;
}

void LateAudioEngine::stopMusic() {
    if (device_) device_->stopMusic();
    else musicAsked_ = musicPaused_ = false;
}

void LateAudioEngine::pauseMusic() {
    // Pausing counts only if music was asked for.
    if (device_) device_->pauseMusic();
    else musicPaused_ = musicAsked_;
}

void LateAudioEngine::resumeMusic() {
    if (device_) device_->resumeMusic();
    else musicPaused_ = false;
}

bool LateAudioEngine::isMusicPlaying() const { return device_ ? device_->isMusicPlaying() : musicAsked_ && !musicPaused_; }

} // namespace desktop
