// Every key of every map, sprite sheet and particle file we hold (each test area's data and the
// game's content) is read by its reader, passed over knowingly as the editor's bookkeeping, or
// named in the one warning of its load: no file loses a part without a word. The files are walked
// here on their own (maps with expat, plists as trees), not through the readers' eyes.
#include "FormatsFixture.h"

#include "engine/formats/PlistReader.h"
#include "engine/formats/ReadNotes.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/tmx/TMXMapInfo.h"

#include <expat.h>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>

using namespace eng;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Every test area's data folder and the game's content: the roots files are read from.
std::vector<std::string> contentRoots() {
    std::vector<std::string> roots;
    const std::string tests = std::string(ZOMBIE_SOURCE_DIR) + "/tests";
    if (DIR* dir = opendir(tests.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string data = tests + "/" + e->d_name + "/data";
            struct stat st {};
            if (e->d_name[0] != '.' && stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) roots.push_back(data);
        }
        closedir(dir);
    }
    std::sort(roots.begin(), roots.end());
    roots.push_back(std::string(ZOMBIE_SOURCE_DIR) + "/content");
    return roots;
}

// Files ending in `ext` under `root`, relative to it.
void filesUnder(const std::string& root, const std::string& folder, const std::string& ext, std::vector<std::string>& out) {
    DIR* dir = opendir((root + "/" + folder).c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = folder.empty() ? name : folder + "/" + name;
        if (e->d_type == DT_DIR) filesUnder(root, rel, ext, out);
        else if (endsWith(name, ext)) out.push_back(rel);
    }
    closedir(dir);
    std::sort(out.begin(), out.end());
}

bool readOrSaid(const ReadNotes& notes, const std::string& key) {
    return notes.read.count(key) || notes.passedOver.count(key) || notes.leftOut.count(key);
}

// Gone whole, with what lies inside: passed over knowingly or left out with a word.
bool goneWhole(const ReadNotes& notes, const std::string& key) {
    return notes.passedOver.count(key) || notes.leftOut.count(key);
}

// A map, tileset or template file's elements ("parent>element") and attributes ("element@name")
// that are neither read nor said.
struct XmlWalk {
    const ReadNotes& notes;
    std::vector<std::string> open;
    int goneDepth = 0;
    std::vector<std::string> dropped;

    void add(const std::string& key) {
        if (std::find(dropped.begin(), dropped.end(), key) == dropped.end()) dropped.push_back(key);
    }
    void start(const std::string& element, const XML_Char** attrs) {
        const std::string key = open.empty() ? element : open.back() + ">" + element;
        open.push_back(element);
        if (goneDepth > 0 || goneWhole(notes, key)) {
            ++goneDepth;
            return;
        }
        if (!readOrSaid(notes, key)) add(key);
        for (int i = 0; attrs[i]; i += 2)
            if (!readOrSaid(notes, element + "@" + attrs[i])) add(element + "@" + attrs[i]);
    }
    void end() {
        open.pop_back();
        if (goneDepth > 0) --goneDepth;
    }
};

std::vector<std::string> droppedFromXml(const std::string& text, const ReadNotes& notes) {
    XmlWalk walk{notes, {}, 0, {}};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &walk);
    XML_SetElementHandler(
        parser, [](void* w, const XML_Char* n, const XML_Char** a) { static_cast<XmlWalk*>(w)->start(n, a); },
        [](void* w, const XML_Char*) { static_cast<XmlWalk*>(w)->end(); });
    const bool parsed = XML_Parse(parser, text.data(), int(text.size()), XML_TRUE) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed) << "a file the reader took is not XML";
    return walk.dropped;
}

// A plist's keys, by their path ("frames.<name>.anchor"), that are neither read nor said. The keys
// of the dict at path `named` (when given) are names the author chose (a sheet's frames), not fields.
void walkPlist(const Value& node, const ReadNotes& notes, const std::string& path, const std::string& named,
               std::vector<std::string>& dropped) {
    if (node.type() == Value::Type::Vector) {
        for (const Value& v : node.asValueVector()) walkPlist(v, notes, path + ".[]", named, dropped);
        return;
    }
    if (!node.isMap()) return;
    for (const auto& [key, value] : node.asValueMap()) {
        const std::string where = path.empty() ? key : path + "." + key;
        if (!named.empty() && path == named) {
            walkPlist(value, notes, where, named, dropped);
            continue;
        }
        if (goneWhole(notes, key)) continue;
        if (!notes.read.count(key)) dropped.push_back(where);
        walkPlist(value, notes, where, named, dropped);
    }
}

