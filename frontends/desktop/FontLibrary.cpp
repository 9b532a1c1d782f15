/*
 * Turns label text into surfaces of white pixels whose alpha is the glyph coverage, drawing a
 * character in the first face that has it. The two open functions probe font files and build a
 * library from them; layout then does the main work, decoding the text, grouping it into words,
 * placing those on lines and stamping the rendered pieces onto one surface. The measuring
 * functions read that surface's size, and compose fits it into a canvas of a given size. Fonts and
 * finished layouts are cached in the library and belong to it, while a composed surface is the
 * caller's to free. SDL_ttf must be running before a library is opened and until it is destroyed.
 */
#include "frontends/desktop/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace desktop {
namespace {

// The faces glyphs are looked for in, in turn: Latin in Play, Chinese in WenQuanYi Micro Hei, and
// DejaVu Sans for anything else (and for every text when neither is installed).
const char* const kFamilies[] = {"Play", "WenQuanYi Micro Hei", "DejaVu Sans"};
// Layouts kept so measuring a label and then drawing it rasterises once.
constexpr std::size_t kLaidKept = 64;

// The key holds what layout reads from the style. Box height and vertical alignment are left out
// because they do not change the laid surface. The text comes last, so a '|' inside it cannot be
// taken for a separator.
std::string layoutKey(const std::string& text, const eng::TextStyle& style, int pixelSize) {
    return std::to_string(pixelSize) + '|' + std::to_string(int(style.box.width)) + '|' +
           std::to_string(int(style.align)) + '|' + text;
}

// Rounds to the nearest whole pixel and never below 1: 17.5 gives 18, 0.2 gives 1.
int pixelSize(float size) { return std::max(1, int(std::lround(size))); }

// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<Uint32> decode(const std::string& text) {
    std::vector<Uint32> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot lead, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Keeps the payload bits of the lead byte; the loop below shifts in six more per
        // continuation byte. E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
        Uint32 cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + std::size_t(k) >= text.size()) {
                ok = false;
                break;
            }
            unsigned char n = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // A bad sequence yields U+FFFD and skips a single byte, so decoding picks up again at the
        // very next one. Text cut off after E4 B8 gives two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            i += 1;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// The reverse of decode, needed because SDL_ttf is handed UTF-8 strings: 0x4E2D is written back as
