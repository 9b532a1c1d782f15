#pragma once

#include "engine/text/TextStyle.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// The typefaces labels are set in, opened at the sizes asked for, and the text pictures they make.
// Latin letters and digits are drawn in Play (its squared, condensed forms suit the game's stencilled
// signs), Chinese in WenQuanYi Micro Hei; each glyph comes from the first face that has it, so a label
// mixing both ("M1911手枪") draws each from its own. DejaVu Sans stands in for whatever is missing.
// The game names "Arial" for its labels: every name gets these faces.
class FontLibrary {
public:
    // Finds and opens the faces through fontconfig. Null, with a message naming what is missing,
    // when none is installed or none opens. Needs TTF_Init first.
    static std::shared_ptr<FontLibrary> open(std::string& error);
    // Opens the font files named, as they stand (a build's cut or packed faces), glyphs looked for in
    // that order. Null, with a message naming the file, when one does not open. Needs TTF_Init first.
    static std::shared_ptr<FontLibrary> openFiles(const std::vector<std::string>& files, std::string& error);
    ~FontLibrary();

    // The families found, in the order glyphs are looked for.
    std::vector<std::string> families() const;
    // The characters of `text` that none of the faces draws (spaces and line breaks aside).
    std::vector<Uint32> missingGlyphs(const std::string& text);

    // The size the laid-out text takes: the box where it is set, the text's own extent otherwise.
    eng::Size measure(const std::string& text, const eng::TextStyle& style);
    // The text's own extent, wrapped at the box width where one is set (the box's height not applied).
    eng::Size extent(const std::string& text, const eng::TextStyle& style);
    // White text on transparent for a `width` × `height` box, wrapped at the box width and placed in
    // it by the style's alignment, so a vertex colour tints it; text larger than the box is shrunk to
    // fit. Set `scale` times larger (the picture too) so a label stays sharp in a big window. Null
    // for empty text or a bad size; the caller frees the surface.
    SDL_Surface* compose(const std::string& text, const eng::TextStyle& style, int width, int height,
                         float scale = 1.0f);

private:
    struct Face {
        std::string file;
        int index = 0;
        std::string family;
        std::map<int, TTF_Font*> sizes;  // by pixel size; a failure is kept too, so it is not retried
    };
    explicit FontLibrary(std::vector<Face> faces);
    TTF_Font* font(std::size_t face, int pixels);
    // The face that draws `codepoint`: the first that has it, else the last resort.
    std::size_t faceFor(Uint32 codepoint, int pixels);
    // The text laid out at its own extent (owned by the cache; valid until the next call). Measure
    // and compose both read this one picture, so what is measured is what is drawn.
    SDL_Surface* layout(const std::string& text, const eng::TextStyle& style);

    std::vector<Face> faces_;
    struct Laid {
        std::string key;
        SDL_Surface* surface;
    };
    std::deque<Laid> laid_;  // the latest layouts, newest last
};

// Where fontconfig finds `family`: false if the best match is some other family.
bool findFontFile(const std::string& family, std::string& file, int& index);

} // namespace desktop
