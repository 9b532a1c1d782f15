#include "engine/tmx/TMXMapInfo.h"

#include "engine/core/Log.h"
#include "engine/formats/Codec.h"
#include "engine/scene/Director.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <sstream>

namespace eng {

namespace {

const Value& nullValue() {
    static const Value v;
    return v;
}

const char* attr(const XML_Char** attrs, const char* name) {
    for (int i = 0; attrs[i]; i += 2)
        if (!std::strcmp(attrs[i], name)) return attrs[i + 1];
    return nullptr;
}

std::string attrText(const XML_Char** attrs, const char* name, const char* fallback = "") {
    const char* v = attr(attrs, name);
    return v ? v : fallback;
}

double attrNumber(const XML_Char** attrs, const char* name, double fallback = 0) {
    const char* v = attr(attrs, name);
    return v ? std::strtod(v, nullptr) : fallback;
}

// Joins a path written in a file with the folder of that file, folding "dir/../".
std::string besides(const std::string& file, const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return relative;
    std::string dir = directoryOf(file);
    std::string rest = relative;
    while (rest.compare(0, 3, "../") == 0 && !dir.empty()) {
        std::string trimmed = dir.substr(0, dir.size() - 1);
        auto slash = trimmed.rfind('/');
        std::string last = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
        if (last == "..") break;
        dir = slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
        rest = rest.substr(3);
    }
    return dir + rest;
}

// A custom property's value, typed as Tiled wrote it; untyped properties (older Tiled) are text
// and convert when read.
Value typedProperty(const std::string& type, const std::string& text) {
    if (type == "int") return Value(std::int64_t(std::strtoll(text.c_str(), nullptr, 10)));
    if (type == "float") return Value(std::strtod(text.c_str(), nullptr));
    if (type == "bool") return Value(text == "true" || text == "1");
    return Value(text);
}

bool isBuiltinGeometry(const std::string& key) {
    return key == "x" || key == "y" || key == "width" || key == "height" || key == "id";
}

} // namespace

struct TMXParser {
    XML_Parser parser = nullptr;
    std::string file;      // content-relative, for paths
    std::string shown;     // full path, for messages
    TMXMapInfo* map = nullptr;          // null while reading a .tsx
    TMXTileset* tsxTarget = nullptr;    // the tileset a .tsx fills
    std::string error;
    std::vector<std::string> elements;

    // What is open now.
    TMXTileset* tileset = nullptr;
    long tileId = -1;                   // <tile id> inside a tileset
    TMXLayerInfo* layer = nullptr;
    TMXObjectGroup* group = nullptr;
    bool inTileCollision = false;       // an objectgroup inside a <tile>: shapes, not map objects
    bool haveObject = false;
    ValueMap object;
    ValueMap objectCustom;
    double objectTiledY = 0, objectHeight = 0;
    bool objectIsTile = false;

    // Where <property> elements go, innermost last; a class-typed property pushes its own map.
    std::vector<ValueMap*> propertyTargets;
    std::vector<std::unique_ptr<ValueMap>> classMaps;
    struct OpenProperty {
        std::string name, type, value;
        bool hasValue = false;
        bool isClass = false;
    };
    std::vector<OpenProperty> openProperties;

    // Text of <data> and of multi-line <property>.
    bool collecting = false;
    std::string text;
    std::string dataEncoding, dataCompression;
    bool dataHasTileElements = false;

    double mapPixelHeight() const { return map ? map->pixelSize().height : 0; }

    void fail(const std::string& what) {
        if (!error.empty()) return;
        error = shown + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + what;
        XML_StopParser(parser, XML_FALSE);
    }

    const std::string& parent() const {
        static const std::string none;
        return elements.size() >= 2 ? elements[elements.size() - 2] : none;
    }

