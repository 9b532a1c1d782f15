#pragma once

#include "engine/formats/ReadNotes.h"
#include "engine/formats/Value.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

// A tileset of a map, embedded or from an external .tsx file.
struct TMXTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0, margin = 0, tileCount = 0, columns = 0;
    std::string source;  // content-relative .tsx path, empty when embedded
    std::string image;   // content-relative image path (empty for a collection of images)
    Size imageSize;
    ValueMap properties;
    std::map<std::uint32_t, ValueMap> tileProperties;  // by local tile id
};

// A tile layer: one gid per cell, row by row from the top-left; 0 is an empty cell.
struct TMXLayerInfo {
    // Tiled keeps a cell's mirroring and turning in the gid's top bits.
    static constexpr std::uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr std::uint32_t kFlippedVertically = 0x40000000u;
    static constexpr std::uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr std::uint32_t kRotatedHexagonal120 = 0x10000000u;
    static constexpr std::uint32_t kFlagsMask = 0xF0000000u;

    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint32_t> gids;  // with the flag bits as stored
    // Inside group layers these are what the layer ends up with: the groups' offsets added to
    // its own, their opacities multiplied into its own, hidden when any of them is hidden.
    bool visible = true;
    float opacity = 1;
    Vec2 offset;
    Vec2 parallax{1, 1};
    ValueMap properties;

    // The gid of cell (column, row from the top) without its flag bits; 0 outside the layer.
    std::uint32_t tileAt(int column, int row) const;
};

// A named object group. Each object is a map of named values: "id", "name", "type" (Tiled's type
// or, as newer Tiled writes it, "class"), "x" and "y" in map pixels with the origin at the map's
// bottom-left corner, "width", "height", "rotation" (degrees clockwise, when turned), "gid" for
// tile objects (without its flag bits; "flippedX"/"flippedY" when mirrored), "ellipse"/"point" flags, "polygonPoints"/"polylinePoints" (vectors of {x, y},
// y up, relative to the object), "visible", and every custom property under its own name.
class TMXObjectGroup {
public:
    const std::string& name() const { return name_; }
    const ValueMap& properties() const { return properties_; }
    const Value& property(const std::string& name) const;
    const ValueVector& objects() const { return objects_; }
    // The first object with this "name", or an empty map.
    const ValueMap& object(const std::string& objectName) const;
    // With the enclosing group layers applied (offsets added, opacities multiplied, hidden when
    // any is hidden); the objects' "x"/"y" already carry the offset, their "visible" the hiding.
    Vec2 offset() const { return offset_; }
    bool visible() const { return visible_; }
    float opacity() const { return opacity_; }
    Vec2 parallax() const { return parallax_; }

private:
    friend struct TMXParser;
    std::string name_;
    ValueMap properties_;
    ValueVector objects_;
    Vec2 offset_;
    bool visible_ = true;
    float opacity_ = 1;
    Vec2 parallax_{1, 1};
};

// An image layer: one picture placed at its offset (Tiled's y down from the map's top), with the
// enclosing groups applied as for tile layers.
struct TMXImageLayer {
    std::string name;
    std::string image;  // content-relative path, empty when the layer has none
    Size imageSize;
    Vec2 offset;
    Vec2 parallax{1, 1};
    bool visible = true;
    float opacity = 1;
    bool repeatX = false, repeatY = false;
    ValueMap properties;
};

// Everything a Tiled map file says, as read: map and tile size, properties, tilesets (embedded
// or external), tile layers (CSV, Base64, zlib, gzip or zstd), object groups (objects from
// templates filled in), image layers, and group layers applied to what they hold. Only
// orthogonal maps are read; other orientations are refused. An infinite map's chunks are laid on
// one grid as large as all of them (see origin()). What the reader leaves out (tile animations,
// layer tints, text styles, tile collision shapes...) is said in one warning per map.
class TMXMapInfo {
public:
    // Reads a content-relative (or absolute) .tmx file. On failure returns false with
    // "<file>:<line>: <problem>" in `error`; this object is then left empty. `notes`, when given,
    // receives what the read looked at and left out, in the map and the files it brings in.
    bool loadFile(const std::string& name, std::string* error = nullptr, ReadNotes* notes = nullptr);
    // Parses map text; `name` is its content-relative path (external tilesets and images are
    // found beside it) and names it in messages.
    bool parse(const std::string& text, const std::string& name, std::string* error = nullptr, ReadNotes* notes = nullptr);

    const std::string& fileName() const { return fileName_; }
    const std::string& orientation() const { return orientation_; }
    // In tiles.
    Size mapSize() const { return mapSize_; }
    // In pixels.
    Size tileSize() const { return tileSize_; }
    Size pixelSize() const { return {mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height}; }

    const ValueMap& properties() const { return properties_; }
    // A map property, or a null value.
    const Value& property(const std::string& name) const;

    const std::vector<TMXTileset>& tilesets() const { return tilesets_; }
    const std::vector<TMXLayerInfo>& layers() const { return layers_; }
    const TMXLayerInfo* layer(const std::string& name) const;
    const std::vector<TMXObjectGroup>& objectGroups() const { return groups_; }
    // Null when the map has no group of that name (not an error: many groups are optional).
    const TMXObjectGroup* objectGroup(const std::string& name) const;
    const std::vector<TMXImageLayer>& imageLayers() const { return imageLayers_; }
    // The tileset a gid (flag bits allowed) belongs to, or null.
    const TMXTileset* tilesetForGid(std::uint32_t gid) const;
    // An infinite map: the editor's tile coordinates of the map's top-left tile (the chunks'
    // least x and y). Its tiles, and its objects with them, are moved by minus this, so the map
    // starts at tile 0, 0 and objects stay on the tiles they were placed on. 0, 0 for other maps.
    Vec2 origin() const { return origin_; }

private:
    friend struct TMXParser;
    std::string fileName_;
    std::string orientation_ = "orthogonal";
    Size mapSize_, tileSize_;
    Vec2 origin_;
    ValueMap properties_;
    std::vector<TMXTileset> tilesets_;
    std::vector<TMXLayerInfo> layers_;
    std::vector<TMXObjectGroup> groups_;
    std::vector<TMXImageLayer> imageLayers_;
};

} // namespace eng
