/*
 * Plays effects and music through SDL2_mixer, turning a path into a loaded sound on first use and
 * keeping it in a map until the engine is destroyed. Starting an effect records a fresh id against
 * the channel the mixer picked, and stopping one searches those records. Music bypasses the ids,
 * as the mixer has a single music stream.
 */
#include "frontends/desktop/SdlAudioEngine.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace desktop {
namespace {

// Enough for a crowded fight: shots, hits, groans and a looping ambience together.
constexpr int kChannels = 32;

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string& error) {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    // Sized by what the mixer really allocated, so a channel number indexes it directly; 0 marks a
    // channel with no id.
    engine->channelIds_.assign(std::size_t(Mix_AllocateChannels(kChannels)), 0);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback halts before the sounds are freed, and they are freed while the device is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string file = eng::Director::get().resources().fullPath(path);
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) eng::logError("audio: cannot load the effect " + file + " (" + Mix_GetError() + ")");
    // A failed load is stored as null too, so later calls return at once without touching the file
    // again.
    chunks_[path] = c;
    return c;
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    std::string file = eng::Director::get().resources().fullPath(path);
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    if (!m) eng::logError("audio: cannot load the music " + file + " (" + Mix_GetError() + ")");
    music_[path] = m;
    return m;
}

int SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channelIds_.size())) return 0;  // every channel busy: the effect is dropped
    // Ids count up from 1, leaving 0 to mean that nothing was started.
    channelIds_[std::size_t(channel)] = ++lastId_;
    return lastId_;
}

bool SdlAudioEngine::preloadEffect(const std::string& path) {
    chunk(path);
    return true;
}

std::size_t SdlAudioEngine::effectsDecoded() const {
    return std::size_t(std::count_if(chunks_.begin(), chunks_.end(), [](const auto& entry) { return entry.second; }));
}

void SdlAudioEngine::stopEffect(int id) {
    if (id <= 0) return;
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] == id) {
            // If effect 5 ended on channel 3 and effect 9 then started there, the slot holds 9, so
            // stopping 5 matches nothing.
            channelIds_[channel] = 0;
            Mix_HaltChannel(int(channel));
        }
    }
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    // A track that cannot be loaded leaves the current one playing.
    if (!m) return;
    Mix_HaltMusic();
    // Music takes a number of plays, so 1 is once; for an effect the number is extra repeats, so
    // once is 0.
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioEngine::stopMusic() { Mix_HaltMusic(); }

void SdlAudioEngine::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioEngine::resumeMusic() { Mix_ResumeMusic(); }

// The mixer counts paused music as playing, hence the second test.
bool SdlAudioEngine::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

} // namespace desktop
