// Maps as Tiled writes them when its editing features are used: object templates, group layers,
// image layers, zstd tile data, and the orientations the game cannot place.
#include "FormatsFixture.h"

#include "engine/tmx/TMXMapInfo.h"

#include <fstream>

using eng::TMXMapInfo;
using eng::Value;
using eng::ValueMap;

namespace {

// groups.tmx is 10 x 4 tiles of 32 px: 128 px tall.
constexpr float kMapHeight = 128;

// A missing key gives an empty Value instead of a failure. It is static, so the returned reference
// stays valid after the call.
const Value& valueOf(const ValueMap& object, const std::string& key) {
    static const Value none;
    auto it = object.find(key);
    return it == object.end() ? none : it->second;
}

// Reads the whole file as text. A file that cannot be opened gives an empty string, which then
// fails the search for the text to be replaced.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZOMBIE_TEST_DATA) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The three objects show how the layers of values stack up: what the object says itself wins, and
// what it leaves out comes from its template.
TEST_F(FormatsTest, TemplatedObjectsTakeTheTemplateWithTheirOwnValuesOnTop) {
    TMXMapInfo map;
    std::string error;
    ASSERT_TRUE(map.loadFile("groups.tmx", &error)) << error;
    const eng::TMXObjectGroup* mash = map.objectGroup("mash0");
    ASSERT_NE(mash, nullptr);
    ASSERT_EQ(mash->objects().size(), 3u);
    // The group sits in "world" (offset 10, 5) and has its own offset x 2.
    const ValueMap& box = mash->objects()[0].asValueMap();
    EXPECT_EQ(valueOf(box, "name").asString(), "box");  // its own name over the template's
    EXPECT_EQ(valueOf(box, "type").asString(), "prop");
    EXPECT_FLOAT_EQ(valueOf(box, "width").asFloat(), 32);
    EXPECT_FLOAT_EQ(valueOf(box, "height").asFloat(), 32);
    // Tile 2 of props.tsx counts from the template's first gid 1; the map numbers props.tsx from 3.
    EXPECT_EQ(valueOf(box, "gid").asInt(), 4);
    // The object's own 64, plus 10 from the group layer and 2 from the object group.
    EXPECT_FLOAT_EQ(valueOf(box, "x").asFloat(), 64 + 12);
    // A tile object: its Tiled y (96, plus the offset 5) is its bottom edge.
    EXPECT_FLOAT_EQ(valueOf(box, "y").asFloat(), kMapHeight - 101);
    EXPECT_EQ(valueOf(box, "hp").asInt(), 150);
    EXPECT_EQ(valueOf(box, "aid").asInt(), 4);

    const ValueMap& second = mash->objects()[1].asValueMap();
    EXPECT_EQ(valueOf(second, "name").asString(), "crate");
    EXPECT_EQ(valueOf(second, "gid").asInt(), 3);  // its own gid, in the map's numbering
    // Tiled stores mirroring in the top bits of the gid. They are split off into flags, which
    // leaves the plain 3 above.
    EXPECT_TRUE(valueOf(second, "flippedX").asBool());
    EXPECT_EQ(valueOf(second, "hp").asInt(), 20);  // its own property over the template's
    EXPECT_EQ(valueOf(second, "aid").asInt(), 4);
    // This is a tile object too, so its height is not taken off: 128 - 69 = 59, where 69 already
    // holds the offset of 5.
    EXPECT_FLOAT_EQ(valueOf(second, "y").asFloat(), kMapHeight - 69);

    const ValueMap& zone = mash->objects()[2].asValueMap();
    EXPECT_EQ(valueOf(zone, "name").asString(), "zone");
    EXPECT_EQ(valueOf(zone, "type").asString(), "trigger");
    EXPECT_TRUE(valueOf(zone, "ellipse").asBool());
    EXPECT_FLOAT_EQ(valueOf(zone, "width").asFloat(), 80);
    EXPECT_FLOAT_EQ(valueOf(zone, "height").asFloat(), 20);
    EXPECT_FLOAT_EQ(valueOf(zone, "x").asFloat(), 212);
    // A plain shape's Tiled y is its top edge, so its height of 20 goes off as well: 128 - 45 - 20
    // = 63.
    EXPECT_FLOAT_EQ(valueOf(zone, "y").asFloat(), kMapHeight - 45 - 20);
    EXPECT_EQ(valueOf(zone, "sk").asString(), "hello");
    EXPECT_TRUE(valueOf(zone, "visible").asBool());
}

TEST_F(FormatsTest, GroupLayersAddOffsetsMultiplyOpacitiesAndHide) {
    TMXMapInfo map;
    std::string error;
    ASSERT_TRUE(map.loadFile("groups.tmx", &error)) << error;
    const eng::TMXLayerInfo* deep = map.layer("deep");
    ASSERT_NE(deep, nullptr);
    // Offsets of the groups around a layer add up with its own, on each axis separately.
    EXPECT_EQ(deep->offset, eng::Vec2(14, 4));
    // Opacities multiply from the outermost group down to the layer: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(deep->opacity, 0.5f * 0.5f * 0.8f);
    EXPECT_FALSE(deep->visible);
    EXPECT_EQ(deep->tileAt(0, 0), 1u);

    const eng::TMXObjectGroup* hidden = map.objectGroup("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible());
    EXPECT_FLOAT_EQ(hidden->opacity(), 0.25f);
    EXPECT_EQ(hidden->offset(), eng::Vec2(13, 3));
    const ValueMap& a = hidden->object("a");
    // The group's offset is already in the object's place: 100 + 13 across, and 20 + 3 down, which
    // gives the 23 in the next check. The 10 there is the object's height.
    EXPECT_FLOAT_EQ(valueOf(a, "x").asFloat(), 113);
    EXPECT_FLOAT_EQ(valueOf(a, "y").asFloat(), kMapHeight - 23 - 10);
    EXPECT_FALSE(valueOf(a, "visible").asBool());

    const eng::TMXObjectGroup* mash = map.objectGroup("mash0");
    ASSERT_NE(mash, nullptr);
    EXPECT_TRUE(mash->visible());
    EXPECT_FLOAT_EQ(mash->opacity(), 0.5f);

    ASSERT_EQ(map.imageLayers().size(), 1u);
    const eng::TMXImageLayer& sky = map.imageLayers()[0];
    EXPECT_EQ(sky.name, "sky");
    EXPECT_EQ(sky.image, "tiles.png");
    EXPECT_EQ(sky.imageSize, eng::Size(64, 32));
    EXPECT_EQ(sky.offset, eng::Vec2(14, 11));
    EXPECT_EQ(sky.parallax, eng::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(sky.opacity, 0.5f);
    EXPECT_TRUE(sky.visible);
    EXPECT_TRUE(sky.repeatX);
    EXPECT_FALSE(sky.repeatY);
    // at throws when the property is missing, and that fails the test too.
    EXPECT_EQ(sky.properties.at("z").asInt(), -1);

    // After the groups close, a layer is its own again.
    const eng::TMXLayerInfo* packed = map.layer("packed");
    ASSERT_NE(packed, nullptr);
    // If the offset, opacity or hiding of a closed group were still applied, it would show up in
    // these three values.
    EXPECT_EQ(packed->offset, eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(packed->opacity, 1);
    EXPECT_TRUE(packed->visible);
}

TEST_F(FormatsTest, ZstdTileDataReads) {
    TMXMapInfo map;
    std::string error;
    ASSERT_TRUE(map.loadFile("groups.tmx", &error)) << error;
    const eng::TMXLayerInfo* packed = map.layer("packed");
    ASSERT_NE(packed, nullptr);
    std::vector<std::uint32_t> expected = {1, 2, 0, 3, 0, 0, 0, 0, 0, 4};
    // resize keeps the ten gids of the first row and fills up with the value given: rows two and
    // three with 0, row four with 2. That makes the 10 x 4 = 40 tiles of the layer.
    expected.resize(30, 0);
    expected.resize(40, 2);
    EXPECT_EQ(packed->gids, expected);
}

TEST_F(FormatsTest, MapFeaturesTheGameCannotUseAreRefusedSayingWhatToDo) {
    const std::string groups = fixture("groups.tmx");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = groups;
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // lambda that returns a string. The test therefore goes on, and the search is repeated
        // before replace, which would throw at npos.
        EXPECT_NE(t.find(from), std::string::npos) << from;
        if (t.find(from) != std::string::npos) t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The field expected is a piece of the message, not all of it, so it can leave out the path
    // and line in front.
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Each case changes one thing in a map that otherwise loads, so the message has to come from
    // that change. The numbers in groups.tmx:2 and groups.tmx:28 are lines of the fixture and move
    // when lines are added above them. In the last case the layer is cut to 5 x 4 tiles of 4
    // bytes, 80 bytes in all, while its data still holds 10 x 4.
    const Case cases[] = {
        {"staggered", replaced("orientation=\"orthogonal\"", "orientation=\"staggered\" staggeraxis=\"y\" staggerindex=\"odd\""),
         "groups.tmx:2: staggered maps are not supported: levels are orthogonal (set Map > Map Properties > Orientation to Orthogonal)"},
        {"hexagonal", replaced("orientation=\"orthogonal\"", "orientation=\"hexagonal\" hexsidelength=\"8\""),
         "hexagonal maps are not supported"},
        {"isometric", replaced("orientation=\"orthogonal\"", "orientation=\"isometric\""), "isometric maps are not supported"},
        {"chunks", replaced("<data encoding=\"csv\">", "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"16\" height=\"16\">"),
         "data in chunks, but the map is not infinite"},
        {"unknown encoding", replaced("<data encoding=\"csv\">", "<data encoding=\"hex\">"),
         "unknown encoding \"hex\" (set the map's Tile Layer Format to CSV or Base64)"},
        {"missing template", replaced("templates/zone.tx", "templates/gone.tx"), "groups.tmx:28: template templates/gone.tx"},
        {"template's tileset not in the map", replaced(" <tileset firstgid=\"3\" source=\"props.tsx\"/>\n", ""),
         "uses template templates/crate.tx, whose tile comes from tileset props.tsx, which the map does not list"},
        {"a map as template", replaced("templates/zone.tx", "level.tmx"), "<map> inside a template file"},
        {"cut zstd", replaced("KLUv/SSgpQAAEsEBgzERufrnCAMA3FI8QDEFKAF2ALBl", "KLUv/SSgpQAAEsEBgzERufrn"), "layer \"packed\": zstd tile data: compressed data is cut short"},
        {"zstd of the wrong size", replaced("width=\"10\" height=\"4\">\n  <data encoding=\"base64\" compression=\"zstd\"",
                                            "width=\"5\" height=\"4\">\n  <data encoding=\"base64\" compression=\"zstd\""),
         "zstd tile data: compressed data comes out larger than 80 bytes"},
    };
    for (const Case& c : cases) {
        TMXMapInfo map;
        std::string error;
        // The text comes from memory, so the name passed beside it is what lets the messages say
        // which file is meant.
        EXPECT_FALSE(map.parse(c.text, "groups.tmx", &error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << " gave: " << error;
        // Checked apart from the expected text, because several of the expected pieces do not
        // contain the file name.
        EXPECT_NE(error.find("groups.tmx"), std::string::npos) << c.what << " gave: " << error;
        // A refused map keeps no groups, even when the problem comes after some of them in the
        // text.
        EXPECT_TRUE(map.objectGroups().empty()) << c.what;
    }
}
