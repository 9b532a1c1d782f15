// Maps written by Tiled itself (its own example maps, kept as they are in data/tiled) read to the
// values a second, separate reader finds: tiled_reference.py, which reads the files with Python's
// XML library straight from the format's documentation and leaves its findings in
// data/tiled/expected.json. Rerun it when a fixture changes.
#include "FormatsFixture.h"

#include "engine/tmx/TMXMapInfo.h"

#include <nlohmann/json.hpp>

#include <fstream>

using eng::TMXMapInfo;
using eng::Value;
using eng::ValueMap;
using nlohmann::json;

namespace {

// Compares each parsed map with a JSON record of expected values, section by section and index by
// index, so the order of tilesets, layers, object groups and objects matters as much as their
// contents. The helpers take the parsed value first and the wanted JSON second, and nest: a
// group's objects go through expectObject, which hands their properties to expectProperties.
// Scoped traces stack up the file, section, object and property names, so a failure deep in a
// helper still says where it arose. A second test takes the list of maps that must be refused and
// checks the error text instead.
json expected() {
    std::ifstream in(std::string(ZOMBIE_TEST_DATA) + "/tiled/expected.json");
    return json::parse(in, nullptr, false);
}

// The same digest the reference takes: FNV-1a over the gids as little-endian 32-bit words.
std::uint32_t digest(const std::vector<std::uint32_t>& gids) {
    // An empty gid list returns this starting value unchanged, and the unsigned 32-bit type makes
    // each multiplication wrap as the hash requires.
    std::uint32_t h = 0x811C9DC5u;
    for (std::uint32_t g : gids)
        for (int shift = 0; shift < 32; shift += 8) {
            // Low byte first: gid 258 (0x102) feeds in 2, 1, 0, 0. Shifting, rather than reading
            // memory, gives the same digest on a machine of either byte order.
            h ^= (g >> shift) & 0xFFu;
            h *= 0x01000193u;
        }
    return h;
}

// A missing key yields one shared null Value, static so that the returned reference stays valid
// after the call. Callers therefore cannot tell an absent key from one stored as null.
const Value& valueOf(const ValueMap& object, const std::string& key) {
    static const Value none;
    auto it = object.find(key);
    return it == object.end() ? none : it->second;
}

// Declared ahead because the two functions call each other: a property whose value is an object
// holds properties of its own.
void expectProperties(const ValueMap& have, const json& want);

// A property as the reference typed it against what the reader holds.
void expectProperty(const ValueMap& have, const std::string& name, const json& want) {
    SCOPED_TRACE("property " + name);
    const Value& v = valueOf(have, name);
    // A fatal assertion leaves only this function, so the remaining properties of the same set are
    // still compared.
    ASSERT_FALSE(v.isNull()) << "missing";
    // The order of the branches matters: is_number() is also true of integers, so integers are
    // taken first and compared as 64-bit values, where a double would lose digits beyond 2^53.
    if (want.is_object()) {
        ASSERT_TRUE(v.isMap());
        expectProperties(v.asValueMap(), want);
    } else if (want.is_boolean()) {
        EXPECT_EQ(v.asBool(), want.get<bool>());
    } else if (want.is_number_integer()) {
        EXPECT_EQ(v.asInt64(), want.get<std::int64_t>());
    } else if (want.is_number()) {
        EXPECT_DOUBLE_EQ(v.asDouble(), want.get<double>());
    } else {
        EXPECT_EQ(v.asString(), want.get<std::string>());
    }
}

void expectProperties(const ValueMap& have, const json& want) {
    // Walks the wanted keys only: a property the reader holds beyond these does not fail the
    // comparison.
    for (auto it = want.begin(); it != want.end(); ++it) expectProperty(have, it.key(), it.value());
}

// The wanted pair is a JSON array, x at index 0 and y at index 1.
void expectPair(eng::Vec2 have, const json& want, const char* what) {
    EXPECT_FLOAT_EQ(have.x, want[0].get<float>()) << what;
    EXPECT_FLOAT_EQ(have.y, want[1].get<float>()) << what;
}

void expectObject(const ValueMap& have, const json& want) {
    SCOPED_TRACE("object id " + std::to_string(want["id"].get<int>()));
    EXPECT_EQ(valueOf(have, "id").asInt(), want["id"].get<int>());
    EXPECT_EQ(valueOf(have, "name").asString(), want["name"].get<std::string>());
    EXPECT_EQ(valueOf(have, "type").asString(), want["type"].get<std::string>());
    // The files hold six significant digits; float keeps them.
    for (const char* key : {"x", "y", "width", "height"})
        EXPECT_NEAR(valueOf(have, key).asDouble(), want[key].get<double>(), 1e-3) << key;
    EXPECT_EQ(valueOf(have, "visible").asBool(), want["visible"].get<bool>());
    // Only tile objects carry a gid in the reference; for the others the reader must leave the key
    // out, since a stored 0 would not be null and would fail.
    if (want.contains("gid")) {
        EXPECT_EQ(valueOf(have, "gid").asInt64(), want["gid"].get<std::int64_t>());
        EXPECT_EQ(valueOf(have, "flippedX").asBool(), want["flippedX"].get<bool>());
        EXPECT_EQ(valueOf(have, "flippedY").asBool(), want["flippedY"].get<bool>());
    } else {
        EXPECT_TRUE(valueOf(have, "gid").isNull());
    }
    if (want.contains("rotation")) {
        EXPECT_DOUBLE_EQ(valueOf(have, "rotation").asDouble(), want["rotation"].get<double>());
    }
    // Here the key's mere presence in the reference means true, whatever value it holds; without
    // it the reader's flag must read as false.
    for (const char* key : {"ellipse", "point"}) {
        EXPECT_EQ(valueOf(have, key).asBool(), want.contains(key)) << key;
    }
    for (const char* key : {"polygonPoints", "polylinePoints"}) {
        if (!want.contains(key)) {
            EXPECT_TRUE(valueOf(have, key).isNull()) << key;
            continue;
        }
        const eng::ValueVector& points = valueOf(have, key).asValueVector();
        // Equal lengths are required before indexing, because the loop runs over the reader's
        // points and would otherwise step past the end of a shorter wanted list. On a mismatch the
        // rest of this object, its properties included, is skipped.
        ASSERT_EQ(points.size(), want[key].size()) << key;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The reader keeps a point as a map with x and y, the reference as a two-element
            // array.
            EXPECT_DOUBLE_EQ(points[i]["x"].asDouble(), want[key][i][0].get<double>()) << key << " " << i;
            EXPECT_DOUBLE_EQ(points[i]["y"].asDouble(), want[key][i][1].get<double>()) << key << " " << i;
        }
    }
    expectProperties(have, want["properties"]);
}

} // namespace

