#include "engine/tmx/TMXMapInfo.h"

#include "engine/core/Log.h"
#include "engine/formats/Codec.h"
#include "engine/formats/ReadNotes.h"
#include "engine/scene/Director.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <cstring>
#include <set>
#include <sstream>

namespace eng {

namespace {

// One shared empty value, so lookups that find nothing can still return a reference that outlives
// the call.
const Value& nullValue() {
    static const Value v;
    return v;
}

// An attribute's value without noting it as read (the reader's own lookups go through
// TMXParser::attr, which notes them).
const char* findAttribute(const XML_Char** attrs, const char* name) {
    for (int i = 0; attrs[i]; i += 2)
        if (!std::strcmp(attrs[i], name)) return attrs[i + 1];
    return nullptr;
}

// Every element the reader takes in, by where it stands ("parent>element"; the root alone).
const std::set<std::string> kElementsRead = {
    "map", "template", "tileset", "map>tileset", "template>tileset",
    "map>layer", "group>layer", "map>objectgroup", "group>objectgroup", "map>group", "group>group",
    "map>imagelayer", "group>imagelayer", "layer>data", "data>chunk", "data>tile", "chunk>tile",
    "tileset>image", "imagelayer>image", "tileset>tile", "objectgroup>object", "template>object",
    "object>ellipse", "object>point", "object>polygon", "object>polyline", "object>text",
    "map>properties", "tileset>properties", "tile>properties", "layer>properties", "objectgroup>properties",
    "imagelayer>properties", "object>properties", "property>properties", "properties>property",
};

// The editor's own bookkeeping, passed over knowingly: none of it changes what the map holds.
const std::set<std::string> kEditorOnly = {
    // Which editor wrote the file, the ids it hands out next and how hard it packs layer data.
    "map@version", "map@tiledversion", "tileset@version", "tileset@tiledversion", "map@nextlayerid",
    "map@nextobjectid", "map@compressionlevel", "map>editorsettings",
    // The order the editor paints a layer's tiles in: the reader keeps every tile on its grid.
    "map@renderorder",
    // Only staggered and hexagonal maps use these, and those are refused.
    "map@hexsidelength", "map@staggeraxis", "map@staggerindex",
    // Layers are found by name; their ids, locks and the editor's colour for a group's objects
    // are for editing. Tiled keeps a layer's x and y at 0 (its offsets are what move it).
    "layer@id", "objectgroup@id", "imagelayer@id", "group@id", "layer@locked", "objectgroup@locked",
    "imagelayer@locked", "group@locked", "layer@x", "layer@y", "objectgroup@x", "objectgroup@y", "imagelayer@x",
    "imagelayer@y", "objectgroup@color",
    // The order the editor draws objects in; the game places them itself, in the file's order.
    "objectgroup@draworder",
    // Painting aids: how the editor shows a tileset, its terrain and wang brushes, the turns its
    // brush may give tiles and how often a random brush picks a tile. Painted tiles are read as
    // they lie.
    "tileset>grid", "tileset>terraintypes", "tileset>wangsets", "tileset>transformations", "tile@terrain",
    "tile@probability",
};

// What the reader leaves out, said in the map's one warning.
const std::vector<LeftOutKind> kLeftOut = {
    {"map@backgroundcolor", "background colour", "the map's background colour is not painted"},
    {"map@parallaxoriginx", "parallax origin", "parallax is reckoned from the map's top-left corner"},
    {"map@parallaxoriginy", "parallax origin", "parallax is reckoned from the map's top-left corner"},
    {"map@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"layer@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"objectgroup@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"imagelayer@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"group@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"tileset@class", "classes", "the classes of the map, its layers and tilesets are not kept"},
    {"layer@tintcolor", "layer tints", "layers keep their own colours"},
    {"objectgroup@tintcolor", "layer tints", "layers keep their own colours"},
    {"imagelayer@tintcolor", "layer tints", "layers keep their own colours"},
    {"group@tintcolor", "layer tints", "layers keep their own colours"},
    {"group@name", "group layer names", "what a group holds is read with its offset, opacity and hiding; its own name is not kept"},
    {"group>properties", "group layer properties", "a group's own properties are not kept (those of the layers in it are)"},
    {"image@trans", "transparent colours", "that colour of the picture is not made see-through"},
    {"image@format", "embedded pictures", "a picture held inside the file is not read: the tileset or layer has none"},
    {"image>data", "embedded pictures", "a picture held inside the file is not read: the tileset or layer has none"},
    {"tileset@objectalignment", "tile object alignments", "tile objects are placed by their bottom-left corner"},
    {"tileset@tilerendersize", "tile render sizes", "tiles keep their own size on the grid"},
    {"tileset@fillmode", "tile render sizes", "tiles keep their own size on the grid"},
    {"tileset>tileoffset", "tile offsets", "tiles lie on the grid without the tileset's drawing offset"},
    {"tile@type", "tile classes", "tiles keep their properties, not their class"},
    {"tile@class", "tile classes", "tiles keep their properties, not their class"},
    {"tile>image", "pictures of single tiles", "a tileset made of single pictures has no picture for those tiles"},
    {"tile@x", "pictures of single tiles", "a tileset made of single pictures has no picture for those tiles"},
    {"tile@y", "pictures of single tiles", "a tileset made of single pictures has no picture for those tiles"},
    {"tile@width", "pictures of single tiles", "a tileset made of single pictures has no picture for those tiles"},
    {"tile@height", "pictures of single tiles", "a tileset made of single pictures has no picture for those tiles"},
    {"tile>animation", "tile animations", "an animated tile stays its first picture"},
    {"tile>objectgroup", "tile collision shapes", "the shapes drawn on a tile are not kept"},
    {"text@*", "text styles", "an object's text is kept, not its font, size, colour or alignment"},
    {"property@propertytype", "custom property type names", "a property keeps its value, not the name of its custom type"},
};

// All layers of a map together: 16 million tiles (64 MiB of tile numbers), a thousand times a
// level. Checked as each layer (or chunk) opens, before its data is read: packed data a few
// kilobytes long may stand for gigabytes of tiles.
constexpr std::size_t kMostMapTiles = std::size_t(1) << 24;

// Numbers a map may hold: far beyond any real level, small enough that every conversion the game
// makes of them (to float, to int pixels) is exact and defined.
constexpr double kNumberLimit = 1e9;

// Whole text as a finite number inside +-limit.
bool readNumber(const char* text, double& out, double limit = kNumberLimit) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // strtod stops at the first character it can't use and also accepts words such as "inf", so
    // the whole text must be used up and the result finite. "12 " gives 12, while "12px", an empty
    // text and, under the default limit, "2e9" are refused. On refusal `out` keeps its old value.
    if (end == text || (end && *end) || !std::isfinite(v) || std::fabs(v) > limit) return false;
    out = v;
    return true;
}

// Joins a path written in a file with the folder of that file, folding "dir/../".
std::string besides(const std::string& file, const std::string& relative) {
    // An empty path stays empty, so a missing image source does not turn into the name of a
    // folder.
    if (relative.empty() || relative.front() == '/') return relative;
    std::string dir = directoryOf(file);
    std::string rest = relative;
    // Takes `dir` to be empty or to end in a slash. For the file "maps/town/a.tmx" and the path
    // "../tiles/b.png", `dir` goes from "maps/town/" to "maps/" and the result is
    // "maps/tiles/b.png".
    while (rest.compare(0, 3, "../") == 0 && !dir.empty()) {
        std::string trimmed = dir.substr(0, dir.size() - 1);
        auto slash = trimmed.rfind('/');
        std::string last = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
        // A folder that is itself ".." can't be cancelled by another "..", so both are kept as
        // written.
        if (last == "..") break;
        dir = slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
        rest = rest.substr(3);
    }
    return dir + rest;
}

// A custom property's value, typed as Tiled wrote it; untyped properties (older Tiled) are text
// and convert when read.
// False for an "int" or "float" whose text is not a number inside the limit.
bool typedProperty(const std::string& type, const std::string& text, Value& out) {
    if (type == "int" || type == "float") {
        double v = 0;
        if (!readNumber(text.c_str(), v)) return false;
        out = type == "int" ? Value(std::int64_t(v)) : Value(v);
    } else if (type == "bool") {
        // Any text other than these two reads as false; a bool is not refused.
        out = Value(text == "true" || text == "1");
    } else {
        // Types not named above, an absent one included, keep their text as it stands and so can't
        // fail.
        out = Value(text);
    }
    return true;
}

// Where each element may stand, as Tiled writes maps and tilesets. An element anywhere else is
// refused: the reader keeps one open tileset, layer, group and object at a time, and a second one
// opened inside the first would leave them pointing at the wrong thing.
bool allowedIn(const std::string& element, const std::string& parent) {
    // An empty parent stands for the root of a file, which is why a tileset may have one: it is
    // the root of a .tsx as well as a child of a map or template.
    static const std::map<std::string, std::vector<std::string>> rules = {
        {"map", {""}},
        {"template", {""}},
        {"tileset", {"", "map", "template"}},
        {"layer", {"map", "group"}},
        {"objectgroup", {"map", "group", "tile"}},
        {"group", {"map", "group"}},
        {"imagelayer", {"map", "group"}},
        {"data", {"layer"}},
        {"chunk", {"data"}},
        {"object", {"objectgroup", "template"}},
        {"properties", {"map", "tileset", "tile", "layer", "objectgroup", "group", "imagelayer", "object", "property", "wangset", "wangcolor"}},
        {"property", {"properties"}},
        {"polygon", {"object"}},
        {"polyline", {"object"}},
        {"ellipse", {"object"}},
        {"point", {"object"}},
        {"text", {"object"}},
    };
    auto it = rules.find(element);
    if (it == rules.end()) return true;  // the rest (image, tile, animation, wangsets...) is read or skipped where it stands
    return std::find(it->second.begin(), it->second.end(), parent) != it->second.end();
}

// Keys that place an object. finishObject uses this so that a custom property of the same name
// can't replace them.
bool isBuiltinGeometry(const std::string& key) {
    return key == "x" || key == "y" || key == "width" || key == "height" || key == "id";
}

// An object template (.tx): the object's attributes as written, its shape and custom
// properties, and the tilesets its gid counts in.
struct TMXTemplate {
    // Kept as raw text because an object that uses the template may override any of them, and the
    // gid has to be renumbered for the map.
    std::vector<std::pair<std::string, std::string>> attributes;
    ValueMap shape;   // "ellipse", "point", "polygonPoints", "polylinePoints", "text"
    ValueMap custom;
    std::vector<TMXTileset> tilesets;
    // Set by the first object element. A second one is refused, and so is a template that ends
    // without one.
    bool haveObject = false;
};

// What the enclosing group layers add up to.
struct GroupLayerState {
    Vec2 offset;
    Vec2 parallax{1, 1};
    float opacity = 1;
    bool visible = true;
};

} // namespace

struct TMXParser {
    XML_Parser parser = nullptr;
    std::string file;      // content-relative, for paths
    std::string shown;     // full path, for messages
    TMXMapInfo* map = nullptr;          // null while reading a .tsx
    TMXTileset* tsxTarget = nullptr;    // the tileset a .tsx fills
    TMXTemplate* templateTarget = nullptr;  // the template a .tx fills (map is then a scratch map)
    std::map<std::string, std::shared_ptr<TMXTemplate>> templates;  // read once per map
    std::vector<GroupLayerState> groupLayers;  // open <group> elements, outermost first
    int imageLayerIndex = -1;
    std::string error;
    std::vector<std::string> elements;
    ReadNotes* notes = nullptr;         // shared with the tilesets and templates the map reads
    int skipDepth = 0;                  // inside an element passed over or left out whole
    // How the reader takes each element (by where it stands) and each attribute name, worked out
    // the first time the file shows it: a map repeats a few names thousands of times, mostly with
    // their attributes in the same order, so a later one is found at the place it had last time.
    // An attribute counts as read when it is there and looked up. Handed to `notes` as the file
    // ends (noteNames).
    struct NameClass {
        enum Kind { Plain, PassedOver, LeftOut } kind = Plain;
        bool read = false;
    };
    using NameClasses = std::vector<std::pair<std::string, NameClass>>;
    struct ElementNames {
        NameClasses parents, attributes;
        std::vector<std::size_t> lastOrder;  // the last one's attributes, as places in `attributes`
    };
    std::map<std::string, ElementNames> names;  // by element name
    ElementNames* openNames = nullptr;          // those of the element now open
    const XML_Char** openAttrs = nullptr;       // its attributes, in the order of lastOrder

