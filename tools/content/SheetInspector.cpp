// Sprite sheets (.plist with a "frames" dict): the frames as the sprite-frame cache gets them.
#include "Inspectors.h"
#include "ValueJson.h"

#include "engine/formats/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

bool acceptsSheet(const std::string& path, const std::string& text) {
    return content::hasExtension(path, ".plist") && text.find("<key>frames</key>") != std::string::npos;
}

// `out` counts only when this returns true: a bad frame is found after the format and texture have
// been written to it.
bool inspectSheet(const std::string& path, nlohmann::json& out, std::string& error) {
    eng::SpriteSheetInfo sheet;
    if (!eng::readSpriteSheet(path, sheet, &error)) return false;
    std::string bytes, readError;
    int width = 0, height = 0;
    // The texture is required here, because the frames are checked against its size.
    if (!eng::Director::get().resources().readFile(sheet.texturePath, bytes, &readError)) {
        error = path + ": its texture: " + readError;
        return false;
    }
    if (!eng::readImageSize(bytes, width, height)) {
        error = path + ": its texture " + sheet.texturePath + " is not a PNG or WebP image";
        return false;
    }
    out["format"] = sheet.format;
    out["texture"] = {{"path", sheet.texturePath}, {"width", width}, {"height", height},
                      {"premultipliedAlpha", sheet.premultipliedAlpha}};
    // Made an array from the start, so a sheet without frames gives [] and not null.
    nlohmann::json frames = nlohmann::json::array();
    for (const eng::SheetFrameInfo& f : sheet.frames) {
        // A rotated frame lies on its side in the texture, so its sides swap for the bounds check.
        // A 40 x 100 frame at x 950 covers 100 across and ends at 1050, outside a 1024 texture;
        // unswapped, it would end at 990 and pass.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Touching the far edge is allowed: x 984 plus 40 is exactly 1024 and passes.
        bool inside = f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && f.rect.origin.x + w <= width &&
                      f.rect.origin.y + h <= height;
        if (!inside) {
            error = path + ": frame \"" + f.name + "\" reaches outside its " + std::to_string(width) + " x " +
                    std::to_string(height) + " texture";
            return false;
        }
        // The rect goes out as read, sides not swapped, so it has to be taken together with
        // "rotated".
        nlohmann::json frame = {{"name", f.name},           {"rect", content::toJson(f.rect)},
                                {"rotated", f.rotated},     {"offset", content::toJson(f.offset)},
                                {"sourceSize", content::toJson(f.originalSize)}};
        if (!f.aliases.empty()) frame["aliases"] = f.aliases;
        frames.push_back(std::move(frame));
    }
    // Counted before the move on the next line empties the array.
    out["frameCount"] = frames.size();
    out["frames"] = std::move(frames);
    return true;
}

const content::InspectorRegistrar registrar({"sprite-sheet", acceptsSheet, inspectSheet});

} // namespace
