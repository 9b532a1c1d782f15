/*
 * Loads Tiled maps as plain data in TMXMapInfo and as a TMXTiledMap node, and checks sizes,
 * objects, properties, tiles and tilesets against values worked out by hand. Object positions are
 * checked after the change from Tiled's downward y to one that counts up from the map's foot, so
 * the heights of map and object enter the expected numbers. Refused maps are mostly made by
 * changing one piece of a good map's text and parsing it from memory. The data class reports
 * problems in the caller's error string, the node on stderr.
 */
#include "FormatsFixture.h"

#include "engine/tmx/TMXTiledMap.h"

#include <fstream>

using eng::TMXMapInfo;
using eng::Value;
using eng::ValueMap;

namespace {

// level.tmx is 10 x 4 tiles of 32 px: 128 px tall.
constexpr float kMapHeight = 128;

// Depends on object() giving an empty map for an unknown name. The failure is noted with that name
// and the test goes on, its look-ups in the empty map giving null values.
const ValueMap& objectNamed(const eng::TMXObjectGroup& group, const std::string& name) {
    const ValueMap& o = group.object(name);
    EXPECT_FALSE(o.empty()) << "no object " << name;
    return o;
}

// Returns a reference, so the value for a missing key has to outlive the call; hence the static.
// Callers see it as a null Value.
const Value& valueOf(const ValueMap& object, const std::string& key) {
    static const Value none;
    auto it = object.find(key);
    return it == object.end() ? none : it->second;
}

} // namespace