std::string listed(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& k : keys) list += "\n  " + k;
    return list;
}

// The plist files under every root whose top dict holds `marker`, with the root each lies under.
std::vector<std::pair<std::string, std::string>> plistsHolding(const std::string& marker) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& root : contentRoots()) {
        std::vector<std::string> files;
        filesUnder(root, "", ".plist", files);
        Director::get().resources().setRoot(root);
        for (const std::string& file : files) {
            Value doc;
            if (readPlistFile(file, doc) && doc.isMap() && doc.has(marker))
                found.emplace_back(root, file);
        }
    }
    return found;
}

const char* kSheetWithStrangers = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>man.png</key><dict>
   <key>textureRect</key><string>{{0,0},{4,4}}</string>
   <key>spriteSize</key><string>{4,4}</string>
   <key>textureRotated</key><false/>
   <key>anchor</key><string>{0.5,0}</string>
   <key>glow</key><real>2</real>
  </dict>
 </dict>
 <key>metadata</key><dict>
  <key>format</key><integer>3</integer>
  <key>smartupdate</key><string>$TexturePacker:SmartUpdate:1$</string>
  <key>scale</key><real>0.5</real>
 </dict>
</dict></plist>)";

const char* kEmitterWithStrangers = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>configName</key><string>sparks</string>
 <key>maxParticles</key><integer>10</integer>
 <key>particleLifespan</key><real>1</real>
 <key>blendFuncSource</key><integer>1</integer>
 <key>blendFuncDestination</key><integer>771</integer>
 <key>windx</key><real>4</real>
</dict></plist>)";

} // namespace

// The check itself, for each format: a key nobody reads is caught where it stands, while what the
// reader passes over knowingly and what its warning names are not (a tile's animation goes whole,
// with its frames), and the warning says what it left out.
TEST_F(FormatsTest, AKeyItsReaderNeverLooksAtIsCaughtInEachFormat) {
    {
        SCOPED_TRACE("map");
        const std::string map = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8" weather="rain">
 <tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="1" columns="1">
  <image source="t.png" width="8" height="8"/>
  <tile id="0"><animation><frame tileid="0" duration="100"/></animation></tile>
 </tileset>
 <layer id="1" name="ground" width="2" height="1" tintcolor="#ff0000"><data encoding="csv">1,1</data></layer>
 <objectgroup name="things"><object id="1" x="0" y="0" mood="calm"/></objectgroup>
 <lighting/>
</map>)";
        TMXMapInfo info;
        ReadNotes notes;
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(info.parse(map, "strangers.tmx", &error, &notes)) << error;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(droppedFromXml(map, notes), (std::vector<std::string>{"map@weather", "object@mood", "map>lighting"}));
        EXPECT_NE(notes.warning.find("tile animations (1: strangers.tmx:5)"), std::string::npos) << notes.warning;
        EXPECT_NE(notes.warning.find("layer tints"), std::string::npos) << notes.warning;
        EXPECT_NE(said.find(notes.warning), std::string::npos) << said;
    }
    {
        SCOPED_TRACE("sprite sheet");
        Director::get().resources().addMemoryFile("strangers-sheet.plist", kSheetWithStrangers);
        SpriteSheetInfo sheet;
        ReadNotes notes;
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(readSpriteSheet("strangers-sheet.plist", sheet, &error, &notes)) << error;
        const std::string said = testing::internal::GetCapturedStderr();
        Value doc;
        ASSERT_TRUE(parsePlist(kSheetWithStrangers, "strangers-sheet.plist", doc));
        std::vector<std::string> dropped;
        walkPlist(doc, notes, "", "frames", dropped);
        EXPECT_EQ(dropped, (std::vector<std::string>{"frames.man.png.glow", "metadata.scale"}));
        EXPECT_NE(notes.warning.find("frame pivots (1: frame \"man.png\")"), std::string::npos) << notes.warning;
        EXPECT_NE(said.find(notes.warning), std::string::npos) << said;
    }
    {
        SCOPED_TRACE("particles");
        Director::get().resources().addMemoryFile("strangers-fx.plist", kEmitterWithStrangers);
        ParticleConfig config;
        ReadNotes notes;
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(readParticleConfig("strangers-fx.plist", config, &error, &notes)) << error;
        const std::string said = testing::internal::GetCapturedStderr();
        Value doc;
        ASSERT_TRUE(parsePlist(kEmitterWithStrangers, "strangers-fx.plist", doc));
        std::vector<std::string> dropped;
        walkPlist(doc, notes, "", "", dropped);
        EXPECT_EQ(dropped, (std::vector<std::string>{"windx"}));
        EXPECT_NE(notes.warning.find("blend source factors other than 770"), std::string::npos) << notes.warning;
        EXPECT_EQ(notes.warning.find("destination"), std::string::npos) << "771 is drawn as written: " << notes.warning;
        EXPECT_NE(said.find(notes.warning), std::string::npos) << said;
    }
}