    // Parses `text` as the content file `name` (a map, or a .tsx when tsxTarget is set); what goes
    // wrong, broken XML included, is left in `error`.
    void read(const std::string& name, const std::string& text);
    void start(const char* name, const XML_Char** attrs);
    void end(const char* name);
    void startTileset(const XML_Char** attrs);
    void startObject(const XML_Char** attrs);
    void finishObject();
    void finishData();
    bool loadExternalTileset(TMXTileset& ts);
};

void TMXParser::start(const char* name, const XML_Char** attrs) {
    elements.emplace_back(name);
    std::string el = name;
    if (el == "map") {
        if (!map) return fail("<map> inside a tileset file");
        map->orientation_ = attrText(attrs, "orientation", "orthogonal");
        map->mapSize_ = {float(attrNumber(attrs, "width")), float(attrNumber(attrs, "height"))};
        map->tileSize_ = {float(attrNumber(attrs, "tilewidth")), float(attrNumber(attrs, "tileheight"))};
        if (attrText(attrs, "infinite") == "1")
            return fail("infinite maps are not supported (untick \"Infinite\" in the map's properties)");
        if (map->mapSize_.width <= 0 || map->mapSize_.height <= 0 || map->tileSize_.width <= 0 ||
            map->tileSize_.height <= 0)
            return fail("the map needs a positive width, height, tilewidth and tileheight");
    } else if (el == "tileset") {
        startTileset(attrs);
    } else if (el == "image") {
        if (tileset && tileId < 0) {
            tileset->image = besides(file, attrText(attrs, "source"));
            tileset->imageSize = {float(attrNumber(attrs, "width")), float(attrNumber(attrs, "height"))};
        }
    } else if (el == "tile") {
        if (parent() == "tileset") {
            tileId = long(attrNumber(attrs, "id", -1));
        } else if (parent() == "data") {
            dataHasTileElements = true;
            if (layer) layer->gids.push_back(std::uint32_t(std::strtoul(attrText(attrs, "gid", "0").c_str(), nullptr, 10)));
        }
    } else if (el == "layer") {
        if (!map) return;
        map->layers_.emplace_back();
        layer = &map->layers_.back();
        layer->name = attrText(attrs, "name");
        layer->width = int(attrNumber(attrs, "width", map->mapSize_.width));
        layer->height = int(attrNumber(attrs, "height", map->mapSize_.height));
        layer->visible = attrText(attrs, "visible", "1") != "0";
        layer->opacity = float(attrNumber(attrs, "opacity", 1));
        layer->offset = {float(attrNumber(attrs, "offsetx")), float(attrNumber(attrs, "offsety"))};
    } else if (el == "data") {
        if (!layer) return;
        dataEncoding = attrText(attrs, "encoding");
        dataCompression = attrText(attrs, "compression");
        dataHasTileElements = false;
        if (!dataEncoding.empty() && dataEncoding != "csv" && dataEncoding != "base64")
            return fail("layer \"" + layer->name + "\": unknown encoding \"" + dataEncoding + "\"");
        if (!dataCompression.empty() && dataCompression != "zlib" && dataCompression != "gzip")
            return fail("layer \"" + layer->name + "\": compression \"" + dataCompression +
                        "\" is not supported (use zlib, gzip or none)");
        collecting = true;
        text.clear();
    } else if (el == "chunk") {
        return fail("layer data in chunks (an infinite map) is not supported");
    } else if (el == "objectgroup") {
        if (parent() == "tile") {
            inTileCollision = true;
            return;
        }
        if (!map) return;
        map->groups_.emplace_back();
        group = &map->groups_.back();
        group->name_ = attrText(attrs, "name");
        group->offset_ = {float(attrNumber(attrs, "offsetx")), float(attrNumber(attrs, "offsety"))};
    } else if (el == "object") {
        if (!inTileCollision && group) startObject(attrs);
    } else if (el == "ellipse" || el == "point") {
        if (haveObject) object[el] = Value(true);
    } else if (el == "polygon" || el == "polyline") {
        if (!haveObject) return;
        ValueVector points;
        std::istringstream in(attrText(attrs, "points"));
        std::string pair;
        while (in >> pair) {
            auto comma = pair.find(',');
            if (comma == std::string::npos) return fail("object polygon point \"" + pair + "\" is not \"x,y\"");
            ValueMap p;
            p["x"] = Value(std::strtod(pair.c_str(), nullptr));
            // y up, like the object's own position.
            p["y"] = Value(-std::strtod(pair.c_str() + comma + 1, nullptr));
            points.emplace_back(std::move(p));
        }
        object[el + "Points"] = Value(std::move(points));
    } else if (el == "text") {
        if (haveObject) {
            collecting = true;
            text.clear();
        }
    } else if (el == "properties") {
        ValueMap* target = nullptr;
        const std::string& p = parent();
        if (p == "property" && !openProperties.empty() && openProperties.back().isClass) target = classMaps.back().get();
        else if (p == "map" && map) target = &map->properties_;
        else if (p == "tileset" && tileset) target = &tileset->properties;
        else if (p == "tile" && tileset && tileId >= 0) target = &tileset->tileProperties[std::uint32_t(tileId)];
        else if (p == "layer" && layer) target = &layer->properties;
        else if (p == "objectgroup" && group && !inTileCollision) target = &group->properties_;
        else if (p == "object" && haveObject) target = &objectCustom;
        propertyTargets.push_back(target);
    } else if (el == "property") {
        OpenProperty prop;
        prop.name = attrText(attrs, "name");
        prop.type = attrText(attrs, "type");
        const char* value = attr(attrs, "value");
        prop.hasValue = value != nullptr;
        prop.value = value ? value : "";
        prop.isClass = prop.type == "class";
        if (prop.isClass) classMaps.push_back(std::make_unique<ValueMap>());
        openProperties.push_back(std::move(prop));
        if (!prop.hasValue && !openProperties.back().isClass) {
            collecting = true;
            text.clear();
        }
    }
}

void TMXParser::startTileset(const XML_Char** attrs) {
    if (!map) {  // the root of a .tsx
        tileset = tsxTarget;
    } else {
        map->tilesets_.emplace_back();
        tileset = &map->tilesets_.back();
        tileset->firstGid = std::uint32_t(std::strtoul(attrText(attrs, "firstgid", "1").c_str(), nullptr, 10));
    }
    tileset->name = attrText(attrs, "name");
    tileset->tileSize = {float(attrNumber(attrs, "tilewidth")), float(attrNumber(attrs, "tileheight"))};
    tileset->spacing = int(attrNumber(attrs, "spacing"));
    tileset->margin = int(attrNumber(attrs, "margin"));
    tileset->tileCount = int(attrNumber(attrs, "tilecount"));
    tileset->columns = int(attrNumber(attrs, "columns"));
    tileId = -1;
    std::string source = attrText(attrs, "source");
    if (map && !source.empty()) {
        tileset->source = besides(file, source);
        loadExternalTileset(*tileset);
    }
}

void TMXParser::read(const std::string& name, const std::string& input) {
    file = name;
    shown = Director::get().resources().fullPath(name);
    parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser, [](void* u, const XML_Char* n, const XML_Char** a) { static_cast<TMXParser*>(u)->start(n, a); },
        [](void* u, const XML_Char* n) { static_cast<TMXParser*>(u)->end(n); });
    XML_SetCharacterDataHandler(parser, [](void* u, const XML_Char* s, int len) {
        auto* p = static_cast<TMXParser*>(u);
        // Expat delivers text in pieces; the element's value is all of them.
        if (p->collecting) p->text.append(s, std::size_t(len));
    });
    if (XML_Parse(parser, input.data(), int(input.size()), XML_TRUE) == XML_STATUS_ERROR && error.empty()) {
        error = shown + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": broken XML: " +
                XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    parser = nullptr;
}

bool TMXParser::loadExternalTileset(TMXTileset& ts) {
    std::string bytes, readError;
    if (!Director::get().resources().readFile(ts.source, bytes, &readError)) {
        fail("tileset " + ts.source + ": " + readError);
        return false;
    }
    TMXParser nested;
    nested.tsxTarget = &ts;
    std::uint32_t firstGid = ts.firstGid;
    std::string source = ts.source;
    nested.read(source, bytes);
    ts.firstGid = firstGid;  // the map's number wins over anything in the file
    ts.source = source;
    if (!nested.error.empty()) {
        // Both places matter: the map line that names the tileset, and the tileset's own line.
        fail("in tileset " + nested.error);
        return false;
    }
    return true;
}

void TMXParser::startObject(const XML_Char** attrs) {
    haveObject = true;
    object.clear();
    objectCustom.clear();
    double x = attrNumber(attrs, "x") + group->offset_.x;
    objectTiledY = attrNumber(attrs, "y") + group->offset_.y;
    double width = attrNumber(attrs, "width");
    objectHeight = attrNumber(attrs, "height");
    const char* gid = attr(attrs, "gid");
    objectIsTile = gid != nullptr;
    if (const char* id = attr(attrs, "id")) object["id"] = Value(int(std::strtol(id, nullptr, 10)));
    object["name"] = Value(attrText(attrs, "name"));
    // Tiled 1.9 renamed an object's "type" to "class"; maps from either side read the same.
    std::string type = attrText(attrs, "type");
    if (type.empty()) type = attrText(attrs, "class");
    object["type"] = Value(type);
    object["x"] = Value(x);
    object["width"] = Value(width);
    object["height"] = Value(objectHeight);
    if (const char* r = attr(attrs, "rotation")) object["rotation"] = Value(std::strtod(r, nullptr));
    if (gid) {
        // Mirroring rides in the gid's top bits; the gid itself is the tile's number.
        auto raw = std::uint32_t(std::strtoull(gid, nullptr, 10));
        object["gid"] = Value(std::int64_t(raw & ~TMXLayerInfo::kFlagsMask));
        if (raw & TMXLayerInfo::kFlippedHorizontally) object["flippedX"] = Value(true);
        if (raw & TMXLayerInfo::kFlippedVertically) object["flippedY"] = Value(true);
    }
    object["visible"] = Value(attrText(attrs, "visible", "1") != "0");
    if (attr(attrs, "template"))
        logWarning(shown + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": object \"" +
                   attrText(attrs, "name") + "\" uses a template; only the values written in the map are read");
}

void TMXParser::finishObject() {
    // Tiled measures y down from the map's top edge to the object's top (a tile object's y is its
    // bottom edge); the game's y goes up from the map's bottom edge to the object's bottom.
    double y = objectIsTile ? mapPixelHeight() - objectTiledY : mapPixelHeight() - objectTiledY - objectHeight;
    object["y"] = Value(y);
    for (auto& [key, value] : objectCustom) {
        if (isBuiltinGeometry(key)) continue;
        auto it = object.find(key);
        // A custom "name" or "type" fills in for an empty built-in one, never hides a set one.
        if (it != object.end() && it->second.isString() && !it->second.asString().empty() &&
            (key == "name" || key == "type"))
            continue;
        object[key] = value;
    }
    group->objects_.emplace_back(std::move(object));
    object = ValueMap{};
    haveObject = false;
}

void TMXParser::finishData() {
    collecting = false;
    if (!layer) return;
    const std::string what = "layer \"" + layer->name + "\": ";
    if (dataEncoding == "csv") {
        const char* p = text.c_str();
        while (*p) {
            if (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
                ++p;
                continue;
            }
            char* end = nullptr;
            unsigned long gid = std::strtoul(p, &end, 10);
            if (end == p) return fail(what + "CSV data holds \"" + std::string(p, std::min<std::size_t>(8, std::strlen(p))) + "\"");
            layer->gids.push_back(std::uint32_t(gid));
            p = end;
        }
    } else if (dataEncoding == "base64") {
        std::string bytes;
        if (!base64Decode(text, bytes)) return fail(what + "tile data is not valid Base64");
        if (!dataCompression.empty()) {
            std::string inflated, why;
            if (!inflateBytes(bytes, inflated, &why)) return fail(what + dataCompression + " tile data: " + why);
            bytes.swap(inflated);
        }
        if (bytes.size() % 4 != 0) return fail(what + "tile data is not a whole number of 32-bit gids");
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            // Little-endian, as Tiled writes it.
            layer->gids.push_back(std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                                  std::uint32_t(std::uint8_t(bytes[i + 2])) << 16 |
                                  std::uint32_t(std::uint8_t(bytes[i + 3])) << 24);
        }
    }
    std::size_t expected = std::size_t(layer->width) * std::size_t(layer->height);
    if (layer->gids.size() != expected)
        return fail(what + "has " + std::to_string(layer->gids.size()) + " tiles, expected " +
                    std::to_string(layer->width) + " x " + std::to_string(layer->height));
}

