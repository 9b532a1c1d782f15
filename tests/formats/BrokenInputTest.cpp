// Small broken content files, each of which once crashed a reader: every one is refused with its
// file and its cause, and nothing is left half-read.
#include "FormatsFixture.h"

#include "engine/formats/PlistReader.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/tmx/TMXMapInfo.h"
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Picks the branch of readError; a new reader needs a value here and a case there.
enum class Reader { Plist, Sheet, Particles, Map, Skeleton, Layout };

struct Broken {
    Reader reader;
    const char* file;   // under data/broken
    const char* cause;  // part of the message
};

// The error the reader gives, or "" when it took the file.
std::string readError(const Broken& c) {
    // Relative to the content root, which the fixture points at the test data before each test.
    const std::string file = std::string("broken/") + c.file;
    std::string error;
    switch (c.reader) {
        case Reader::Plist: {
            eng::Value doc;
            // An accepted file gives an empty error, in which no cause from the table can be
            // found, so wrongly taking a broken file fails the test just as a wrong message does.
            if (eng::readPlistFile(file, doc, &error)) return "";
            return error;
        }
        case Reader::Sheet: {
            eng::SpriteSheetInfo sheet;
            if (eng::readSpriteSheet(file, sheet, &error)) return "";
            return error;
        }
        case Reader::Particles: {
            eng::ParticleConfig config;
            if (eng::readParticleConfig(file, config, &error)) return "";
            return error;
        }
        case Reader::Map: {
            eng::TMXMapInfo map;
            if (map.loadFile(file, &error)) return "";
            EXPECT_TRUE(map.objectGroups().empty() && map.layers().empty() && map.tilesets().empty()) << c.file;
            return error;
        }
        case Reader::Skeleton: {
            eng::SkeletonJson json(nullptr);
            if (json.readSkeletonDataFile(file)) return "";
            // This reader keeps its message in itself rather than filling an out parameter;
            // returning by value copies it before json is destroyed.
            return json.error();
        }
        case Reader::Layout: {
            if (eng::LayoutReader::get().load(file)) return "";
            // The layout reader is shared by all cases, so its last error is taken straight after
            // the load it belongs to.
            return eng::LayoutReader::get().lastError();
        }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return "";
}

TEST_F(FormatsTest, BrokenFilesAreRefusedNamingFileAndCause) {
    // Causes are matched as substrings, so the folder in front of a file name may vary, while a
    // cause such as "nested_group.tmx:2:" also pins the line reported. Numbers in a cause pin the
    // limit: 4096 x 4096 is exactly 16777216 tiles, so layer "b" alone would just fit, and its
    // refusal shows that the limit counts the tiles of the whole map.
    const Broken cases[] = {
        {Reader::Plist, "refused_start.plist", "refused_start.plist:1: <dict> inside a text element"},
        {Reader::Plist, "crossed_ends.plist", "crossed_ends.plist:1: broken XML"},
        // Names written in content that reach outside the content folder.
        {Reader::Map, "outside_tileset.tmx", "outside_tileset.tmx:2: tileset \"../../../../../../../../etc/hostname\" is outside the content folder"},
        {Reader::Map, "absolute_image.tmx", "absolute_image.tmx:2: image layer picture \"/etc/hostname\" is outside the content folder"},
        {Reader::Sheet, "outside_texture.plist", "outside_texture.plist: texture \"../../sheet.png\" is outside the content folder"},
        {Reader::Particles, "absolute_texture.plist", "absolute_texture.plist: \"textureFileName\" \"/etc/hostname\" is outside the content folder"},
        {Reader::Layout, "absolute_picture.csb", "has \"image\" \"/etc/hostname\" is outside the content folder"},
        {Reader::Sheet, "nan_frame.plist", "nan_frame.plist: frame \"nowhere.png\" holds a number that is not finite"},
        {Reader::Particles, "huge_particles.plist", "huge_particles.plist: \"maxParticles\" 2000000000 is more than the 100000"},
        // An 8 x 8 picture's header followed by megabytes of nothing; a header of 20000 x 20000.
        {Reader::Particles, "picture_bomb.plist", "picture_bomb.plist: \"textureImageData\" holds a 8 x 8 PNG picture, but compressed data comes out larger than the 1049161 bytes"},
        {Reader::Particles, "huge_picture.plist", "huge_picture.plist: \"textureImageData\" holds a picture larger than the 16384 pixels a side"},
        {Reader::Map, "nested_group.tmx", "nested_group.tmx:2: <objectgroup> inside <object>"},
        {Reader::Map, "tileset_in_properties.tmx", "tileset_in_properties.tmx:2: <tileset> inside <properties>"},
        {Reader::Map, "layer_in_properties.tmx", "layer_in_properties.tmx:2: <layer> inside <properties>"},
        {Reader::Map, "group_in_properties.tmx", "group_in_properties.tmx:2: <objectgroup> inside <properties>"},
        {Reader::Map, "huge_width.tmx", "huge_width.tmx:1: <map> width=\"1e30\" is not a whole number"},
        {Reader::Map, "absurd_object.tmx", "absurd_object.tmx:2: <object> x=\"nan\" is not a number"},
        {Reader::Map, "absurd_property.tmx", "property \"speed\" of type float holds \"1e999\""},
        {Reader::Map, "wide_gid.tmx", "layer \"g\": CSV gid \"99999999999\" is beyond 32 bits"},
        {Reader::Map, "tile_bomb.tmx", "tile_bomb.tmx:3: layer \"b\": 4096 x 4096 tiles bring the map past the 16777216 tiles"},
        {Reader::Map, "zlib_bomb.tmx", "layer \"g\": zlib tile data: compressed data comes out larger than the 4 bytes expected"},
        {Reader::Skeleton, "overflow.json", "overflow.json: not valid JSON (line 2, column"},
        {Reader::Skeleton, "huge_int.json", "event \"hit\": \"int\" must be a whole number"},
        {Reader::Layout, "overflow.csb", "overflow.csb\": is not valid JSON (line 2, column"},
        {Reader::Layout, "huge_size.csb", "has \"size\" that is not a pair of numbers"},
        {Reader::Layout, "wrapping_version.csb", "is written for a newer layout reader"},
    };
    for (const Broken& c : cases) {
        // Keeps what a reader prints out of the test log; the captured text is dropped, and only
        // the returned error is judged. GoogleTest allows one stderr capture at a time, so each
        // must be ended before the next begins.
        testing::internal::CaptureStderr();
        std::string error = readError(c);
        testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.file << " gave: \"" << error << "\"";
    }
    // The overflow is named as such, with the number that does not fit.
    testing::internal::CaptureStderr();
    // readError never looks at the cause, so it can be left empty here.
    std::string overflow = readError({Reader::Skeleton, "overflow.json", ""});
    testing::internal::GetCapturedStderr();
    EXPECT_NE(overflow.find("number overflow parsing '1e999'"), std::string::npos) << overflow;
}

// Content names stay under the content folder however they are spelled; a name that climbs out is
// refused by the reader of every file, saying which name.
TEST_F(FormatsTest, NamesThatClimbOutOfTheContentFolderReachNothing) {
    // What counts is whether the path ever rises above its start, not where it ends. "a/b/../../c"
    // goes down two, up two and down one, so it stays inside; "a/../../sheet.png" goes down one
    // and up two, so it is outside. "." and a doubled slash change no depth.
    const std::pair<const char*, bool> names[] = {
        {"tile/map1.tmx", true}, {"tile/../tile/map1.tmx", true}, {"./a//b", true}, {"a/b/../../c", true},
        {"../sheet.png", false}, {"a/../../sheet.png", false}, {"a/./../..", false}, {"", false},
    };
    for (const auto& [name, inside] : names) EXPECT_EQ(eng::Resources::staysInside(name), inside) << name;

    eng::Resources& resources = eng::Director::get().resources();
    std::string bytes, error;
    // Shows first that the file is there and readable, so the refusals below can only come from
    // how the name is spelled.
    ASSERT_TRUE(resources.readFile("sheet.png", bytes, &error)) << error;
    // The same file from a folder below, climbing out and back in: out is out.
    const std::string climbing = "fx/../../data/sheet.png";
    // Asking, reading and resolving must agree: if one of them let the name through, a caller
    // could reach the file by that way. Only readFile gives a reason; fullPath answers with an
    // empty path.
    EXPECT_FALSE(resources.exists(climbing));
    EXPECT_FALSE(resources.readFile(climbing, bytes, &error));
    EXPECT_NE(error.find("\"" + climbing + "\" names a file outside the content folder"), std::string::npos) << error;
    EXPECT_EQ(resources.fullPath(climbing), "");
}

} // namespace