    // What is open now, by index into the map's lists: they grow as the file is read, so a pointer
    // into them would dangle at the next tileset, layer or group.
    int tilesetIndex = -1;              // in a .tsx, 0 while its root <tileset> is open
    long tileId = -1;                   // <tile id> inside a tileset
    int layerIndex = -1;
    int groupIndex = -1;
    std::size_t mapTiles = 0;           // over the layers read so far
    // An infinite map's tile data: chunks placed by their own tile coordinates, gathered per
    // layer and laid on one grid once the whole map is read (placeChunks).
    struct Chunk {
        long x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint32_t> gids;
    };
    bool infinite = false;
    std::map<int, std::vector<Chunk>> chunks;  // by layer index
    bool haveObject = false;
    ValueMap object;
    // Kept apart from the built-in values until finishObject merges them, as some built-in values
    // take precedence over a custom one of the same name.
    ValueMap objectCustom;
    double objectTiledY = 0, objectHeight = 0;
    bool objectIsTile = false;

    // Where <property> elements go, innermost last, found again at each property (never held as a
    // pointer); a class-typed property pushes its own map.
    struct PropertyTarget {
        enum Kind { None, Map, Tileset, Tile, Layer, Group, Object, Class, ImageLayer } kind = None;
        int index = -1;           // tileset, layer or group
        std::uint32_t tile = 0;   // local tile id
    };
    std::vector<PropertyTarget> propertyTargets;
    // One map per open class-typed property, innermost last. It is created at the opening tag and
    // moved into a value at the closing one.
    std::vector<std::unique_ptr<ValueMap>> classMaps;
    struct OpenProperty {
        std::string name, type, value;
        bool hasValue = false;
        bool isClass = false;
    };
    std::vector<OpenProperty> openProperties;

