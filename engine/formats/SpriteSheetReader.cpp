#include "engine/core/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <set>
#include <unordered_map>

namespace eng {

namespace {

// Reads the numbers of a braced tuple, ignoring braces, commas and spaces.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int found = 0;
    // Runs until one number more than `count` is found, so that a surplus is noticed: "{1,2,3}"
    // read as a point reaches found == 3 and is refused. The extra number is counted but not
    // stored. On failure `out` may be partly filled, which is why the callers below pass a local
    // array.
    while (*p && found <= count) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // Nothing was consumed, so the text here is not a number; going on would loop forever on
        // the same character.
        if (end == p) return false;
        if (found < count) out[found] = float(v);
        ++found;
        p = end;
    }
    return found == count;
}

// The sheet tools' own bookkeeping, passed over knowingly. "sourceColorRect" (formats 1 and 2) and
// "colorRect" say again where the trimmed picture lies, as offset and sourceSize do; the page's
// "size" and "texture" dict are what the picture itself says; "pixelFormat" is how a tool would
// store the page on a device (it is drawn as its picture holds it); "smartupdate" is the tool's
// note of what it last exported.
const std::set<std::string> kToolOnly = {"sourceColorRect", "colorRect", "size", "texture", "pixelFormat", "smartupdate"};

// What the reader leaves out, said in the sheet's one warning.
const std::vector<LeftOutKind> kLeftOut = {
    {"anchor", "frame pivots", "frames turn and scale about the point the game gives, not the pivot set in the tool"},
    {"triangles", "polygon outlines", "polygon-packed frames are drawn as their whole rectangle, which may take in a neighbour's pixels"},
    {"vertices", "polygon outlines", "polygon-packed frames are drawn as their whole rectangle, which may take in a neighbour's pixels"},
    {"verticesUV", "polygon outlines", "polygon-packed frames are drawn as their whole rectangle, which may take in a neighbour's pixels"},
};

// What one dict holds beyond what the reader takes: passed over or left out, noted under `where()`.
// Sheets hold hundreds of frames, so each key is found with one lookup.
template <class Where>
void noteTheRest(const Value& dict, Where where, ReadNotes& notes) {
    static const std::unordered_map<std::string, bool> notTaken = [] {  // true: left out with a word
        std::unordered_map<std::string, bool> keys;
        for (const std::string& key : kToolOnly) keys[key] = false;
        for (const LeftOutKind& k : kLeftOut) keys[k.key] = true;
        return keys;
    }();
    for (const auto& item : dict.asValueMap()) {
        auto it = notTaken.find(item.first);
        if (it == notTaken.end()) continue;
        if (it->second) notes.leftOut[item.first].push_back(where());
        else notes.passedOver.insert(item.first);
    }
}

// A dot counts only after the last slash: "ui/hero.plist" gives "ui/hero.png", while "ui.v2/hero"
// has no extension and gives "ui.v2/hero.png".
std::string replaceExtension(const std::string& path, const std::string& ext) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace

