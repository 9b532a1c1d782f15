#include "frontends/desktop/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace desktop {
namespace {

// The faces tried in turn: the game's texts are Chinese; DejaVu at least sets Latin text and digits.
const char* const kFamilies[] = {"WenQuanYi Micro Hei", "DejaVu Sans"};
// Layouts kept so measuring a label and then drawing it rasterises once.
constexpr std::size_t kLaidKept = 64;

std::string layoutKey(const std::string& text, const eng::TextStyle& style, int pixelSize) {
    return std::to_string(pixelSize) + '|' + std::to_string(int(style.box.width)) + '|' +
           std::to_string(int(style.align)) + '|' + text;
}

int pixelSize(float size) { return std::max(1, int(std::lround(size))); }

} // namespace

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the page carries the one face, packed beside the content.
bool findFontFile(const std::string& family, std::string& file, int& index) {
    if (strcasecmp(family.c_str(), "WenQuanYi Micro Hei") != 0) return false;
    file = "/fonts/wqy-microhei.ttc";
    index = 0;
    return true;
}
#else
bool findFontFile(const std::string& family, std::string& file, int& index) {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    // fontconfig always offers something; only the family asked for will do.
    bool found = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) found = true;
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

std::shared_ptr<FontLibrary> FontLibrary::open(std::string& error) {
    std::string problems;
    for (const char* family : kFamilies) {
        std::string file;
        int index = 0;
        if (!findFontFile(family, file, index)) {
            problems += std::string(problems.empty() ? "" : "; ") + "\"" + family + "\" is not installed";
            continue;
        }
        TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 20, index);
        if (!probe) {
            problems += std::string(problems.empty() ? "" : "; ") + file + " does not open (" + TTF_GetError() + ")";
            continue;
        }
        TTF_CloseFont(probe);
        return std::shared_ptr<FontLibrary>(new FontLibrary(file, index, family));
    }
    error = "no font for labels: " + problems + " (install fonts-wqy-microhei)";
    return nullptr;
}

FontLibrary::FontLibrary(std::string file, int index, std::string family)
    : file_(std::move(file)), index_(index), family_(std::move(family)) {}

FontLibrary::~FontLibrary() {
    for (Laid& l : laid_) SDL_FreeSurface(l.surface);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::font(float size) {
    int pixels = pixelSize(size);
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(file_.c_str(), pixels, index_);
    fonts_[pixels] = f;  // a failure is kept too, so it is not retried every label
    return f;
}

SDL_Surface* FontLibrary::layout(const std::string& text, const eng::TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = layoutKey(text, style, pixelSize(style.size));
    for (const Laid& l : laid_)
        if (l.key == key) return l.surface;
    TTF_Font* f = font(style.size);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, style.align == eng::TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_LEFT);
    // A wrap length of 0 breaks lines only at newlines.
    Uint32 wrap = style.box.width > 0 ? Uint32(std::max(1.0f, style.box.width)) : 0;
    // The font has no picture for a tab: it is white space, as wide as four spaces.
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\t') shown += "    ";
        else shown += c;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!surface) return nullptr;
    if (laid_.size() >= kLaidKept) {
        SDL_FreeSurface(laid_.front().surface);
        laid_.pop_front();
    }
    laid_.push_back({key, surface});
    return surface;
}

eng::Size FontLibrary::measure(const std::string& text, const eng::TextStyle& style) {
    eng::Size size;
    if (SDL_Surface* s = layout(text, style)) {
        size = {float(s->w), float(s->h)};
    } else if (TTF_Font* f = font(style.size)) {
        size = {0, float(TTF_FontLineSkip(f))};  // empty text still takes a line
    }
    if (style.box.width > 0) size.width = style.box.width;
    if (style.box.height > 0) size.height = style.box.height;
    return size;
}

SDL_Surface* FontLibrary::compose(const std::string& text, const eng::TextStyle& style, int width, int height,
                                  float scale) {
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
    // Measured with this face the text fits its box exactly; measured otherwise (the headless measure
    // behind an offscreen screenshot) it may not, and is then shrunk to fit rather than cut off.
    float shrink = std::min({1.0f, float(width) / float(laid->w), float(height) / float(laid->h)});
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
    return out;
}

} // namespace desktop