    // Text of <data> and of multi-line <property>.
    bool collecting = false;
    // An object's text element uses this buffer too. Whoever collects clears it at the opening tag
    // and reads it at the closing tag.
    std::string text;
    std::string dataEncoding, dataCompression;
    bool dataHasTileElements = false;

    double mapPixelHeight() const { return map ? map->pixelSize().height : 0; }

    TMXTileset* tileset() {
        if (tilesetIndex < 0) return nullptr;
        return map ? &map->tilesets_[std::size_t(tilesetIndex)] : tsxTarget;
    }
    TMXLayerInfo* layer() { return map && layerIndex >= 0 ? &map->layers_[std::size_t(layerIndex)] : nullptr; }
    TMXObjectGroup* group() { return map && groupIndex >= 0 ? &map->groups_[std::size_t(groupIndex)] : nullptr; }
    TMXImageLayer* imageLayer() {
        return map && imageLayerIndex >= 0 ? &map->imageLayers_[std::size_t(imageLayerIndex)] : nullptr;
    }
    GroupLayerState enclosing() const { return groupLayers.empty() ? GroupLayerState{} : groupLayers.back(); }
    // A layer's own offset, parallax, opacity and visibility with the enclosing groups applied.
    GroupLayerState layered(const XML_Char** attrs) {
        // Offsets add up, parallax and opacity multiply, and one hidden group hides what is inside
        // it. A layer with offset 5 and opacity 0.5 in a group with offset 10 and opacity 0.5 ends
        // up with 15 and 0.25. Outside groups the start values are neutral: 0 for offsets, 1 for
        // factors.
        GroupLayerState g = enclosing();
        g.offset.x += float(number(attrs, "offsetx"));
        g.offset.y += float(number(attrs, "offsety"));
        g.parallax.x *= float(number(attrs, "parallaxx", 1));
        g.parallax.y *= float(number(attrs, "parallaxy", 1));
        g.opacity *= float(number(attrs, "opacity", 1));
        g.visible = g.visible && attrText(attrs, "visible", "1") != "0";
        return g;
    }
    ValueMap* resolve(const PropertyTarget& t) {
        switch (t.kind) {
            case PropertyTarget::Map: return map ? &map->properties_ : nullptr;
            case PropertyTarget::Tileset: return tileset() ? &tileset()->properties : nullptr;
            case PropertyTarget::Tile: return tileset() ? &tileset()->tileProperties[t.tile] : nullptr;
            case PropertyTarget::Layer: return layer() ? &layer()->properties : nullptr;
            case PropertyTarget::Group: return group() ? &group()->properties_ : nullptr;
            case PropertyTarget::Object: return haveObject ? &objectCustom : nullptr;
            case PropertyTarget::Class: return classMaps.empty() ? nullptr : classMaps.back().get();
            case PropertyTarget::ImageLayer: return imageLayer() ? &imageLayer()->properties : nullptr;
            case PropertyTarget::None: break;
        }
        return nullptr;
    }

    // An attribute of the element now open, noted as read when it is there.
    const char* attr(const XML_Char** attrs, const char* name) {
        for (int i = 0; attrs[i]; i += 2) {
            if (std::strcmp(attrs[i], name)) continue;
            if (openNames && attrs == openAttrs) {
                openNames->attributes[openNames->lastOrder[std::size_t(i / 2)]].second.read = true;
            } else if (openNames) {  // a list of its own and a template's attributes
                for (auto& [seen, c] : openNames->attributes)
                    if (seen == name) c.read = true;
            }
            return attrs[i + 1];
        }
        return nullptr;
    }
    std::string attrText(const XML_Char** attrs, const char* name, const char* fallback = "") {
        const char* v = attr(attrs, name);
        return v ? v : fallback;
    }
    // Notes what the element now open holds beyond what the reader takes: passed over knowingly,
    // or left out with a word. False when the whole element goes (skipped with what is inside).
    bool takes(const XML_Char** attrs);
    // The place of `name` in `list`; `key()` names it in full ("layer@tintcolor") the first time.
    template <class Key>
    static std::size_t placeOf(NameClasses& list, const char* name, Key key) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].first == name) return i;
        list.emplace_back(name, classOf(key()));
        return list.size() - 1;
    }
    static NameClass classOf(const std::string& key);
    // Hands what the names' classes say to `notes`, as the file ends.
    void noteNames();

    // An attribute as a number; absent gives `fallback`, anything but a finite number inside the
    // limit is refused naming the element and attribute (and then gives `fallback` too).
    double number(const XML_Char** attrs, const char* name, double fallback = 0) {
        const char* v = attr(attrs, name);
        if (!v) return fallback;
        double out = 0;
        if (readNumber(v, out)) return out;
        // The message names the innermost open element, so this may be called only while one is
        // open, as it is from start. The caller runs on with the fallback until it checks `error`.
        fail("<" + elements.back() + "> " + name + "=\"" + v + "\" is not a number (or is beyond +-1e9)");
        return fallback;
    }
    // A whole-number attribute from `low` to `high`.
    long wholeNumber(const XML_Char** attrs, const char* name, long low, long high, long fallback = 0) {
        const char* v = attr(attrs, name);
        if (!v) return fallback;
        double out = 0;
        // The wide limit passed here lets 32-bit gids up to 4294967295 through, which number()
        // would refuse; `low` and `high` set the real range. The floor test turns away fractions
        // such as 2.5.
        if (readNumber(v, out, 1e18) && out == std::floor(out) && out >= double(low) && out <= double(high)) return long(out);
        fail("<" + elements.back() + "> " + name + "=\"" + v + "\" is not a whole number from " + std::to_string(low) +
             " to " + std::to_string(high));
        return fallback;
    }

    // A file this one names, joined with this file's folder; one outside the content folder is
    // refused (maps are shared, and a name in one must reach no other file on the machine).
    std::string inside(const char* what, const std::string& written) {
        std::string joined = besides(file, written);
        if (leavesContentFolder(written, joined)) fail(outsideContentFolder(what, written));
        return joined;
    }

    // Needs a live parser, so it can be called only during read. The first message is kept, since
    // later ones may merely follow from it. XML_FALSE makes the stop final, yet the running
    // callback is not interrupted: callers have to return by themselves.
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
    void startTemplatedObject(const XML_Char** attrs, const std::string& source);
    std::shared_ptr<TMXTemplate> loadTemplate(const std::string& path);
    void finishObject();
    void finishData();
    void finishChunk();
    bool decodeTiles(const std::string& what, std::size_t expected, std::vector<std::uint32_t>& gids);
    void placeChunks();
    bool loadExternalTileset(TMXTileset& ts);
};

