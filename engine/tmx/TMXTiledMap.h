#pragma once

#include "engine/scene/Node.h"
#include "engine/tmx/TMXMapInfo.h"

#include <string>

namespace eng {

// A Tiled map in the scene graph. The game reads it for its data (size, properties, object
// groups); its content size is the map's size in pixels. Tile layers are kept as read but not
// drawn: levels draw their own backgrounds.
class TMXTiledMap : public Node {
public:
    // Null, with the file and the problem said, if the map cannot be read.
    static TMXTiledMap* create(const std::string& tmxFile);
    bool init() override { return true; }
    bool initWithFile(const std::string& tmxFile);

    const TMXMapInfo& info() const { return info_; }
    // In tiles.
    Size mapSize() const { return info_.mapSize(); }
    // In pixels.
    Size tileSize() const { return info_.tileSize(); }
    const ValueMap& properties() const { return info_.properties(); }
    const Value& property(const std::string& name) const { return info_.property(name); }
    // Null when the map has no such group.
    const TMXObjectGroup* objectGroup(const std::string& name) const { return info_.objectGroup(name); }
    const std::vector<TMXObjectGroup>& objectGroups() const { return info_.objectGroups(); }

private:
    TMXMapInfo info_;
};

} // namespace eng
