#pragma once

#include "engine/audio/AudioEngine.h"

#include <memory>
#include <string>

namespace desktop {

class SdlAudioEngine;

// The game's sound with the audio device opened late, once the first frame is on the screen:
// starting SDL's audio (and waiting out a sound server or a missing device) takes tens of
// milliseconds the window need not wait for. Until the device is open, the music asked for is
// kept and starts when it opens, effects do not play (their id is 0, nothing plays) and preloads
// are refused, to be asked again. Without
// a device the game plays silent, the music's state still kept as asked.
class LateAudioEngine : public eng::AudioEngine {
public:
    LateAudioEngine();
    ~LateAudioEngine() override;

    // Starts SDL's audio subsystem and opens the device; once only. False, with the reason in
    // `error`, when there is no sound. The subsystem stops with this engine.
    bool openDevice(std::string& error);
    bool deviceTried() const { return tried_; }

    int playEffect(const std::string& path, bool loop = false) override;
    bool preloadEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

private:
    std::unique_ptr<SdlAudioEngine> device_;
    bool tried_ = false;
    bool subsystem_ = false;  // SDL's audio subsystem started here, and stopped here
    // The music while there is no device: what was asked for last.
    std::string musicPath_;
    bool musicLoop_ = true;
    bool musicAsked_ = false;
    bool musicPaused_ = false;
};

} // namespace desktop