void TMXParser::start(const char* name, const XML_Char** attrs) {
    if (!error.empty()) return;  // expat may go on reporting after fail() stopped it
    elements.emplace_back(name);
    std::string el = name;
    if (!allowedIn(el, parent()))
        return fail("<" + el + "> inside " + (parent().empty() ? std::string("nothing") : "<" + parent() + ">") +
                    " is not where Tiled writes it");
    if (skipDepth > 0) {
        ++skipDepth;
        return;
    }
    if (!takes(attrs)) {
        skipDepth = 1;
        return;
    }
    // Limits far beyond any real map that keep every size the reader multiplies in range.
    constexpr long kMaxTiles = 1 << 20, kMaxPixels = 1 << 16, kMaxGid = long(~TMXLayerInfo::kFlagsMask);
    if (el == "map") {
        if (!map || templateTarget) return fail(std::string("<map> inside a ") + (map ? "template" : "tileset") + " file");
        map->orientation_ = attrText(attrs, "orientation", "orthogonal");
        // Other orientations place tiles and objects on another grid (and give the map another
        // pixel size); read as orthogonal they would land in the wrong places.
        if (map->orientation_ != "orthogonal")
            return fail(map->orientation_ + " maps are not supported: levels are orthogonal (set Map > Map Properties > "
                        "Orientation to Orthogonal)");
        map->mapSize_ = {float(wholeNumber(attrs, "width", 0, kMaxTiles)), float(wholeNumber(attrs, "height", 0, kMaxTiles))};
        map->tileSize_ = {float(wholeNumber(attrs, "tilewidth", 0, kMaxPixels)), float(wholeNumber(attrs, "tileheight", 0, kMaxPixels))};
        if (!error.empty()) return;
        infinite = attrText(attrs, "infinite") == "1";
        if (map->mapSize_.width <= 0 || map->mapSize_.height <= 0 || map->tileSize_.width <= 0 ||
            map->tileSize_.height <= 0)
            return fail("the map needs a positive width, height, tilewidth and tileheight");
    } else if (el == "template") {
        if (!templateTarget) return fail("a template file (<template>) is not a map");
        map->groups_.emplace_back();  // the scratch group the template's object is read into
        groupIndex = 0;
    } else if (el == "tileset") {
        startTileset(attrs);
    } else if (el == "group") {
        groupLayers.push_back(layered(attrs));
    } else if (el == "imagelayer") {
        if (!map) return;
        map->imageLayers_.emplace_back();
        imageLayerIndex = int(map->imageLayers_.size()) - 1;
        TMXImageLayer& il = *imageLayer();
        GroupLayerState g = layered(attrs);
        il.name = attrText(attrs, "name");
        il.offset = g.offset;
        il.parallax = g.parallax;
        il.opacity = g.opacity;
        il.visible = g.visible;
        il.repeatX = attrText(attrs, "repeatx") == "1";
        il.repeatY = attrText(attrs, "repeaty") == "1";
    } else if (el == "image") {
        if (parent() == "imagelayer" && imageLayer()) {
            imageLayer()->image = inside("image layer picture", attrText(attrs, "source"));
            imageLayer()->imageSize = {float(wholeNumber(attrs, "width", 0, kMaxTiles)), float(wholeNumber(attrs, "height", 0, kMaxTiles))};
        } else if (tileset() && tileId < 0 && parent() == "tileset") {
            tileset()->image = inside("tileset picture", attrText(attrs, "source"));
            tileset()->imageSize = {float(wholeNumber(attrs, "width", 0, kMaxTiles)), float(wholeNumber(attrs, "height", 0, kMaxTiles))};
        }
    } else if (el == "tile") {
        if (parent() == "tileset") {
            tileId = wholeNumber(attrs, "id", 0, kMaxGid, -1);
        } else if (parent() == "data") {
            dataHasTileElements = true;
            if (layer()) layer()->gids.push_back(std::uint32_t(wholeNumber(attrs, "gid", 0, 0xFFFFFFFFL)));
        } else if (parent() == "chunk" && chunks.count(layerIndex)) {
            chunks[layerIndex].back().gids.push_back(std::uint32_t(wholeNumber(attrs, "gid", 0, 0xFFFFFFFFL)));
        }
    } else if (el == "layer") {
        if (!map) return;
        map->layers_.emplace_back();
        layerIndex = int(map->layers_.size()) - 1;
        TMXLayerInfo& l = *layer();
        l.name = attrText(attrs, "name");
        l.width = int(wholeNumber(attrs, "width", 0, kMaxTiles, long(map->mapSize_.width)));
        l.height = int(wholeNumber(attrs, "height", 0, kMaxTiles, long(map->mapSize_.height)));
        const std::size_t tiles = std::size_t(l.width) * std::size_t(l.height);
        if (error.empty() && mapTiles + tiles > kMostMapTiles)
            return fail("layer \"" + l.name + "\": " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                        " tiles bring the map past the " + std::to_string(kMostMapTiles) + " tiles a map may hold");
        mapTiles += tiles;
        GroupLayerState g = layered(attrs);
        l.visible = g.visible;
        l.opacity = g.opacity;
        l.offset = g.offset;
        l.parallax = g.parallax;
    } else if (el == "data") {
        if (!layer()) return;
        dataEncoding = attrText(attrs, "encoding");
        dataCompression = attrText(attrs, "compression");
        dataHasTileElements = false;
        if (!dataEncoding.empty() && dataEncoding != "csv" && dataEncoding != "base64")
            return fail("layer \"" + layer()->name + "\": unknown encoding \"" + dataEncoding +
                        "\" (set the map's Tile Layer Format to CSV or Base64)");
        if (!dataCompression.empty() && dataCompression != "zlib" && dataCompression != "gzip" && dataCompression != "zstd")
            return fail("layer \"" + layer()->name + "\": compression \"" + dataCompression +
                        "\" is not supported (use zlib, gzip, zstd or none)");
        collecting = true;
        text.clear();
    } else if (el == "chunk") {
        if (!layer()) return;
        if (!infinite) return fail("layer \"" + layer()->name + "\": data in chunks, but the map is not infinite");
        Chunk c;
        c.x = wholeNumber(attrs, "x", -kMaxTiles, kMaxTiles);
        c.y = wholeNumber(attrs, "y", -kMaxTiles, kMaxTiles);
        c.width = wholeNumber(attrs, "width", 1, kMaxTiles, 0);
        c.height = wholeNumber(attrs, "height", 1, kMaxTiles, 0);
        if (!error.empty()) return;
        const std::size_t tiles = std::size_t(c.width) * std::size_t(c.height);
        if (tiles == 0) return fail("layer \"" + layer()->name + "\": a chunk needs a width and a height");
        if (mapTiles + tiles > kMostMapTiles)
            return fail("layer \"" + layer()->name + "\": its chunks bring the map past the " + std::to_string(kMostMapTiles) +
                        " tiles a map may hold");
        mapTiles += tiles;
        chunks[layerIndex].push_back(std::move(c));
        collecting = true;
        text.clear();
    } else if (el == "objectgroup") {
        if (!map) return;
        map->groups_.emplace_back();
        groupIndex = int(map->groups_.size()) - 1;
        group()->name_ = attrText(attrs, "name");
        GroupLayerState g = layered(attrs);
        group()->offset_ = g.offset;
        group()->parallax_ = g.parallax;
        group()->opacity_ = g.opacity;
        group()->visible_ = g.visible;
    } else if (el == "object") {
        if (!group()) return;
        const char* source = attr(attrs, "template");
        if (source && !templateTarget) startTemplatedObject(attrs, source);
        else if (source) fail("a template's object cannot itself use a template");
        else startObject(attrs);
        if (templateTarget && error.empty()) {
            if (templateTarget->haveObject) return fail("a template holds one object");
            templateTarget->haveObject = true;
            for (int i = 0; attrs[i]; i += 2) templateTarget->attributes.emplace_back(attrs[i], attrs[i + 1]);
        }
    } else if (el == "ellipse" || el == "point") {
        if (haveObject) object[el] = Value(true);
    } else if (el == "polygon" || el == "polyline") {
        if (!haveObject) return;
        ValueVector points;
        std::istringstream in(attrText(attrs, "points"));
        std::string pair;
        while (in >> pair) {
            auto comma = pair.find(',');
            double x = 0, y = 0;
            if (comma == std::string::npos || !readNumber(pair.substr(0, comma).c_str(), x) ||
                !readNumber(pair.c_str() + comma + 1, y))
                return fail("object polygon point \"" + pair + "\" is not \"x,y\"");
            ValueMap p;
            p["x"] = Value(x);
            p["y"] = Value(-y);  // y up, like the object's own position
            points.emplace_back(std::move(p));
        }
        object[el + "Points"] = Value(std::move(points));
    } else if (el == "text") {
        if (haveObject) {
            collecting = true;
            text.clear();
        }
    } else if (el == "properties") {
        PropertyTarget target;
        const std::string& p = parent();
        if (p == "property" && !openProperties.empty() && openProperties.back().isClass) target.kind = PropertyTarget::Class;
        else if (p == "map" && map) target.kind = PropertyTarget::Map;
        else if (p == "tileset" && tileset()) target.kind = PropertyTarget::Tileset;
        else if (p == "tile" && tileset() && tileId >= 0) {
            target.kind = PropertyTarget::Tile;
            target.tile = std::uint32_t(tileId);
        } else if (p == "layer" && layer()) target.kind = PropertyTarget::Layer;
        else if (p == "imagelayer" && imageLayer()) target.kind = PropertyTarget::ImageLayer;
        else if (p == "objectgroup" && group()) target.kind = PropertyTarget::Group;
        else if (p == "object" && haveObject) target.kind = PropertyTarget::Object;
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
        if (!openProperties.back().hasValue && !openProperties.back().isClass) {
            collecting = true;
            text.clear();
        }
    }
}

