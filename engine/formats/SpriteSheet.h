#pragma once

#include "engine/formats/ReadNotes.h"
#include "engine/math/Geometry.h"

#include <string>
#include <vector>

namespace eng {

class Animation;

// One frame as a plist sprite sheet describes it (see SpriteFrame for the meaning of each field).
struct SheetFrameInfo {
    std::string name;
    Rect rect;            // texture pixels, top-left origin, upright size
    bool rotated = false; // stored turned 90° clockwise
    Vec2 offset;          // trimmed centre from the untrimmed centre, y up
    Size originalSize;    // untrimmed size
    std::vector<std::string> aliases;  // other names of the same frame (format 3)
};

// A plist sprite sheet as read, before any texture is loaded.
struct SpriteSheetInfo {
    int format = 0;
    // Content-relative path of the texture: metadata realTextureFileName or textureFileName
    // beside the plist, else the plist's own name with ".png".
    std::string texturePath;
    // metadata premultiplyAlpha: the texture's colours are stored multiplied by their alpha.
    bool premultipliedAlpha = false;
    std::vector<SheetFrameInfo> frames;
};

// Reads a sheet in the common plist formats 0 to 3. False with "<file>: <problem>" in `error`
// if it cannot be read or a frame is malformed. Frame pivots and polygon outlines are left out,
// said in one warning per sheet; `notes`, when given, receives what the read looked at and left out.
bool readSpriteSheet(const std::string& plistPath, SpriteSheetInfo& out, std::string* error = nullptr,
                     ReadNotes* notes = nullptr);

// Parses "{x,y}" and "{{x,y},{w,h}}" as sheets write them. False if malformed.
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);

// A frame animation of cached frames prefix + n + ".png" for n from `first` to `last` (counting
// down when last < first), e.g. ("boom_", 1, 4) takes boom_1.png … boom_4.png. Null, naming the
// first absent frame, if any frame is not in the sprite-frame cache.
Animation* createFrameAnimation(const std::string& prefix, int first, int last, float delayPerUnit,
                                unsigned loops = 1);

} // namespace eng
