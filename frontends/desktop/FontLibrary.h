#pragma once

#include "engine/text/TextStyle.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace desktop {

// The one typeface every label is set in, opened at the sizes asked for, and the text pictures it
// makes. The game names "Arial" for its labels; every name gets this face, the Chinese one when it is
// installed (the game's texts are Chinese), DejaVu Sans otherwise.
class FontLibrary {
public:
    // Finds and opens the face through fontconfig. Null, with a message naming what is missing,
    // when neither is installed or the file does not open. Needs TTF_Init first.
    static std::shared_ptr<FontLibrary> open(std::string& error);
    ~FontLibrary();

    const std::string& file() const { return file_; }
    const std::string& family() const { return family_; }

    // The size the laid-out text takes: the box where it is set, the text's own extent otherwise.
    eng::Size measure(const std::string& text, const eng::TextStyle& style);
    // White text on transparent for a `width` × `height` box, wrapped at the box width and placed in
    // it by the style's alignment, so a vertex colour tints it; text larger than the box is shrunk to
    // fit. Set `scale` times larger (the picture too) so a label stays sharp in a big window. Null
    // for empty text or a bad size; the caller frees the surface.
    SDL_Surface* compose(const std::string& text, const eng::TextStyle& style, int width, int height,
                         float scale = 1.0f);

private:
    FontLibrary(std::string file, int index, std::string family);
    TTF_Font* font(float size);
    // The text laid out at its own extent (owned by the cache; valid until the next call). Measure
    // and compose both read this one picture, so what is measured is what is drawn.
    SDL_Surface* layout(const std::string& text, const eng::TextStyle& style);

    std::string file_;
    int index_ = 0;
    std::string family_;
    std::map<int, TTF_Font*> fonts_;  // by pixel size
    struct Laid {
        std::string key;
        SDL_Surface* surface;
    };
    std::deque<Laid> laid_;  // the latest layouts, newest last
};

// Where fontconfig finds `family`: false if the best match is some other family.
bool findFontFile(const std::string& family, std::string& file, int& index);

} // namespace desktop