TEST_F(FormatsTest, TiledMapGivesSizesPropertiesAndGroups) {
    eng::TMXTiledMap* map = eng::TMXTiledMap::create("level.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapSize(), eng::Size(10, 4));
    EXPECT_EQ(map->tileSize(), eng::Size(32, 32));
    // Map size times tile size: 10 * 32 = 320 wide and 4 * 32 = 128 tall.
    EXPECT_EQ(map->contentSize(), eng::Size(320, kMapHeight));
    EXPECT_EQ(map->property("bg").asInt(), 3);
    EXPECT_EQ(map->property("title").asString(), "Main street");
    // A property the map does not have reads as a null Value, so callers can test for it without
    // handling an error.
    EXPECT_TRUE(map->property("absent").isNull());

    ASSERT_EQ(map->objectGroups().size(), 2u);  // a tile's collision shapes are not a map group
    EXPECT_NE(map->objectGroup("mashTop"), nullptr);
    EXPECT_NE(map->objectGroup("mash0"), nullptr);
    EXPECT_EQ(map->objectGroup("mash1"), nullptr);  // a missing group is no group, not an error
}

TEST_F(FormatsTest, ObjectsReadWithBottomLeftOriginAndTypedProperties) {
    TMXMapInfo map;
    std::string error;
    ASSERT_TRUE(map.loadFile("level.tmx", &error)) << error;
    const eng::TMXObjectGroup& top = *map.objectGroup("mashTop");
    // The four objects of the table below, and turned, zone and path, which are checked after it.
    ASSERT_EQ(top.objects().size(), 7u);

    struct Case {
        const char* object;
        float x, y, width, height;
        const char* type;
    };
    // The rows differ in what is taken off the map's height of 128. For a box it is the top and
    // the height, so event gives 128 - 20 - 100 = 8. For a tile object it is the y alone, so prop
    // gives 28. A point has no height to take off, so spot gives 122.
    const Case cases[] = {
        // Tiled y 60 is the top of a 40 px tall box: its bottom is 128 - 60 - 40 above the map's foot.
        {"screen", 400, kMapHeight - 60 - 40, 20, 40, "lock"},   // newer Tiled: "class"
        {"event", 100, kMapHeight - 20 - 100, 50, 100, "sk"},     // older Tiled: "type"
        // A tile object's Tiled y is already its bottom edge.
        {"prop", 96, kMapHeight - 100, 32, 32, ""},
        {"spot", 5, kMapHeight - 6, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const ValueMap& o = objectNamed(top, c.object);
        EXPECT_FLOAT_EQ(valueOf(o, "x").asFloat(), c.x) << c.object;
        EXPECT_FLOAT_EQ(valueOf(o, "y").asFloat(), c.y) << c.object;
        EXPECT_FLOAT_EQ(valueOf(o, "width").asFloat(), c.width) << c.object;
        EXPECT_FLOAT_EQ(valueOf(o, "height").asFloat(), c.height) << c.object;
        // Both spellings end up under the one key, and an object with neither reads as empty text.
        EXPECT_EQ(valueOf(o, "type").asString(), c.type) << c.object;
        EXPECT_EQ(valueOf(o, "name").asString(), c.object);
    }

    const ValueMap& screen = objectNamed(top, "screen");
    EXPECT_FLOAT_EQ(valueOf(screen, "sum").asFloat(), 10.5f);
    // The stored type is checked and not just a number, because text can be read as a number as
    // well, which hp shows further down.
    EXPECT_EQ(valueOf(screen, "max").type(), Value::Type::Real);
    const ValueMap& event = objectNamed(top, "event");
    // Text outside ASCII has to come through the parser unchanged.
    EXPECT_EQ(valueOf(event, "sk").asString(), "小心！");
    EXPECT_EQ(valueOf(event, "cx").asInt(), -12);
    EXPECT_EQ(valueOf(event, "note").asString(), "line one\nline two");
    EXPECT_EQ(valueOf(event, "x").asInt(), 100);
    const ValueMap& prop = objectNamed(top, "prop");
    EXPECT_EQ(valueOf(prop, "gid").asInt(), 1);
    EXPECT_EQ(valueOf(prop, "aid").asInt(), 2);
    EXPECT_EQ(valueOf(prop, "hp").type(), Value::Type::String);  // untyped: text, read as a number
    EXPECT_FLOAT_EQ(valueOf(prop, "hp").asFloat(), 150);

    // Shapes the game does not draw still load.
    const ValueMap& turned = objectNamed(top, "turned");  // a mirrored tile object, turned 45°
    EXPECT_FLOAT_EQ(valueOf(turned, "rotation").asFloat(), 45);
    // The mirror flags are taken out of the gid, so the plain tile number is left, and each
    // direction gets its own flag.
    EXPECT_EQ(valueOf(turned, "gid").asInt(), 2);
    EXPECT_TRUE(valueOf(turned, "flippedX").asBool());
    EXPECT_FALSE(valueOf(turned, "flippedY").asBool());
    EXPECT_TRUE(valueOf(objectNamed(top, "zone"), "ellipse").asBool());
    const auto& points = valueOf(objectNamed(top, "path"), "polygonPoints").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[2]["x"].asFloat(), -5);
    EXPECT_FLOAT_EQ(points[2]["y"].asFloat(), -30);

    const ValueMap& npc = map.objectGroup("mash0")->object("npc");
    EXPECT_FLOAT_EQ(valueOf(npc, "index").asFloat(), 3);
    // This property holds a map of its own, so the value lies one look-up deeper.
    EXPECT_FLOAT_EQ(valueOf(npc, "spawn")["delay"].asFloat(), 1.5f);
}

TEST_F(FormatsTest, TileLayersDecodeFromEveryEncoding) {
    TMXMapInfo map;
    std::string error;
    ASSERT_TRUE(map.loadFile("level.tmx", &error)) << error;
    const eng::TMXLayerInfo* ground = map.layer("ground");  // Base64 + zlib
    ASSERT_NE(ground, nullptr);
    // One gid for each of the 10 x 4 cells, empty cells included as 0.
    ASSERT_EQ(ground->gids.size(), 40u);
    // The stored gid keeps its mirror bit. tileAt leaves it out, so the same cell reads as a plain
    // 2 in the next check.
    EXPECT_EQ(ground->gids[0], 2u | eng::TMXLayerInfo::kFlippedHorizontally);
    EXPECT_EQ(ground->tileAt(0, 0), 2u);
    EXPECT_EQ(ground->tileAt(0, 3), 1u);
    EXPECT_EQ(ground->tileAt(1, 3), 2u);
    EXPECT_EQ(ground->tileAt(5, 1), 0u);
    const eng::TMXLayerInfo* marks = map.layer("marks");  // CSV
    ASSERT_NE(marks, nullptr);
    EXPECT_FALSE(marks->visible);
    // tileAt takes the column before the row: 9 is the last of ten columns, and the map has only
    // four rows.
    EXPECT_EQ(marks->tileAt(9, 0), 3u);

    ASSERT_EQ(map.tilesets().size(), 2u);
    const eng::TMXTileset& street = map.tilesets()[0];
    EXPECT_EQ(street.image, "tiles.png");
    EXPECT_EQ(street.imageSize, eng::Size(64, 32));
    EXPECT_TRUE(street.tileProperties.at(1).at("solid").asBool());
    // 3 is the first gid that belongs to props.tsx, so this checks the border between the two
    // tilesets.
    const eng::TMXTileset* props = map.tilesetForGid(3);  // from props.tsx
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->name, "props");
    EXPECT_EQ(props->firstGid, 3u);
    EXPECT_EQ(props->source, "props.tsx");

    TMXMapInfo other;
    ASSERT_TRUE(other.loadFile("gzip.tmx", &error)) << error;
    // These layers have just four tiles each, so their gids can be written out in full, one list
    // for each name below.
    const std::vector<std::uint32_t> expected[] = {{1, 2, 0, 3}, {4, 3, 2, 1}, {1, 0, 0, 2}};
    const char* names[] = {"row", "plain", "old"};  // gzip, uncompressed Base64, <tile> elements
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(other.layer(names[i]), nullptr) << names[i];
        EXPECT_EQ(other.layer(names[i])->gids, expected[i]) << names[i];
    }
}

