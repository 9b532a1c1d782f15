// The SDL_mixer functions the game's sound uses, for the desktop game: the library (and the
// twenty-odd codec and sound-server libraries it pulls in, about 7 ms of the window's start) is
// opened the first time one of them is called, which is when the sound starts after the first
// frame. Every call goes on to the library's own function. Without the library the sound is
// said to be missing and the game plays silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>


namespace {

void* mixer() {
    static void* library = [] {
        void* opened = dlopen(ZOMBIE_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!opened) SDL_SetError("the sound library %s cannot be opened (%s)", ZOMBIE_MIXER_LIBRARY, dlerror());
        return opened;
    }();
    return library;
}

// The library's own `name`, or null (said through SDL_GetError) when it is not there.
template <class F>
F* function(const char* name) {
    void* library = mixer();
    if (!library) return nullptr;
    F* found = reinterpret_cast<F*>(dlsym(library, name));
    if (!found) SDL_SetError("the sound library %s has no %s", ZOMBIE_MIXER_LIBRARY, name);
    return found;
}

} // namespace

#define ZOMBIE_MIXER_CALL(name, fallback, ...)                         \
    static auto* const real = function<decltype(name)>(#name);        \
    return real ? real(__VA_ARGS__) : fallback

int Mix_Init(int flags) { ZOMBIE_MIXER_CALL(Mix_Init, 0, flags); }
void Mix_Quit(void) { ZOMBIE_MIXER_CALL(Mix_Quit, void(), ); }
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    ZOMBIE_MIXER_CALL(Mix_OpenAudio, -1, frequency, format, channels, chunksize);
}
void Mix_CloseAudio(void) { ZOMBIE_MIXER_CALL(Mix_CloseAudio, void(), ); }
int Mix_AllocateChannels(int numchans) { ZOMBIE_MIXER_CALL(Mix_AllocateChannels, 0, numchans); }
Mix_Chunk* Mix_LoadWAV(const char* file) { ZOMBIE_MIXER_CALL(Mix_LoadWAV, nullptr, file); }
Mix_Music* Mix_LoadMUS(const char* file) { ZOMBIE_MIXER_CALL(Mix_LoadMUS, nullptr, file); }
void Mix_FreeChunk(Mix_Chunk* chunk) { ZOMBIE_MIXER_CALL(Mix_FreeChunk, void(), chunk); }
void Mix_FreeMusic(Mix_Music* music) { ZOMBIE_MIXER_CALL(Mix_FreeMusic, void(), music); }
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) { ZOMBIE_MIXER_CALL(Mix_PlayChannel, -1, channel, chunk, loops); }
int Mix_HaltChannel(int channel) { ZOMBIE_MIXER_CALL(Mix_HaltChannel, 0, channel); }
int Mix_PlayMusic(Mix_Music* music, int loops) { ZOMBIE_MIXER_CALL(Mix_PlayMusic, -1, music, loops); }
int Mix_HaltMusic(void) { ZOMBIE_MIXER_CALL(Mix_HaltMusic, 0, ); }
void Mix_PauseMusic(void) { ZOMBIE_MIXER_CALL(Mix_PauseMusic, void(), ); }
void Mix_ResumeMusic(void) { ZOMBIE_MIXER_CALL(Mix_ResumeMusic, void(), ); }
int Mix_PausedMusic(void) { ZOMBIE_MIXER_CALL(Mix_PausedMusic, 0, ); }
int Mix_PlayingMusic(void) { ZOMBIE_MIXER_CALL(Mix_PlayingMusic, 0, ); }