// Every map: the map file and every tileset and template it brings in. Maps the reader refuses
// (other orientations, the broken ones) say so in their error and are not counted.
TEST_F(FormatsTest, EveryKeyOfEveryMapWeHoldIsReadOrSaid) {
    int checked = 0;
    std::set<std::string> walked;
    for (const std::string& root : contentRoots()) {
        std::vector<std::string> maps;
        filesUnder(root, "", ".tmx", maps);
        Director::get().resources().setRoot(root);
        for (const std::string& map : maps) {
            TMXMapInfo info;
            ReadNotes notes;
            testing::internal::CaptureStderr();
            const bool read = info.loadFile(map, nullptr, &notes);
            testing::internal::GetCapturedStderr();
            if (!read) continue;
            for (const std::string& file : notes.files) {
                SCOPED_TRACE(root + "/" + file + " (read with " + map + ")");
                const std::vector<std::string> dropped = droppedFromXml(fileText(root + "/" + file), notes);
                EXPECT_TRUE(dropped.empty()) << "neither read nor named in the warning (\"" << notes.warning << "\"):" << listed(dropped);
                walked.insert(root + "/" + file);
            }
            ++checked;
        }
    }
    // The levels, the editor's own example maps and ours, external tilesets and templates among them.
    EXPECT_GE(checked, 25);
    EXPECT_GE(std::count_if(walked.begin(), walked.end(), [](const std::string& f) { return endsWith(f, ".tsx"); }), 3);
    EXPECT_GE(std::count_if(walked.begin(), walked.end(), [](const std::string& f) { return endsWith(f, ".tx"); }), 3);
}

TEST_F(FormatsTest, EveryKeyOfEverySpriteSheetWeHoldIsReadOrSaid) {
    int checked = 0;
    for (const auto& [root, file] : plistsHolding("frames")) {
        SCOPED_TRACE(root + "/" + file);
        Director::get().resources().setRoot(root);
        SpriteSheetInfo sheet;
        ReadNotes notes;
        testing::internal::CaptureStderr();
        const bool read = readSpriteSheet(file, sheet, nullptr, &notes);
        testing::internal::GetCapturedStderr();
        if (!read) continue;
        Value doc;
        ASSERT_TRUE(readPlistFile(file, doc));
        std::vector<std::string> dropped;
        walkPlist(doc, notes, "", "frames", dropped);
        EXPECT_TRUE(dropped.empty()) << "neither read nor named in the warning (\"" << notes.warning << "\"):" << listed(dropped);
        ++checked;
    }
    // Sheets of formats 2 and 3, binary and XML, the game's own among them.
    EXPECT_GE(checked, 6);
}

TEST_F(FormatsTest, EveryKeyOfEveryParticleFileWeHoldIsReadOrSaid) {
    int checked = 0;
    for (const auto& [root, file] : plistsHolding("maxParticles")) {
        SCOPED_TRACE(root + "/" + file);
        Director::get().resources().setRoot(root);
        ParticleConfig config;
        ReadNotes notes;
        testing::internal::CaptureStderr();
        const bool read = readParticleConfig(file, config, nullptr, &notes);
        testing::internal::GetCapturedStderr();
        if (!read) continue;
        Value doc;
        ASSERT_TRUE(readPlistFile(file, doc));
        std::vector<std::string> dropped;
        walkPlist(doc, notes, "", "", dropped);
        EXPECT_TRUE(dropped.empty()) << "neither read nor named in the warning (\"" << notes.warning << "\"):" << listed(dropped);
        ++checked;
    }
    EXPECT_GE(checked, 6);
}