// Like the two parsers below, writes `out` only on success.
bool parsePlistPoint(const std::string& text, Vec2& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    float v[2];
    if (!parseNumbers(text, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    float v[4];
    if (!parseNumbers(text, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool readSpriteSheet(const std::string& plistPath, SpriteSheetInfo& out, std::string* error, ReadNotes* notes) {
    ReadNotes own;
    if (!notes) notes = &own;
    *notes = ReadNotes{};
    notes->files.push_back(plistPath);
    PlistFile file;
    if (!file.read(plistPath, error)) return false;
    const Value& doc = file.root();
    // Every key looked up is noted, by the name's own address while the frames are read (each
    // frame looks up the same few) and as names once they are: what a sheet holds beyond them was
    // dropped.
    std::vector<const char*> looked;
    auto note = [&](const char* key) {
        if (std::find(looked.begin(), looked.end(), key) == looked.end()) looked.push_back(key);
    };
    struct Names {
        const std::vector<const char*>& looked;
        ReadNotes& notes;
        ~Names() { notes.read.insert(looked.begin(), looked.end()); }
    } names{looked, *notes};
    auto has = [&](const Value& dict, const char* key) {
        note(key);
        return dict.has(key);
    };
    auto get = [&](const Value& dict, const char* key) -> const Value& {
        note(key);
        return dict[key];
    };
    if (!doc.isMap() || !get(doc, "frames").isMap()) return file.fail("not a sprite sheet (no \"frames\" dict)");
    noteTheRest(doc, [] { return "the sheet"; }, *notes);

    const Value& meta = get(doc, "metadata");
    if (meta.isMap()) noteTheRest(meta, [] { return "metadata"; }, *notes);
    out = SpriteSheetInfo{};
    out.format = get(meta, "format").asInt();
    if (out.format < 0 || out.format > 3) return file.fail("sheet format " + std::to_string(out.format) +
                                                         " is not one of 0 to 3 (the sheet formats the common sheet tools export)");
    // The real name wins over the one the tool shows, when it writes both.
    std::string texture = get(meta, "realTextureFileName").asString();
    const std::string shownName = get(meta, "textureFileName").asString();
    if (texture.empty()) texture = shownName;
    out.texturePath = texture.empty() ? replaceExtension(plistPath, ".png") : directoryOf(plistPath) + texture;
    if (leavesContentFolder(texture, out.texturePath)) return file.fail(outsideContentFolder("texture", texture));
    out.premultipliedAlpha = get(meta, "premultiplyAlpha").asBool();

    for (const auto& item : doc["frames"].asValueMap()) {
        // Named, not structured bindings: a lambda may not capture those before C++20.
        const std::string& name = item.first;
        const Value& entry = item.second;
        auto bad = [&](const char* field) { return file.fail("frame \"" + name + "\" has a missing or malformed \"" + field + "\""); };
        if (!entry.isMap()) return file.fail("frame \"" + name + "\" is not a dict");
        noteTheRest(entry, [&] { return "frame \"" + name + "\""; }, *notes);
        SheetFrameInfo f;
        f.name = name;
        switch (out.format) {
            case 0: {
                const char* numbers[] = {"x", "y", "width", "height"};
                for (const char* key : numbers)
                    if (!get(entry, key).isNumber() && !entry[key].isString()) return bad(key);
                f.rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(), entry["height"].asFloat());
                f.offset = {get(entry, "offsetX").asFloat(), get(entry, "offsetY").asFloat()};
                f.originalSize = {std::abs(get(entry, "originalWidth").asFloat()), std::abs(get(entry, "originalHeight").asFloat())};
                break;
            }
            case 1:
            case 2:
                if (!parsePlistRect(get(entry, "frame").asString(), f.rect)) return bad("frame");
                if (has(entry, "offset") && !parsePlistPoint(entry["offset"].asString(), f.offset)) return bad("offset");
                if (has(entry, "sourceSize") && !parsePlistSize(entry["sourceSize"].asString(), f.originalSize))
                    return bad("sourceSize");
                f.rotated = out.format == 2 && get(entry, "rotated").asBool();
                break;
            case 3: {
                if (!parsePlistRect(get(entry, "textureRect").asString(), f.rect)) return bad("textureRect");
                // The upright size is spriteSize; textureRect gives where the frame starts.
                if (has(entry, "spriteSize") && !parsePlistSize(entry["spriteSize"].asString(), f.rect.size))
                    return bad("spriteSize");
                if (has(entry, "spriteOffset") && !parsePlistPoint(entry["spriteOffset"].asString(), f.offset))
                    return bad("spriteOffset");
                if (has(entry, "spriteSourceSize") && !parsePlistSize(entry["spriteSourceSize"].asString(), f.originalSize))
                    return bad("spriteSourceSize");
                f.rotated = get(entry, "textureRotated").asBool();
                for (const Value& alias : get(entry, "aliases").asValueVector()) f.aliases.push_back(alias.asString());
                break;
            }
        }
        // A NaN passes every comparison below (and the page bounds check after): refused here.
        for (float v : {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height, f.offset.x, f.offset.y,
                        f.originalSize.width, f.originalSize.height})
            if (!std::isfinite(v)) return file.fail("frame \"" + name + "\" holds a number that is not finite (nan or inf)");
        if (f.rect.size.width <= 0 || f.rect.size.height <= 0) return file.fail("frame \"" + name + "\" has an empty rectangle");
        if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
        out.frames.push_back(std::move(f));
    }
    notes->warning = describeLeftOut(notes->leftOut, kLeftOut);
    if (!notes->warning.empty())
        logWarning("sprite sheet " + Director::get().resources().fullPath(plistPath) +
                   ": left out what the reader does not keep: " + notes->warning);
    return true;
}

// False does not mean that nothing was loaded: when one frame is left out, the others are still
// registered.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (framesBySheet_.count(plistPath)) return true;  // already loaded: the frames are there
    SpriteSheetInfo sheet;
    std::string error;
    if (!readSpriteSheet(plistPath, sheet, &error)) {
        logError("sprite sheet: " + error);
        return false;
    }
    Texture* texture = Director::get().textureCache().get(sheet.texturePath);
    if (!texture) {
        logError("sprite sheet: " + Director::get().resources().fullPath(plistPath) + ": its texture " +
                 sheet.texturePath + " cannot be loaded");
        return false;
    }
    // Only ever switched on here; a sheet without the flag leaves the texture's setting as it is.
    if (sheet.premultipliedAlpha) texture->setPremultipliedAlpha(true);
    bool allInside = true;
    // Creates the record that marks the sheet as loaded. It comes after the sheet and texture
    // checks, so a load that failed there can be tried again.
    std::vector<std::string>& names = framesBySheet_[plistPath];
    for (const SheetFrameInfo& f : sheet.frames) {
        // On the page a rotated frame is as wide as it is tall upright.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Uses the size on the page: a 30 x 40 frame stored rotated at x = 90 ends at 130 and does
        // not fit a texture 128 wide, though its upright width would.
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + w > texture->width() ||
            f.rect.origin.y + h > texture->height()) {
            logError("sprite sheet: " + Director::get().resources().fullPath(plistPath) + ": frame \"" + f.name +
                     "\" reaches outside its " + std::to_string(texture->width()) + " x " +
                     std::to_string(texture->height()) + " texture; left out");
            allInside = false;
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        addSpriteFrame(f.name, frame);
        names.push_back(f.name);
        // Aliases register the same SpriteFrame object under further names, and these are recorded
        // with the sheet as well.
        for (const std::string& alias : f.aliases) {
            addSpriteFrame(alias, frame);
            names.push_back(alias);
        }
    }
    return allInside;
}

Animation* createFrameAnimation(const std::string& prefix, int first, int last, float delayPerUnit, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    int step = last >= first ? 1 : -1;
    // The end test stands after the push, so `last` is included in both directions: 3 to 1 takes
    // 3, 2, 1, and equal ends take one frame. `n` never steps past `last`.
    for (int n = first;; n += step) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), n);
        SpriteFrame* frame = Director::get().spriteFrameCache().getSpriteFrame(name);
        if (!frame) {
            logErrorOnce(std::string("animation:") + name, std::string("frame animation: sprite frame \"") + name +
                                                               "\" is in no loaded sprite sheet");
            return nullptr;
        }
        frames.push_back(frame);
        if (n == last) break;
    }
    return Animation::create(frames, delayPerUnit, loops);
}

} // namespace eng
