#pragma once

#include "engine/core/Random.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

#include <cstdio>
#include <string>

namespace game {

// Short texts (file names, widget names, numbers) formatted into a module's own 32-byte buffer.
// The result lives in the buffer until the next call on it. A result longer than 31 characters
// is cut there, never written past the buffer.
class ShortText {
public:
    static constexpr std::size_t kCapacity = 32;

    template <class... Args>
    const char* operator()(const char* format, Args... args) {
        buffer_[0] = '\0';
        formatInto(buffer_, format, args...);
        return buffer_;
    }
    const char* c_str() const { return buffer_; }

    // The same, into any 32-byte buffer (a caller's local one).
    template <class... Args>
    static void formatInto(char (&out)[kCapacity], const char* format, Args... args) {
        for (char& c : out) c = '\0';
        if constexpr (sizeof...(Args) == 0) {
            std::snprintf(out, kCapacity, "%s", format);
        } else {
            std::snprintf(out, kCapacity, format, args...);
        }
    }

private:
    char buffer_[kCapacity] = {};
};

// folder + "/" + name, as the preload names its skeleton files.
const char* joinPath(const char* folder, const char* name);

// The random helpers every Part uses (the seedable 48-bit generator).
using eng::fgRangeRand;
using eng::randRange;

// Plays "sod/<name>.mp3" once and returns its id; nothing (0) while the sound setting is off.
int gSoundCreat(const char* name);
// Loops "sod/<name>" (the name carries its extension) as the background music, unless the sound
// setting is off. Music already playing is left alone either way.
void gMusicCreat(const char* name);

// A system-font label ("Arial", `fontSize`) that wraps at `width`, centred, aligned to the top;
// its height follows the text.
eng::Label* Set_string(const std::string& text, float fontSize, float width);
// A speech bubble: "sp_talk.png" anchored at (0.5, 0.1) with the text in orange inside it, at
// (110, 50). Null (said) if the sheet with "sp_talk.png" is not loaded.
eng::Sprite* Set_spTalk(const std::string& text);

// Texts are UTF-8 throughout: labels take them as they are.
std::string setUTF(const std::string& text);

// True when `point` lies in the rectangle at (x, y) of w × h, edges included.
bool isCRece(float x, float y, float w, float h, eng::Vec2 point);

} // namespace game