void TMXParser::end(const char* name) {
    std::string el = name;
    if (el == "data") {
        finishData();
    } else if (el == "layer") {
        layer = nullptr;
    } else if (el == "tileset") {
        tileset = nullptr;
        tileId = -1;
    } else if (el == "tile") {
        if (parent() == "tileset") tileId = -1;
    } else if (el == "objectgroup") {
        if (inTileCollision) inTileCollision = false;
        else group = nullptr;
    } else if (el == "object") {
        if (haveObject && !inTileCollision) finishObject();
    } else if (el == "text") {
        if (haveObject) {
            object["text"] = Value(text);
            collecting = false;
        }
    } else if (el == "properties") {
        if (!propertyTargets.empty()) propertyTargets.pop_back();
    } else if (el == "property") {
        OpenProperty prop = std::move(openProperties.back());
        openProperties.pop_back();
        Value v;
        if (prop.isClass) {
            v = Value(std::move(*classMaps.back()));
            classMaps.pop_back();
        } else {
            if (!prop.hasValue) {
                prop.value = text;
                collecting = false;
            }
            v = typedProperty(prop.type, prop.value);
        }
        ValueMap* target = propertyTargets.empty() ? nullptr : propertyTargets.back();
        if (target) (*target)[prop.name] = std::move(v);
    }
    elements.pop_back();
}