// E4 B8 AD.
void append(std::string& out, Uint32 cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Chinese and Japanese characters and their punctuation: a line may break before or after each.
bool ideographic(Uint32 cp) {
    // The ranges also take in full-width forms and the ideographic space U+3000. Some marks, such
    // as U+FF0C, are both ideographic and closing, which is why layout tests the two together.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Marks that close a phrase stay at the end of the line before them, never start a line.
bool closing(Uint32 cp) {
    // ASCII marks are listed beside the full-width ones so that a plain comma typed after a
    // Chinese character stays joined to it.
    switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x2026: case 0x201D: case 0x2019: case ',':
    case '.': case '!': case '?': case ':': case ';': case ')':
        return true;
    default:
        return false;
    }
}

// A piece of a line drawn in one face.
struct Run {
    // Index into the library's faces_, whose order is the order of preference.
    std::size_t face;
    std::string text;
    int width = 0;
};

// Runs go from left to right; width is the sum of their widths and has to be recomputed whenever a
// run is added, extended or trimmed.
struct Line {
    std::vector<Run> runs;
    int width = 0;
};

// Copies the coverage of `glyphs` (white, straight alpha) into `out` at (x, y), keeping the larger
// coverage where two pieces touch, so the pieces of a line never cut into one another.
void stamp(SDL_Surface* glyphs, SDL_Surface* out, int x, int y) {
    // Converting gives 32-bit pixels with alpha in the top byte, which the loop below relies on.
    // The copy is freed here; `glyphs` stays with the caller. If the conversion fails, this piece
    // is left undrawn.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    for (int row = 0; row < src->h; ++row) {
        int oy = y + row;
        // Rows, and columns further down, that fall outside `out` are skipped, so a piece may
        // overhang any edge.
        if (oy < 0 || oy >= out->h) continue;
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + oy * out->pitch);
        for (int col = 0; col < src->w; ++col) {
            int ox = x + col;
            if (ox < 0 || ox >= out->w) continue;
            // With coverage 0x40 already there, a new 0xA0 replaces it and a new 0x20 changes
            // nothing.
            Uint32 a = from[col] >> 24, b = to[ox] >> 24;
            if (a > b) to[ox] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

} // namespace

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the page carries its faces, packed beside the content.
bool findFontFile(const std::string& family, std::string& file, int& index) {
    // Just the two faces named below are known here, so asking for DejaVu Sans returns false and
    // open carries on without it.
    index = 0;
    if (strcasecmp(family.c_str(), "WenQuanYi Micro Hei") == 0) file = "/fonts/wqy-microhei.ttc";
    else if (strcasecmp(family.c_str(), "Play") == 0) file = "/fonts/Play-Regular.ttf";
    else return false;
    return true;
}
#else
bool findFontFile(const std::string& family, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    // Both substitutions have to come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    // fontconfig always offers something; only the family asked for will do.
    bool found = false;
    FcChar8* name = nullptr;
    // A font can list several family names, for instance one per language, so they are all
    // compared, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) found = true;
    // The path points into `match`, so it is copied into `file` before the pattern is destroyed.
    FcChar8* path = nullptr;
    if (found && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    } else {
        found = false;
    }
    FcPatternDestroy(match);
    return found;
}
#endif

// Missing families are skipped, and the rest keep their order but move up: without Play, the
// Chinese face becomes index 0. `error` is set only when no face at all is usable and null is
// returned.
std::shared_ptr<FontLibrary> FontLibrary::open(std::string& error) {
    std::string problems;
    std::vector<Face> faces;
    for (const char* family : kFamilies) {
        std::string file;
        int index = 0;
        if (!findFontFile(family, file, index)) {
            problems += std::string(problems.empty() ? "" : "; ") + "\"" + family + "\" is not installed";
            continue;
        }
        // Opened merely to learn that SDL_ttf accepts the file; font() opens it again at the sizes
        // the text needs.
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 20, index);
        if (!probe) {
            problems += std::string(problems.empty() ? "" : "; ") + file + " does not open (" + TTF_GetError() + ")";
            continue;
        }
        TTF_CloseFont(probe);
        faces.push_back({file, index, family, {}});
    }
    if (faces.empty()) {
        error = "no font for labels: " + problems + " (install fonts-play and fonts-wqy-microhei)";
        return nullptr;
    }
    return std::shared_ptr<FontLibrary>(new FontLibrary(std::move(faces)));
}

// Stricter than open: a single file that does not load fails the whole call. The order of `files`
// becomes the order in which faces are tried.
std::shared_ptr<FontLibrary> FontLibrary::openFiles(const std::vector<std::string>& files, std::string& error) {
    std::vector<Face> faces;
    for (const std::string& file : files) {
        TTF_Font* probe = TTF_OpenFont(file.c_str(), 20);
        if (!probe) {
            error = file + " does not open as a font (" + TTF_GetError() + ")";
            return nullptr;
        }
        const char* family = TTF_FontFaceFamilyName(probe);
        // The name belongs to `probe`, so it is copied into the Face before the font is closed.
        faces.push_back({file, 0, family ? family : file, {}});
        TTF_CloseFont(probe);
    }
    if (faces.empty()) {
        error = "no font files named";
        return nullptr;
    }
    return std::shared_ptr<FontLibrary>(new FontLibrary(std::move(faces)));
}

FontLibrary::FontLibrary(std::vector<Face> faces) : faces_(std::move(faces)) {}

FontLibrary::~FontLibrary() {
    // Surfaces handed out by layout die here, and the fonts after them. Sizes that failed to open
    // are stored as null and skipped.
    for (Laid& l : laid_) SDL_FreeSurface(l.surface);
    for (Face& face : faces_)
        for (auto& [size, font] : face.sizes)
            if (font) TTF_CloseFont(font);
}

