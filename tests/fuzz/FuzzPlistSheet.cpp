// Plist sprite sheets, read and added to the sprite-frame cache as the game does, against a
// 256 x 256 texture beside them (s.png, the name a sheet without one takes), so each frame is
// placed on its page or left out for reaching outside it.
#include "FuzzSupport.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
// A PNG's signature and header chunk: all the engine reads of a picture.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(char((v >> shift) & 0xFF));
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);  // 8-bit RGBA, then the chunk's check bytes
    return png;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    static const bool texture = (fuzz::writeScratch("s.png", pngHeader(256, 256)), true);
    (void)texture;
    fuzz::writeScratch("s.plist", fuzz::text(data, size));
    eng::SpriteSheetInfo sheet;
    std::string error;
    readSpriteSheet("s.plist", sheet, &error);
    eng::Director::get().spriteFrameCache().addSpriteFramesWithFile("s.plist");
    eng::Director::get().spriteFrameCache().removeAll();
    fuzz::drain();
    return 0;
}