TMXParser::NameClass TMXParser::classOf(const std::string& key) {
    NameClass c;
    if (kEditorOnly.count(key)) c.kind = NameClass::PassedOver;
    else if (leftOutKindOf(key, kLeftOut)) c.kind = NameClass::LeftOut;
    else c.read = kElementsRead.count(key) != 0;  // an attribute is read when looked up
    return c;
}

bool TMXParser::takes(const XML_Char** attrs) {
    const std::string& el = elements.back();
    openNames = &names[el];
    auto where = [&] { return file + ":" + std::to_string(XML_GetCurrentLineNumber(parser)); };
    auto elementKey = [&] { return parent().empty() ? el : parent() + ">" + el; };
    const NameClass element = openNames->parents[placeOf(openNames->parents, parent().c_str(), elementKey)].second;
    if (element.kind == NameClass::LeftOut) notes->leftOut[elementKey()].push_back(where());
    if (element.kind != NameClass::Plain) return false;
    std::vector<std::size_t>& order = openNames->lastOrder;
    std::size_t n = 0;
    for (int i = 0; attrs[i]; i += 2, ++n) {
        auto attributeKey = [&] { return el + "@" + attrs[i]; };
        if (n >= order.size()) order.push_back(0);
        if (openNames->attributes.size() <= order[n] || openNames->attributes[order[n]].first != attrs[i])
            order[n] = placeOf(openNames->attributes, attrs[i], attributeKey);
        if (openNames->attributes[order[n]].second.kind == NameClass::LeftOut) notes->leftOut[attributeKey()].push_back(where());
    }
    order.resize(n);
    openAttrs = attrs;
    return true;
}

