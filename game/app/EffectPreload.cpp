/*
 * Builds the list of effect paths once, at construction, then works through it in order from a
 * loading bar's frames. Each step divides what is left by the frames left and hands that many
 * paths to the audio engine. The position moves on only when the engine accepts a path, so a
 * refused one is the first tried next time.
 */
#include "game/app/EffectPreload.h"

#include "engine/scene/Director.h"
#include "game/content/ContentNames.h"
#include "game/data/GameTables.h"

#include <algorithm>
#include <cstdio>

namespace game {
namespace {

std::string effectPath(const std::string& name) { return "sod/" + name + ".mp3"; }

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return effectPath(name);
}

} // namespace

std::vector<std::string> EffectPreload::allEffects() {
    std::vector<std::string> paths;
    for (const char* name : {names::kSoundMagazine, names::kSoundBlast, names::kSoundShell, names::kSoundEnemyDeath,
                             names::kSoundSlam})
        paths.push_back(effectPath(name));
    // Added as it stands, without the folder and extension that effectPath puts round the other
    // names.
    paths.emplace_back(names::kSoundGrabberLoop);
    for (int type = 0; type < names::kReloadSounds; ++type) paths.push_back(numbered(names::kSoundReload, type));
    for (int n = 1; n <= names::kAmbientSounds; ++n) paths.push_back(numbered(names::kSoundAmbient, n));
    for (const GunData& gun : x_Gun) {
        if (gun.firesod.empty() || gun.firesod == "null") continue;
        const std::string path = effectPath(gun.firesod);
        // Guns may share a shot sound, and a path already listed is not added twice.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

EffectPreload::EffectPreload() : paths_(allEffects()) {}

void EffectPreload::step(int framesLeft) {
    const std::size_t left = paths_.size() - next_;
    const std::size_t frames = std::size_t(std::max(framesLeft, 0)) + 1;
    // Rounded up so that nothing is left after the last frame: 10 effects with framesLeft 3 go as
    // 3, 3, 2, 2.
    std::size_t now = (left + frames - 1) / frames;
    eng::AudioEngine& audio = eng::Director::get().audio();
    while (now-- > 0 && next_ < paths_.size() && audio.preloadEffect(paths_[next_])) ++next_;
}

} // namespace game
