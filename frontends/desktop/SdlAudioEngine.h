#pragma once

#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// Sound through SDL2_mixer: each effect plays on a mixer channel under an id of its own, so stopping
// an effect that has already ended never stops a newer one on the same channel; one music track.
// Sounds are loaded when preloaded or on first use and kept by path; WAV and MP3 alike.
class SdlAudioEngine : public eng::AudioEngine {
public:
    // Opens the audio device. Null, with the reason in `error`, when there is none; the caller then
    // plays silent. Needs SDL's audio subsystem initialised first.
    static std::unique_ptr<SdlAudioEngine> open(std::string& error);
    ~SdlAudioEngine() override;

    int playEffect(const std::string& path, bool loop = false) override;
    bool preloadEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    std::size_t effectsDecoded() const;

private:
    SdlAudioEngine() = default;
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);

    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (said once)
    std::map<std::string, Mix_Music*> music_;
    std::vector<int> channelIds_;  // the id of the effect last started on each channel
    int lastId_ = 0;
};

} // namespace desktop
