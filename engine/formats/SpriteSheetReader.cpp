#include "engine/core/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// Reads the numbers of a braced tuple, ignoring braces, commas and spaces.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int found = 0;
    while (*p && found <= count) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p) return false;
        if (found < count) out[found] = float(v);
        ++found;
        p = end;
    }
    return found == count;
}

std::string replaceExtension(const std::string& path, const std::string& ext) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace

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

bool readSpriteSheet(const std::string& plistPath, SpriteSheetInfo& out, std::string* error) {
    PlistFile file;
    if (!file.read(plistPath, error)) return false;
    const Value& doc = file.root();
    if (!doc.isMap() || !doc["frames"].isMap()) return file.fail("not a sprite sheet (no \"frames\" dict)");

    const Value& meta = doc["metadata"];
    out = SpriteSheetInfo{};
    out.format = meta["format"].asInt();
    if (out.format < 0 || out.format > 3) return file.fail("sheet format " + std::to_string(out.format) +
                                                         " is not one of 0 to 3 (the sheet formats the common sheet tools export)");
    std::string texture = meta["realTextureFileName"].asString();
    if (texture.empty()) texture = meta["textureFileName"].asString();
    out.texturePath = texture.empty() ? replaceExtension(plistPath, ".png") : directoryOf(plistPath) + texture;
    if (leavesContentFolder(texture, out.texturePath)) return file.fail(outsideContentFolder("texture", texture));
    out.premultipliedAlpha = meta["premultiplyAlpha"].asBool();

    for (const auto& item : doc["frames"].asValueMap()) {
        // Named, not structured bindings: a lambda may not capture those before C++20.
        const std::string& name = item.first;
        const Value& entry = item.second;
        auto bad = [&](const char* field) { return file.fail("frame \"" + name + "\" has a missing or malformed \"" + field + "\""); };
        if (!entry.isMap()) return file.fail("frame \"" + name + "\" is not a dict");
        SheetFrameInfo f;
        f.name = name;
        switch (out.format) {
            case 0: {
                const char* numbers[] = {"x", "y", "width", "height"};
                for (const char* key : numbers)
                    if (!entry[key].isNumber() && !entry[key].isString()) return bad(key);
                f.rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(), entry["height"].asFloat());
                f.offset = {entry["offsetX"].asFloat(), entry["offsetY"].asFloat()};
                f.originalSize = {std::abs(entry["originalWidth"].asFloat()), std::abs(entry["originalHeight"].asFloat())};
                break;
            }
            case 1:
            case 2:
                if (!parsePlistRect(entry["frame"].asString(), f.rect)) return bad("frame");
                if (entry.has("offset") && !parsePlistPoint(entry["offset"].asString(), f.offset)) return bad("offset");
                if (entry.has("sourceSize") && !parsePlistSize(entry["sourceSize"].asString(), f.originalSize))
                    return bad("sourceSize");
                f.rotated = out.format == 2 && entry["rotated"].asBool();
                break;
            case 3: {
                if (!parsePlistRect(entry["textureRect"].asString(), f.rect)) return bad("textureRect");
                // The upright size is spriteSize; textureRect gives where the frame starts.
                if (entry.has("spriteSize") && !parsePlistSize(entry["spriteSize"].asString(), f.rect.size))
                    return bad("spriteSize");
                if (entry.has("spriteOffset") && !parsePlistPoint(entry["spriteOffset"].asString(), f.offset))
                    return bad("spriteOffset");
                if (entry.has("spriteSourceSize") && !parsePlistSize(entry["spriteSourceSize"].asString(), f.originalSize))
                    return bad("spriteSourceSize");
                f.rotated = entry["textureRotated"].asBool();
                for (const Value& alias : entry["aliases"].asValueVector()) f.aliases.push_back(alias.asString());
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
    return true;
}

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
    if (sheet.premultipliedAlpha) texture->setPremultipliedAlpha(true);
    bool allInside = true;
    std::vector<std::string>& names = framesBySheet_[plistPath];
    for (const SheetFrameInfo& f : sheet.frames) {
        // On the page a rotated frame is as wide as it is tall upright.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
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