TEST_F(FormatsTest, BrokenMapsAreRefusedNamingFileAndProblem) {
    const std::string dir = ZOMBIE_TEST_DATA;
    const std::string level = [&] {
        std::ifstream in(dir + "/level.tmx");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = level;
        // Changes the first place where the text occurs. It has to be there, since replace throws
        // when find has returned npos.
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"cut-off layer", replaced("compression=\"zlib\">", "compression=\"zlib\">AAAA"), "zlib tile data"},
        {"short CSV", replaced("0,0,0,0,0,0,0,0,0,3", "0,3"), "layer \"marks\": has 32 tiles, expected 10 x 4"},
        {"unknown compression", replaced("compression=\"zlib\"", "compression=\"lzma\""), "compression \"lzma\" is not supported"},
        {"missing tileset file", replaced("props.tsx", "gone.tsx"), "gone.tsx"},
        {"infinite", replaced("infinite=\"0\"", "infinite=\"1\""), "layer \"ground\": an infinite map's tile data must come in <chunk> elements"},
        {"no tile size", replaced("tilewidth=\"32\" tileheight=\"32\" infinite", "infinite"), "positive width"},
        {"broken tileset file", replaced("props.tsx", "truncated.tsx"), "level.tmx:18: in tileset " ZOMBIE_TEST_DATA "/truncated.tsx:2: broken XML"},
        {"not a map", "<?xml version=\"1.0\"?><tileset name=\"x\"/>", "not a Tiled map"},
    };
    for (const Case& c : cases) {
        TMXMapInfo map;
        std::string error;
        // Parsed from memory under the name level.tmx, which is how the messages can name a file.
        EXPECT_FALSE(map.parse(c.text, "level.tmx", &error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << " gave: " << error;
        EXPECT_NE(error.find("level.tmx"), std::string::npos) << c.what << " gave: " << error;
        EXPECT_EQ(map.objectGroup("mashTop"), nullptr) << c.what;  // nothing half-read is kept
    }
}

TEST_F(FormatsTest, TruncatedMapFileGivesExpatLineAndNoNode) {
    TMXMapInfo map;
    std::string error;
    EXPECT_FALSE(map.loadFile("truncated.tmx", &error));
    // The message has to give the full path and the line at which Expat gave up.
    EXPECT_NE(error.find(std::string(ZOMBIE_TEST_DATA) + "/truncated.tmx:36: broken XML"), std::string::npos) << error;

    testing::internal::CaptureStderr();
    // create takes no error string, so the same problem has to be told on stderr, along with the
    // null result.
    EXPECT_EQ(eng::TMXTiledMap::create("truncated.tmx"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("truncated.tmx:36"), std::string::npos);
}
