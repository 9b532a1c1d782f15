/*
 * Loads a map file into a scene node: create allocates it, and initWithFile fills info_ and then
 * takes the content size from it, so a failed load leaves the size alone.
 */
#include "engine/tmx/TMXTiledMap.h"

#include "engine/core/Log.h"

namespace eng {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXTiledMap* map = createAutoreleased<TMXTiledMap>();
    if (!map->initWithFile(tmxFile)) return nullptr;  // the pool frees it at the frame's end
    return map;
}

bool TMXTiledMap::initWithFile(const std::string& tmxFile) {
    std::string error;
    if (!info_.loadFile(tmxFile, &error)) {
        logError("tiled map: " + error);
        return false;
    }
    setContentSize(info_.pixelSize());
    return true;
}

} // namespace eng