std::vector<std::string> FontLibrary::families() const {
    std::vector<std::string> out;
    for (const Face& f : faces_) out.push_back(f.family);
    return out;
}

TTF_Font* FontLibrary::font(std::size_t face, int pixels) {
    Face& f = faces_[face];
    auto it = f.sizes.find(pixels);
    if (it != f.sizes.end()) return it->second;
    TTF_Font* opened = TTF_OpenFontIndex(f.file.c_str(), pixels, f.index);
    // A failed open is remembered as null too, so it is not tried again for every character.
    // Callers must check the result, and must not close it.
    f.sizes[pixels] = opened;
    return opened;
}

// Lists each code point that no face can draw once, in order of first appearance. White space is
// passed over since it needs no glyph. The size of 20 is arbitrary here, as a face has the same
// characters at any size.
std::vector<Uint32> FontLibrary::missingGlyphs(const std::string& text) {
    std::vector<Uint32> missing;
    for (Uint32 cp : decode(text)) {
        if (cp == ' ' || cp == '\n' || cp == '\t' || cp == 0x3000) continue;
        bool drawn = false;
        for (std::size_t i = 0; i < faces_.size() && !drawn; ++i)
            if (TTF_Font* f = font(i, 20)) drawn = TTF_GlyphIsProvided32(f, cp) != 0;
        if (!drawn && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

// Earlier faces win, so a character found in both the first and the second is drawn in the first.
// The fallback index is 1 with two or more faces and 0 with one; the open functions refuse an
// empty list, so size() - 1 does not wrap.
std::size_t FontLibrary::faceFor(Uint32 codepoint, int pixels) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (TTF_Font* f = font(i, pixels))
            if (TTF_GlyphIsProvided32(f, codepoint)) return i;
    // Nobody has it: the Chinese face (or the only one) draws its empty box.
    return std::min<std::size_t>(1, faces_.size() - 1);
}

// The surface returned belongs to the cache and stays valid until later layouts push it out, so
// use it at once and do not free it. Null means empty text, no face that opens at this size, or a
// surface that could not be made.
SDL_Surface* FontLibrary::layout(const std::string& text, const eng::TextStyle& style) {
    if (text.empty()) return nullptr;
    const int pixels = pixelSize(style.size);
    std::string key = layoutKey(text, style, pixels);
    for (const Laid& l : laid_)
        if (l.key == key) return l.surface;

    // The line's height and baseline: the tallest of the faces, so mixed lines sit on one baseline.
    int ascent = 0, descent = 0, skip = 0;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (TTF_Font* f = font(i, pixels)) {
            ascent = std::max(ascent, TTF_FontAscent(f));
            // SDL_ttf gives the descent as a negative number, hence the sign change: -5 counts as
            // 5 pixels below the baseline.
            descent = std::max(descent, -TTF_FontDescent(f));
            skip = std::max(skip, TTF_FontLineSkip(f));
        }
    // Still zero when none of the faces opened at this size.
    if (skip <= 0) return nullptr;

    // Measures a whole piece rather than adding up characters, so kerning is counted. A font that
    // did not open, or a failed measurement, counts as no width.
    auto width = [&](std::size_t face, const std::string& piece) {
        int w = 0, h = 0;
        TTF_Font* f = font(face, pixels);
        if (!f || piece.empty() || TTF_SizeUTF8(f, piece.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    // A word: the glyphs between two places a line may break, split by the face that draws them.
    struct Word {
        std::vector<Run> runs;
        int width = 0;
        bool space = false;  // white space: dropped where a line breaks
    };
    // Zero means no wrapping. A box narrower than one pixel is raised to 1 so that it does not
    // turn into zero.
    const int wrap = style.box.width > 0 ? std::max(1, int(style.box.width)) : 0;
    std::vector<Line> lines(1);
    auto finishWord = [&](Word& w) {
        for (Run& r : w.runs) {
            r.width = width(r.face, r.text);
            w.width += r.width;
        }
    };
    auto place = [&](Word w) {
        Line* line = &lines.back();
        // A line breaks only if it already holds something. With wrap 100, a word of 30 after 80
        // goes to a new line, while a word of 140 on an empty line stays there whole and
        // overhangs.
        if (wrap > 0 && line->width > 0 && line->width + w.width > wrap) {
            if (w.space) return;  // a break: the space goes with it
            lines.emplace_back();
            line = &lines.back();
        }
        // White space is not kept at the start of a line, whether it opens the text or follows a
        // break.
        if (w.space && line->runs.empty()) return;
        for (Run& r : w.runs) {
            // Neighbouring runs in one face are joined and measured again, since kerning across
            // the join can make the width differ from the sum.
            if (!line->runs.empty() && line->runs.back().face == r.face) {
                line->runs.back().text += r.text;
                line->runs.back().width = width(r.face, line->runs.back().text);
            } else {
                line->runs.push_back(r);
            }
        }
        line->width = 0;
        for (const Run& r : line->runs) line->width += r.width;
    };

    std::vector<Uint32> cps = decode(text);
    Word word;
    // Ends the word being gathered and places it. With nothing gathered it does nothing, so the
    // loop below can call it freely.
    auto flush = [&]() {
        if (word.runs.empty()) return;
        finishWord(word);
        place(word);
        word = Word();
    };
    for (std::size_t i = 0; i < cps.size(); ++i) {
        Uint32 cp = cps[i];
        // Every newline adds a line, so "a\n\nb" makes three, the middle one blank but still
        // taking its height.
        if (cp == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        // A tab is a white space word of four spaces in the first face, and is dropped at a line
        // start like any other space.
        if (cp == '\t') {
            flush();
            word.space = true;
            word.runs.push_back({0, "    ", 0});
            flush();
            continue;
        }
        bool space = cp == ' ' || cp == 0x3000;
        // A word ends where white space starts or stops, and before an ideographic character that
        // is not a closing mark. "Hi 中。" becomes "Hi", a space, and "中。" as one word.
        if (space != word.space || (ideographic(cp) && !closing(cp))) flush();
        word.space = space;
        std::size_t face = faceFor(cp, pixels);
        // A change of face starts a new run inside the same word, so mixed text can change fonts
        // without allowing a line break there.
        if (word.runs.empty() || word.runs.back().face != face) word.runs.push_back({face, "", 0});
        append(word.runs.back().text, cp);
        // A Chinese character is a word of its own, with the marks that close after it.
        if (ideographic(cp) && !(i + 1 < cps.size() && closing(cps[i + 1]))) flush();
    }
    flush();
    // Trailing spaces take no room at the end of a line.
    for (Line& line : lines) {
        // Works back from the end: a run made up of spaces is removed and the one before it
        // examined. Left in place, the spaces would push centred and right-aligned lines to the
        // left.
        while (!line.runs.empty()) {
            Run& last = line.runs.back();
            std::size_t end = last.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.runs.pop_back();
                continue;
            }
            if (end + 1 != last.text.size()) {
                last.text.erase(end + 1);
                last.width = width(last.face, last.text);
            }
            break;
        }
        line.width = 0;
        for (const Run& r : line.runs) line.width += r.width;
    }

    // Starts at 1 so that text with nothing left on its lines still gets a valid surface.
    int widest = 1;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    // The last line needs no gap after it: three lines with skip 24, ascent 19 and descent 5 take
    // 48 + 24 = 72 pixels.
    int height = skip * int(lines.size() - 1) + ascent + descent;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widest, std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Transparent white rather than transparent black, so that smoothing in compose mixes white
    // with white and edges do not turn grey.
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Lines are aligned against the widest line, not the box: a centred line of 80 under one
        // of 120 starts at 20. Placing the block in its box is left to compose.
        int x = style.align == eng::TextAlign::Center  ? (widest - line.width) / 2
                : style.align == eng::TextAlign::Right ? widest - line.width
                                                       : 0;
        int top = int(n) * skip;
        for (const Run& r : line.runs) {
            TTF_Font* f = font(r.face, pixels);
            if (f && !r.text.empty())
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                    // Lowers a face with a smaller ascent onto the shared baseline: with a line
                    // ascent of 19, a face of 15 is drawn 4 pixels further down.
                    stamp(glyphs, surface, x, top + ascent - TTF_FontAscent(f));
                    SDL_FreeSurface(glyphs);
                }
            // Advances even if the piece could not be rendered, so the pieces after it keep their
            // places.
            x += r.width;
        }
    }
    // Makes room by dropping the layout made longest ago, however recently it was used; pointers
    // to that surface are dead from here on.
    if (laid_.size() >= kLaidKept) {
        SDL_FreeSurface(laid_.front().surface);
        laid_.pop_front();
    }
    laid_.push_back({key, surface});
    return surface;
}

// The size of the text itself. The box width matters only through wrapping, and the box height not
// at all.
eng::Size FontLibrary::extent(const std::string& text, const eng::TextStyle& style) {
    if (SDL_Surface* s = layout(text, style)) return {float(s->w), float(s->h)};
    int skip = 0;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (TTF_Font* f = font(i, pixelSize(style.size))) skip = std::max(skip, TTF_FontLineSkip(f));
    return {0, float(skip)};  // empty text still takes a line
}

// A box dimension that is set replaces the measured one, independently of the other: text of 150
// by 48 in a box 200 wide with no height measures 200 by 48.
eng::Size FontLibrary::measure(const std::string& text, const eng::TextStyle& style) {
    eng::Size size = extent(text, style);
    if (style.box.width > 0) size.width = style.box.width;
    if (style.box.height > 0) size.height = style.box.height;
    return size;
}

// Width and height are given before scaling. The font size is scaled rather than the finished
// pixels, so enlarged text stays sharp. Returns a new surface, or null for empty text, a size or
// scale that is not positive, or a failed allocation.
SDL_Surface* FontLibrary::compose(const std::string& text, const eng::TextStyle& style, int width, int height,
                                  float scale) {
    // Written as !(scale > 0) so that a NaN scale is refused as well.
    if (width <= 0 || height <= 0 || !(scale > 0)) return nullptr;
    eng::TextStyle scaled = style;
    scaled.size *= scale;
    scaled.box.width *= scale;
    scaled.box.height *= scale;
    width = std::max(1, int(std::lround(width * scale)));
    height = std::max(1, int(std::lround(height * scale)));
    SDL_Surface* laid = layout(text, scaled);
    if (!laid) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    // Measured with these faces the text fits its box exactly; measured otherwise (the headless
    // measure behind an offscreen screenshot) it may not, and is then shrunk to fit rather than cut.
    float shrink = std::min({1.0f, float(width) / float(laid->w), float(height) / float(laid->h)});
    // One factor for both directions keeps the letters' proportions: 400 by 40 going into 200 by
    // 50 is halved to 200 by 20, and centred vertically starts at 15.
    int w = std::max(1, int(laid->w * shrink)), h = std::max(1, int(laid->h * shrink));
    int x = style.align == eng::TextAlign::Center  ? (width - w) / 2
            : style.align == eng::TextAlign::Right ? width - w
                                                   : 0;
    int y = style.valign == eng::TextVAlign::Center   ? (height - h) / 2
            : style.valign == eng::TextVAlign::Bottom ? height - h
                                                      : 0;
    SDL_Rect at{x, y, w, h};
    if (shrink < 1.0f) {
        SDL_SoftStretchLinear(laid, nullptr, out, &at);
    } else {
        SDL_SetSurfaceBlendMode(laid, SDL_BLENDMODE_NONE);  // copy the coverage, do not blend it
        SDL_BlitSurface(laid, nullptr, out, &at);
    }
    // `laid` is not freed here because the cache still owns it.
    return out;
}

} // namespace desktop