bool TMXMapInfo::parse(const std::string& text, const std::string& name, std::string* error) {
    *this = TMXMapInfo{};
    fileName_ = name;
    TMXParser p;
    p.map = this;
    p.read(name, text);
    if (p.error.empty() && mapSize_.width <= 0) p.error = p.shown + ": not a Tiled map (no <map> element)";
    if (!p.error.empty()) {
        *this = TMXMapInfo{};
        if (error) *error = p.error;
        return false;
    }
    return true;
}

bool TMXMapInfo::loadFile(const std::string& name, std::string* error) {
    std::string text;
    if (!Director::get().resources().readFile(name, text, error)) {
        *this = TMXMapInfo{};
        return false;
    }
    return parse(text, name, error);
}

const Value& TMXMapInfo::property(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullValue() : it->second;
}

const TMXLayerInfo* TMXMapInfo::layer(const std::string& name) const {
    for (const TMXLayerInfo& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

const TMXObjectGroup* TMXMapInfo::objectGroup(const std::string& name) const {
    for (const TMXObjectGroup& g : groups_)
        if (g.name() == name) return &g;
    return nullptr;
}

const TMXTileset* TMXMapInfo::tilesetForGid(std::uint32_t gid) const {
    gid &= ~TMXLayerInfo::kFlagsMask;
    if (gid == 0) return nullptr;
    const TMXTileset* best = nullptr;
    for (const TMXTileset& t : tilesets_)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    return best;
}

std::uint32_t TMXLayerInfo::tileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    std::size_t i = std::size_t(row) * std::size_t(width) + std::size_t(column);
    return i < gids.size() ? gids[i] & ~kFlagsMask : 0;
}

const Value& TMXObjectGroup::property(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullValue() : it->second;
}

const ValueMap& TMXObjectGroup::object(const std::string& objectName) const {
    static const ValueMap empty;
    for (const Value& o : objects_)
        if (o["name"].asString() == objectName) return o.asValueMap();
    return empty;
}

} // namespace eng