TEST_F(FormatsTest, TiledsOwnExampleMapsReadAsTheSeparateReaderFindsThem) {
    const json reference = expected();
    // Parsing runs with exceptions off, so a missing or malformed file arrives as a discarded
    // value, which is not an object and stops the test here.
    ASSERT_TRUE(reference.is_object()) << "data/tiled/expected.json is missing or broken";
    // Without a minimum, an empty list would let the loop below pass having checked nothing; more
    // maps can be added without touching the number.
    ASSERT_GE(reference["maps"].size(), 5u);
    for (const json& want : reference["maps"]) {
        const std::string file = want["file"].get<std::string>();
        SCOPED_TRACE(file);
        TMXMapInfo map;
        std::string error;
        // In the test body a fatal assertion ends the whole test, so the maps after a failing one
        // are not read.
        ASSERT_TRUE(map.loadFile(file, &error)) << error;
        EXPECT_EQ(map.mapSize(), eng::Size(want["width"].get<float>(), want["height"].get<float>()));
        EXPECT_EQ(map.tileSize(), eng::Size(want["tilewidth"].get<float>(), want["tileheight"].get<float>()));
        expectPair(map.origin(), want["origin"], "origin");
        expectProperties(map.properties(), want["properties"]);

        // The count must match first, as the loop uses the same index on both lists.
        ASSERT_EQ(map.tilesets().size(), want["tilesets"].size());
        for (std::size_t i = 0; i < map.tilesets().size(); ++i) {
            const eng::TMXTileset& ts = map.tilesets()[i];
            const json& w = want["tilesets"][i];
            SCOPED_TRACE("tileset " + w["name"].get<std::string>());
            EXPECT_EQ(ts.firstGid, w["firstgid"].get<std::uint32_t>());
            EXPECT_EQ(ts.name, w["name"].get<std::string>());
            EXPECT_EQ(ts.source, w["source"].get<std::string>());
            EXPECT_EQ(ts.tileSize, eng::Size(w["tilewidth"].get<float>(), w["tileheight"].get<float>()));
            EXPECT_EQ(ts.spacing, w["spacing"].get<int>());
            EXPECT_EQ(ts.margin, w["margin"].get<int>());
            EXPECT_EQ(ts.tileCount, w["tilecount"].get<int>());
            EXPECT_EQ(ts.columns, w["columns"].get<int>());
            EXPECT_EQ(ts.image, w["image"].get<std::string>());
        }

        ASSERT_EQ(map.layers().size(), want["layers"].size());
        for (std::size_t i = 0; i < map.layers().size(); ++i) {
            const eng::TMXLayerInfo& l = map.layers()[i];
            const json& w = want["layers"][i];
            SCOPED_TRACE("layer " + w["name"].get<std::string>());
            EXPECT_EQ(l.name, w["name"].get<std::string>());
            EXPECT_EQ(l.width, w["width"].get<int>());
            EXPECT_EQ(l.height, w["height"].get<int>());
            // The count is checked apart from the digest, which shows that some gid differs but
            // not which one or how many.
            EXPECT_EQ(l.gids.size(), w["count"].get<std::size_t>());
            EXPECT_EQ(digest(l.gids), w["digest"].get<std::uint32_t>());
            EXPECT_EQ(l.visible, w["visible"].get<bool>());
            EXPECT_FLOAT_EQ(l.opacity, w["opacity"].get<float>());
            expectPair(l.offset, w["offset"], "offset");
            expectPair(l.parallax, w["parallax"], "parallax");
            expectProperties(l.properties, w["properties"]);
        }

        ASSERT_EQ(map.objectGroups().size(), want["objectgroups"].size());
        for (std::size_t i = 0; i < map.objectGroups().size(); ++i) {
            const eng::TMXObjectGroup& g = map.objectGroups()[i];
            const json& w = want["objectgroups"][i];
            SCOPED_TRACE("object group " + w["name"].get<std::string>());
            EXPECT_EQ(g.name(), w["name"].get<std::string>());
            EXPECT_EQ(g.visible(), w["visible"].get<bool>());
            EXPECT_FLOAT_EQ(g.opacity(), w["opacity"].get<float>());
            expectPair(g.offset(), w["offset"], "offset");
            expectPair(g.parallax(), w["parallax"], "parallax");
            expectProperties(g.properties(), w["properties"]);
            ASSERT_EQ(g.objects().size(), w["objects"].size());
            // Objects are held as generic Values, hence the unwrapping to a map for each.
            for (std::size_t k = 0; k < g.objects().size(); ++k) expectObject(g.objects()[k].asValueMap(), w["objects"][k]);
        }

        ASSERT_EQ(map.imageLayers().size(), want["imagelayers"].size());
        for (std::size_t i = 0; i < map.imageLayers().size(); ++i) {
            const eng::TMXImageLayer& il = map.imageLayers()[i];
            const json& w = want["imagelayers"][i];
            EXPECT_EQ(il.name, w["name"].get<std::string>());
            EXPECT_EQ(il.image, w["image"].get<std::string>());
            EXPECT_EQ(il.visible, w["visible"].get<bool>());
            EXPECT_FLOAT_EQ(il.opacity, w["opacity"].get<float>());
            expectPair(il.offset, w["offset"], "offset");
            expectPair(il.parallax, w["parallax"], "parallax");
            expectProperties(il.properties, w["properties"]);
        }
    }
}

// Tiled's isometric, staggered and hexagonal examples: refused, the message naming the file, the
// orientation and how to make the map one the game can place.
TEST_F(FormatsTest, TiledsOwnNonOrthogonalExamplesAreRefusedSayingWhatToDo) {
    const json reference = expected();
    ASSERT_TRUE(reference.is_object());
    // An exact count, one for each refused orientation, so dropping a fixture fails here.
    ASSERT_EQ(reference["refused"].size(), 3u);
    for (const json& want : reference["refused"]) {
        const std::string file = want["file"].get<std::string>();
        const std::string orientation = want["orientation"].get<std::string>();
        TMXMapInfo map;
        std::string error;
        // Not fatal, so the checks on the message still run and print what it held.
        EXPECT_FALSE(map.loadFile(file, &error)) << file;
        EXPECT_NE(error.find(file), std::string::npos) << error;
        // For a hexagonal map the message must contain "hexagonal maps are not supported".
        EXPECT_NE(error.find(orientation + " maps are not supported"), std::string::npos) << error;
        EXPECT_NE(error.find("Orientation to Orthogonal"), std::string::npos) << error;
        // A refused map must not leave layers behind for a caller to use.
        EXPECT_TRUE(map.layers().empty());
    }
}
