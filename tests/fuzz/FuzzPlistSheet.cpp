// Plist sprite sheets, read and added to the sprite-frame cache as the game does.
#include "FuzzSupport.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratchRoot();
    fuzz::writeScratch("s.plist", fuzz::text(data, size));
    eng::SpriteSheetInfo sheet;
    std::string error;
    readSpriteSheet("s.plist", sheet, &error);
    eng::Director::get().spriteFrameCache().addSpriteFramesWithFile("s.plist");
    eng::Director::get().spriteFrameCache().removeAll();
    fuzz::drain();
    return 0;
}