void TMXParser::noteNames() {
    for (const auto& [el, seen] : names) {
        for (const auto& [parentName, c] : seen.parents) {
            const std::string key = parentName.empty() ? el : parentName + ">" + el;
            if (c.kind == NameClass::PassedOver) notes->passedOver.insert(key);
            else if (c.read) notes->read.insert(key);
        }
        for (const auto& [attribute, c] : seen.attributes) {
            if (c.kind == NameClass::PassedOver) notes->passedOver.insert(el + "@" + attribute);
            else if (c.read) notes->read.insert(el + "@" + attribute);
        }
    }
}

void TMXParser::startTileset(const XML_Char** attrs) {
    if (!map) {  // the root of a .tsx
        tilesetIndex = 0;
    } else {
        map->tilesets_.emplace_back();
        tilesetIndex = int(map->tilesets_.size()) - 1;
        tileset()->firstGid = std::uint32_t(wholeNumber(attrs, "firstgid", 1, long(~TMXLayerInfo::kFlagsMask), 1));
    }
    constexpr long kMaxCount = 1 << 20;
    TMXTileset& ts = *tileset();
    ts.name = attrText(attrs, "name");
    ts.tileSize = {float(wholeNumber(attrs, "tilewidth", 0, 1 << 16)), float(wholeNumber(attrs, "tileheight", 0, 1 << 16))};
    ts.spacing = int(wholeNumber(attrs, "spacing", 0, kMaxCount));
    ts.margin = int(wholeNumber(attrs, "margin", 0, kMaxCount));
    ts.tileCount = int(wholeNumber(attrs, "tilecount", 0, kMaxCount));
    ts.columns = int(wholeNumber(attrs, "columns", 0, kMaxCount));
    tileId = -1;
    std::string source = attrText(attrs, "source");
    if (map && !source.empty() && error.empty()) {
        ts.source = inside("tileset", source);
        if (error.empty()) loadExternalTileset(ts);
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
    noteNames();
}

bool TMXParser::loadExternalTileset(TMXTileset& ts) {
    std::string bytes, readError;
    if (!Director::get().resources().readFile(ts.source, bytes, &readError)) {
        fail("tileset " + ts.source + ": " + readError);
        return false;
    }
    TMXParser nested;
    nested.tsxTarget = &ts;
    nested.notes = notes;
    notes->files.push_back(ts.source);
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

// Fills `object` with everything but its final y, which finishObject works out. The caller must
// have a group open, as its offset and visibility are used here.
void TMXParser::startObject(const XML_Char** attrs) {
    haveObject = true;
    object.clear();
    objectCustom.clear();
    double x = number(attrs, "x") + group()->offset_.x;
    // The group's offset and this y both still point down, so they can be added; finishObject
    // turns the sum around. An object at y 64 in a group offset by 8 is kept as 72.
    objectTiledY = number(attrs, "y") + group()->offset_.y;
    double width = number(attrs, "width");
    objectHeight = number(attrs, "height");
    const char* gid = attr(attrs, "gid");
    objectIsTile = gid != nullptr;
    if (attr(attrs, "id")) object["id"] = Value(int(wholeNumber(attrs, "id", 0, 0x7FFFFFFFL)));
    object["name"] = Value(attrText(attrs, "name"));
    // Tiled 1.9 renamed an object's "type" to "class"; maps from either side read the same.
    std::string type = attrText(attrs, "type");
    if (type.empty()) type = attrText(attrs, "class");
    object["type"] = Value(type);
    object["x"] = Value(x);
    object["width"] = Value(width);
    object["height"] = Value(objectHeight);
    if (attr(attrs, "rotation")) object["rotation"] = Value(number(attrs, "rotation"));
    if (gid) {
        // Mirroring rides in the gid's top bits; the gid itself is the tile's number.
        auto raw = std::uint32_t(wholeNumber(attrs, "gid", 0, 0xFFFFFFFFL));
        object["gid"] = Value(std::int64_t(raw & ~TMXLayerInfo::kFlagsMask));
        // Both flip keys are set only when true, so an object that isn't mirrored has neither.
        if (raw & TMXLayerInfo::kFlippedHorizontally) object["flippedX"] = Value(true);
        if (raw & TMXLayerInfo::kFlippedVertically) object["flippedY"] = Value(true);
    }
    // The group's flag already takes in the groups around it, so one hidden ancestor makes the
    // object invisible.
    object["visible"] = Value(attrText(attrs, "visible", "1") != "0" && group()->visible_);
}

std::shared_ptr<TMXTemplate> TMXParser::loadTemplate(const std::string& path) {
    auto known = templates.find(path);
    if (known != templates.end()) return known->second;
    std::string bytes, readError;
    if (!Director::get().resources().readFile(path, bytes, &readError)) {
        fail("template " + path + ": " + readError);
        return nullptr;
    }
    auto tmpl = std::make_shared<TMXTemplate>();
    TMXMapInfo scratch;
    TMXParser nested;
    nested.map = &scratch;
    nested.templateTarget = tmpl.get();
    nested.notes = notes;
    notes->files.push_back(path);
    nested.read(path, bytes);
    if (nested.error.empty() && !tmpl->haveObject) nested.error = nested.shown + ": holds no <template> with an <object>";
    if (!nested.error.empty()) {
        fail("in template " + nested.error);
        return nullptr;
    }
    tmpl->tilesets = std::move(scratch.tilesets_);
    templates[path] = tmpl;
    return tmpl;
}

void TMXParser::startTemplatedObject(const XML_Char** attrs, const std::string& source) {
    const std::string path = inside("template", source);
    if (!error.empty()) return;
    std::shared_ptr<TMXTemplate> tmpl = loadTemplate(path);
    if (!tmpl) return;
    // The object's own attributes first (attr() takes the first match), the template's after.
    std::vector<std::string> merged;
    auto has = [&](const char* key) { return findAttribute(attrs, key) != nullptr; };
    for (int i = 0; attrs[i]; i += 2) {
        if (!std::strcmp(attrs[i], "template")) continue;
        merged.emplace_back(attrs[i]);
        merged.emplace_back(attrs[i + 1]);
    }
    for (const auto& [key, value] : tmpl->attributes) {
        if (key == "id" || key == "x" || key == "y" || has(key.c_str())) continue;
        std::string v = value;
        if (key == "gid") {
            // The template counts tiles in its own tilesets; the map may number the same tileset
            // from another first gid.
            double raw = 0;
            if (!readNumber(value.c_str(), raw, 4294967295.0) || raw < 0)
                return fail("template " + path + ": gid \"" + value + "\" is not a tile number");
            const auto full = std::uint32_t(raw);
            const std::uint32_t gid = full & ~TMXLayerInfo::kFlagsMask;
            const TMXTileset* own = nullptr;
            for (const TMXTileset& t : tmpl->tilesets)
                if (t.firstGid <= gid && (!own || t.firstGid > own->firstGid)) own = &t;
            if (!own) return fail("template " + path + ": gid " + value + " belongs to none of its tilesets");
            const TMXTileset* mine = nullptr;
            for (const TMXTileset& t : map->tilesets_)
                if ((!own->source.empty() && t.source == own->source) || (own->source.empty() && t.name == own->name)) mine = &t;
            if (!mine)
                return fail("object uses template " + path + ", whose tile comes from tileset " +
                            (own->source.empty() ? "\"" + own->name + "\"" : own->source) +
                            ", which the map does not list (add that tileset to the map)");
            v = std::to_string((full & TMXLayerInfo::kFlagsMask) | (mine->firstGid + (gid - own->firstGid)));
        }
        merged.emplace_back(key);
        merged.emplace_back(std::move(v));
    }
    std::vector<const XML_Char*> list;
    for (const std::string& m : merged) list.push_back(m.c_str());
    list.push_back(nullptr);
    startObject(list.data());
    if (!error.empty()) return;
    for (const auto& [key, value] : tmpl->shape) object[key] = value;
    objectCustom = tmpl->custom;  // the object's own properties, read next, override these
}

void TMXParser::finishObject() {
    // Tiled measures y down from the map's top edge to the object's top (a tile object's y is its
    // bottom edge); the game's y goes up from the map's bottom edge to the object's bottom.
    double y = objectIsTile ? mapPixelHeight() - objectTiledY : mapPixelHeight() - objectTiledY - objectHeight;
    // In a map 320 pixels high, an object at y 64 with height 32 gets 320 - 64 - 32 = 224. A tile
    // object at y 64 gets 256, as its y is already the bottom edge.
    object["y"] = Value(y);
    for (auto& [key, value] : objectCustom) {
        if (isBuiltinGeometry(key)) continue;
        auto it = object.find(key);
        // A custom "name" or "type" fills in for an empty built-in one, never hides a set one.
        if (it != object.end() && it->second.isString() && !it->second.asString().empty() &&
            (key == "name" || key == "type"))
            continue;
        // Other built-in keys, such as "visible" or "rotation", are replaced by a custom property
        // of the same name.
        object[key] = value;
    }
    group()->objects_.emplace_back(std::move(object));
    // The old map was moved into the group, so a fresh one is set for the next object.
    object = ValueMap{};
    haveObject = false;
}

void TMXParser::finishData() {
    collecting = false;
    TMXLayerInfo* l = layer();
    if (!l) return;
    if (chunks.count(layerIndex)) return;  // laid on the map's grid once all of it is read
    const std::string what = "layer \"" + l->name + "\": ";
    if (infinite) {
        // Tiled writes an infinite map's tiles in chunks; an empty layer has none.
        if (dataHasTileElements || text.find_first_not_of(" \t\r\n") != std::string::npos)
            return fail(what + "an infinite map's tile data must come in <chunk> elements");
        return;
    }
    const std::size_t expected = std::size_t(l->width) * std::size_t(l->height);
    if (!decodeTiles(what, expected, l->gids)) return;
    if (l->gids.size() != expected)
        return fail(what + "has " + std::to_string(l->gids.size()) + " tiles, expected " +
                    std::to_string(l->width) + " x " + std::to_string(l->height));
}

void TMXParser::finishChunk() {
    collecting = false;
    if (!layer() || !chunks.count(layerIndex)) return;
    Chunk& c = chunks[layerIndex].back();
    const std::string what = "layer \"" + layer()->name + "\", chunk at " + std::to_string(c.x) + ", " + std::to_string(c.y) + ": ";
    const std::size_t expected = std::size_t(c.width) * std::size_t(c.height);
    if (!decodeTiles(what, expected, c.gids)) return;
    if (c.gids.size() != expected)
        return fail(what + "has " + std::to_string(c.gids.size()) + " tiles, expected " + std::to_string(c.width) + " x " +
                    std::to_string(c.height));
}

void TMXParser::placeChunks() {
    if (!infinite || !map) return;
    // The grid is as large as all chunks of all layers; a map with none keeps its written size.
    long left = 0, top = 0, right = long(map->mapSize_.width), bottom = long(map->mapSize_.height);
    bool any = false;
    for (const auto& [index, list] : chunks)
        for (const Chunk& c : list) {
            left = any ? std::min(left, c.x) : c.x;
            top = any ? std::min(top, c.y) : c.y;
            right = any ? std::max(right, c.x + c.width) : c.x + c.width;
            bottom = any ? std::max(bottom, c.y + c.height) : c.y + c.height;
            any = true;
        }
    const std::size_t width = std::size_t(right - left), height = std::size_t(bottom - top);
    if (width * height * std::max<std::size_t>(1, map->layers_.size()) > kMostMapTiles) {
        error = shown + ": its chunks span " + std::to_string(width) + " x " + std::to_string(height) + " tiles in each of " +
                std::to_string(map->layers_.size()) + " layers, more than the " + std::to_string(kMostMapTiles) +
                " tiles a map may hold";
        return;
    }
    const double oldPixelHeight = mapPixelHeight();
    map->mapSize_ = {float(width), float(height)};
    map->origin_ = {float(left), float(top)};
    for (std::size_t i = 0; i < map->layers_.size(); ++i) {
        TMXLayerInfo& l = map->layers_[i];
        l.width = int(width);
        l.height = int(height);
        l.gids.assign(width * height, 0);
        for (const Chunk& c : chunks[int(i)])
            for (long row = 0; row < c.height; ++row)
                std::copy_n(c.gids.begin() + row * c.width, c.width,
                            l.gids.begin() + long(width) * (c.y - top + row) + (c.x - left));
    }
    // Objects were turned to y up from the written size's bottom edge: onto the new grid.
    const double dx = -left * map->tileSize_.width, dy = mapPixelHeight() - oldPixelHeight + top * map->tileSize_.height;
    for (TMXObjectGroup& g : map->groups_)
        for (Value& o : g.objects_) {
            ValueMap& object = o.asValueMap();
            object["x"] = Value(object["x"].asDouble() + dx);
            object["y"] = Value(object["y"].asDouble() + dy);
        }
}

bool TMXParser::decodeTiles(const std::string& what, std::size_t expected, std::vector<std::uint32_t>& gids) {
    auto refuse = [&](const std::string& why) {
        fail(what + why);
        return false;
    };
    if (dataEncoding == "csv") {
        const char* p = text.c_str();
        while (*p) {
            if (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
                ++p;
                continue;
            }
            char* end = nullptr;
            errno = 0;
            unsigned long long gid = std::strtoull(p, &end, 10);
            if (end == p || *p == '-') return refuse("CSV data holds \"" + std::string(p, std::min<std::size_t>(8, std::strlen(p))) + "\"");
            if (errno || gid > 0xFFFFFFFFull) return refuse("CSV gid \"" + std::string(p, std::size_t(end - p)) + "\" is beyond 32 bits");
            if (gids.size() == expected) return refuse("has more than " + std::to_string(expected) + " tiles");
            gids.push_back(std::uint32_t(gid));
            p = end;
        }
    } else if (dataEncoding == "base64") {
        std::string bytes;
        if (!base64Decode(text, bytes)) return refuse("tile data is not valid Base64");
        if (dataCompression == "zstd") {
            std::string unpacked, why;
            if (!zstdDecompress(bytes, unpacked, expected * 4, &why)) return refuse("zstd tile data: " + why);
            bytes.swap(unpacked);
        } else if (!dataCompression.empty()) {
            std::string inflated, why;
            if (!inflateBytes(bytes, inflated, &why, expected * 4)) return refuse(dataCompression + " tile data: " + why);
            bytes.swap(inflated);
        }
        if (bytes.size() % 4 != 0) return refuse("tile data is not a whole number of 32-bit gids");
        if (bytes.size() / 4 != expected)
            return refuse("has " + std::to_string(bytes.size() / 4) + " tiles, expected " + std::to_string(expected));
        gids.reserve(expected);
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            // Little-endian, as Tiled writes it.
            gids.push_back(std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                           std::uint32_t(std::uint8_t(bytes[i + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[i + 3])) << 24);
        }
    }
    return true;
}

void TMXParser::end(const char* name) {
    if (!error.empty()) return;
    if (skipDepth > 0) {
        --skipDepth;
        elements.pop_back();
        return;
    }
    std::string el = name;
    if (el == "data") {
        finishData();
    } else if (el == "chunk") {
        finishChunk();
    } else if (el == "layer") {
        layerIndex = -1;
    } else if (el == "group") {
        if (!groupLayers.empty()) groupLayers.pop_back();
    } else if (el == "imagelayer") {
        imageLayerIndex = -1;
    } else if (el == "tileset") {
        tilesetIndex = -1;
        tileId = -1;
    } else if (el == "tile") {
        if (parent() == "tileset") tileId = -1;
    } else if (el == "objectgroup") {
        groupIndex = -1;
    } else if (el == "object") {
        if (haveObject && templateTarget) {
            for (const char* key : {"ellipse", "point", "polygonPoints", "polylinePoints", "text"}) {
                auto it = object.find(key);
                if (it != object.end()) templateTarget->shape[key] = it->second;
            }
            templateTarget->custom = objectCustom;
            haveObject = false;
        } else if (haveObject && group()) {
            finishObject();
        }
    } else if (el == "text") {
        if (haveObject) {
            object["text"] = Value(text);
            collecting = false;
        }
    } else if (el == "properties") {
        if (!propertyTargets.empty()) propertyTargets.pop_back();
    } else if (el == "property" && !openProperties.empty()) {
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
            if (!typedProperty(prop.type, prop.value, v))
                return fail("property \"" + prop.name + "\" of type " + prop.type + " holds \"" + prop.value +
                            "\", not a number (or one beyond +-1e9)");
        }
        ValueMap* target = propertyTargets.empty() ? nullptr : resolve(propertyTargets.back());
        if (target) (*target)[prop.name] = std::move(v);
    }
    if (!elements.empty()) elements.pop_back();
}

bool TMXMapInfo::parse(const std::string& text, const std::string& name, std::string* error, ReadNotes* notes) {
    *this = TMXMapInfo{};
    fileName_ = name;
    ReadNotes own;
    if (!notes) notes = &own;
    *notes = ReadNotes{};
    notes->files.push_back(name);
    TMXParser p;
    p.map = this;
    p.notes = notes;
    p.read(name, text);
    if (p.error.empty()) p.placeChunks();
    if (p.error.empty() && mapSize_.width <= 0) p.error = p.shown + ": not a Tiled map (no <map> element)";
    if (!p.error.empty()) {
        *this = TMXMapInfo{};
        if (error) *error = p.error;
        return false;
    }
    // One line for the map and what it brings in (its tilesets and templates).
    notes->warning = describeLeftOut(notes->leftOut, kLeftOut);
    if (!notes->warning.empty()) logWarning("tiled map " + p.shown + ": left out what the reader does not keep: " + notes->warning);
    return true;
}

bool TMXMapInfo::loadFile(const std::string& name, std::string* error, ReadNotes* notes) {
    std::string text;
    if (!Director::get().resources().readFile(name, text, error)) {
        *this = TMXMapInfo{};
        if (notes) *notes = ReadNotes{};
        return false;
    }
    return parse(text, name, error, notes);
}

const Value& TMXMapInfo::property(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullValue() : it->second;
}

// If several layers share the name, the first in file order is returned. The pointer goes into
// this map's list, so loading another map into the same object ends its use.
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

// Accepts a gid with its mirror bits still set. With first gids 1 and 101, gid 105 gives the
// second tileset. The tile count isn't consulted, so a gid past the end of the last tileset still
// returns that one. Null means gid 0 or one below all first gids.
const TMXTileset* TMXMapInfo::tilesetForGid(std::uint32_t gid) const {
    gid &= ~TMXLayerInfo::kFlagsMask;
    if (gid == 0) return nullptr;
    const TMXTileset* best = nullptr;
    for (const TMXTileset& t : tilesets_)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    return best;
}

// Cells are stored row by row in file order: in a layer 10 wide, column 3 of row 2 is entry 23. A
// position outside the layer gives 0, just like an empty cell, and the mirror bits are removed.
std::uint32_t TMXLayerInfo::tileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    std::size_t i = std::size_t(row) * std::size_t(width) + std::size_t(column);
    return i < gids.size() ? gids[i] & ~kFlagsMask : 0;
}

const Value& TMXObjectGroup::property(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullValue() : it->second;
}

// Returns the first object of that name. An empty map means none was found, as a stored object
// holds at least its built-in keys; the shared empty map keeps the reference valid.
const ValueMap& TMXObjectGroup::object(const std::string& objectName) const {
    static const ValueMap empty;
    for (const Value& o : objects_)
        if (o["name"].asString() == objectName) return o.asValueMap();
    return empty;
}

} // namespace eng
