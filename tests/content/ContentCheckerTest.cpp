// The content checker run as the content engineers run it: `zombie-content check DIR` on a copy
// of the shipped content with something taken out. What the copy lacks must be said, naming the
// file it belongs in and the name, and the check must fail; nothing else may be said besides
// what the untouched copy already says.
#include "game/content/ContentNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the tool could not be started or did not exit by itself, for instance
// when a signal ended it, so 0 means a real clean exit.
struct CheckRun {
    int status = -1;
    std::vector<std::string> lines;  // what was said, without the summary line
};

// Runs the tool through the shell and keeps only its standard output; error output is thrown away.
// The directory goes into the command between single quotes, so its path must not hold a single
// quote itself.
CheckRun runChecker(const fs::path& dir) {
    std::string command = std::string(ZOMBIE_CONTENT_TOOL) + " check '" + dir.string() + "' 2>/dev/null";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // Closing the pipe waits for the tool and returns a wait status, not the plain exit code, so
    // the code has to be unpacked from it. The output is read to its end first, so the tool is not
    // cut off while still writing.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    // A line starting with "content " is taken for the summary and dropped. Findings start with
    // the name of their file and a colon, so they pass.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("content ", 0) != 0) run.lines.push_back(line);
    return run;
}

// Read as binary so the bytes written back differ only where a test changed them. A file that
// cannot be opened gives an empty text, which then fails the search in replaceOnce.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary: it closes at the end of the statement, so the whole text is on disk
// before the checker is started.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first `from` in the file; the test is wrong if the file does not hold it.
void replaceOnce(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readText(path);
    std::size_t at = text.find(from);
    // A failed ASSERT leaves only this helper, with the file untouched; the calling test carries
    // on and reports its own failures as well.
    ASSERT_NE(at, std::string::npos) << path << " no longer holds " << from;
    text.replace(at, from.size(), to);
    writeText(path, text);
}

// Erasing by key returns how many entries went, 1 or 0, so a name that is no longer in the
// skeleton fails here instead of leaving the copy unbroken. The document is written back without
// its old spacing.
void removeAnimation(const fs::path& skeleton, const std::string& name) {
    nlohmann::json doc = nlohmann::json::parse(readText(skeleton));
    ASSERT_EQ(doc["animations"].erase(name), 1u) << skeleton << " has no animation " << name;
    writeText(skeleton, doc.dump());
}

// Takes every key of the event out of one animation and leaves the animation itself and its other
// events in place, so the checker meets a missing event and not a missing animation.
void unkeyEvent(const fs::path& skeleton, const std::string& animation, const std::string& event) {
    nlohmann::json doc = nlohmann::json::parse(readText(skeleton));
    // A reference into the document: assigning the kept keys to it below is what changes the text
    // that gets written.
    nlohmann::json& keys = doc["animations"][animation]["events"];
    std::size_t before = keys.size();
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& key : keys)
        if (key.value("name", "") != event) kept.push_back(key);
    ASSERT_LT(kept.size(), before) << skeleton << " keys no " << event << " in " << animation;
    keys = kept;
    writeText(skeleton, doc.dump());
}

// Gives each test its own copy of the content to spoil, so the shipped folder is never written to,
// and records what the checker says of that copy while it is still whole.
class ContentCopy : public ::testing::Test {
protected:
    static fs::path shipped() { return fs::path(ZOMBIE_SOURCE_DIR) / "content"; }

    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '_';  // parameterised tests are named "Test/case0"
        // Process id and test name together keep tests run at the same time in separate processes
        // out of each other's folders. The slash is replaced above because it would make the name
        // a nested path.
        dir_ = fs::temp_directory_path() / ("content-check-" + std::to_string(getpid()) + "-" + test);
        // A folder left by a run that never reached TearDown would make the copy fail on files
        // that already exist.
        fs::remove_all(dir_);
        fs::copy(shipped(), dir_, fs::copy_options::recursive);
        // Must run before the test body breaks anything, since newLines subtracts these lines from
        // the later ones.
        baseline_ = runChecker(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What the broken copy says that the untouched copy did not.
    std::vector<std::string> newLines(const CheckRun& run) const {
        // Whole lines are compared, so a known line whose wording changes counts as new. A new
        // line said twice is returned twice, which fails the tests that count the lines.
        std::set<std::string> before(baseline_.lines.begin(), baseline_.lines.end());
        std::vector<std::string> added;
        for (const std::string& line : run.lines)
            if (!before.count(line)) added.push_back(line);
        return added;
    }

    fs::path dir_;
    CheckRun baseline_;
};

// File and name must be found in the same line, the file at its very start. The colon keeps a file
// from matching another whose name merely begins the same way.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& file, const std::string& name) {
    for (const std::string& line : lines)
        if (line.rfind(file + ":", 0) == 0 && line.find(name) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
}

// Two breaks in different files show that the checker goes on after its first finding and reports
// both in one run.
TEST_F(ContentCopy, AFrameAndAnAnimationTakenOutAreBothSaid) {
    replaceOnce(dir_ / "inFram.plist", "<key>kong.png</key>", "<key>kong_unused.png</key>");
    removeAnimation(dir_ / "enemy/kunv.json", "tifei");

    CheckRun run = runChecker(dir_);
    std::vector<std::string> added = newLines(run);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(added.size(), 2u) << joined(added);
    EXPECT_TRUE(anyLineHas(added, "inFram.plist", "sheet frame \"kong.png\" is missing")) << joined(added);
    EXPECT_TRUE(anyLineHas(added, "enemy/kunv.json", "animation \"tifei\" is missing")) << joined(added);
}

// One way to spoil the copy and the single finding it must cause. The tag becomes part of a test
// name, so it must be unique and made of letters, digits or underscores.
struct Break {
    const char* tag;   // the case's name in the test list
    const char* what;
    std::function<void(const fs::path&)> apply;
    // Not always the file that was edited: SkinNamedByData changes xml/gunData.xml, but the skin
    // is missing from role/zhujiao1.json.
    const char* file;  // the file the missing name belongs in
    const char* said;  // what the checker's line must say of it
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Break; without it a
// failing case would be printed as raw bytes.
void PrintTo(const Break& b, std::ostream* os) { *os << b.what; }

// ContentCopy already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenContent : public ContentCopy, public ::testing::WithParamInterface<Break> {};

TEST_P(BrokenContent, IsRefusedNamingTheFileAndTheName) {
    const Break& b = GetParam();
    b.apply(dir_);
    CheckRun run = runChecker(dir_);
    std::vector<std::string> added = newLines(run);
    EXPECT_NE(run.status, 0) << b.what;
    // Exactly one new line: a break that sets off follow-up findings fails as surely as one that
    // goes unnoticed.
    EXPECT_EQ(added.size(), 1u) << b.what << "\n" << joined(added);
    EXPECT_TRUE(anyLineHas(added, b.file, b.said)) << b.what << "\n" << joined(added);
}

// The replacements hit the first match in the file, so the record numbers expected here depend on
// the order of the shipped records. Quotes and tags are part of the searched text to keep longer
// names from matching.
const Break kBreaks[] = {
    {"Widget", "a HUD button renamed in its layout",
     [](const fs::path& d) { replaceOnce(d / "Zom/gameui.csb", "\"But_Lei\"", "\"But_Lei_old\""); },
     "Zom/gameui.csb", "widget \"But_Lei\" is missing"},
    {"WidgetType", "a HUD read-out that is a picture instead of a text",
     [](const fs::path& d) {
         nlohmann::json doc = nlohmann::json::parse(readText(d / "Zom/gameui.csb"));
         // Searches the widget tree depth first and stops at the first match; true travels back up
         // through the callers, so only one widget is changed. It is a std::function because it
         // calls itself.
         std::function<bool(nlohmann::json&)> retype = [&](nlohmann::json& w) {
             if (w.value("name", "") == "Label_hp") {
                 w["type"] = "ImageView";
                 return true;
             }
             if (w.contains("children"))
                 for (auto& child : w["children"])
                     if (retype(child)) return true;
             return false;
         };
         ASSERT_TRUE(retype(doc["root"]));
         writeText(d / "Zom/gameui.csb", doc.dump());
     },
     "Zom/gameui.csb", "widget \"Label_hp\" is of type ImageView, not Text"},
    {"LayoutAnimation", "the gun pack's closing animation renamed",
     [](const fs::path& d) { replaceOnce(d / "Zom/eq_gun.json", "\"Animation1\"", "\"Animation9\""); },
     "Zom/eq_gun.json", "layout animation \"Animation1\" is missing"},
    {"NotAnMp3", "a sound that is not an MP3",
     [](const fs::path& d) { writeText(d / "sod/npc1_zadi.mp3", "RIFF\x10\0\0\0WAVEfmt "); },
     "sod/npc1_zadi.mp3", "sound \"npc1_zadi\" is not an MP3 file"},
    {"XmlField", "a gun record without its vertical reach",
     [](const fs::path& d) { replaceOnce(d / "xml/gunData.xml", "<wid>40</wid>", ""); },
     "xml/gunData.xml", "field \"wid\" is missing from record 0"},
    {"MapProperty", "a level map without its scenery",
     [](const fs::path& d) { replaceOnce(d / "tile/map3.tmx", "<property name=\"bg\" type=\"int\" value=\"2\"/>", ""); },
     "tile/map3.tmx", "map property \"bg\" is missing"},
    {"SkinNamedByData", "a gun naming a skin the soldier lacks",
     [](const fs::path& d) { replaceOnce(d / "xml/gunData.xml", "<skin>gun_4</skin>", "<skin>gun_44</skin>"); },
     "role/zhujiao1.json", "skin \"gun_44\" is missing"},
    {"SpawnGroup", "a wave screen without its spawn points",
     [](const fs::path& d) { replaceOnce(d / "tile/map1.tmx", "name=\"mash1\"", "name=\"spare1\""); },
     "tile/map1.tmx", "needs object group \"mash1\""},
    {"EventNotKeyed", "the sidearm's shot animation that no longer fires its shot",
     [](const fs::path& d) { unkeyEvent(d / "role/zhujiao1.json", "shoot_0", "shoot"); },
     "role/zhujiao1.json", "event \"shoot\" is not keyed in animation \"shoot_0\""},
    {"DropWithoutPicture", "a drop row of item type 5, which has no picture",
     [](const fs::path& d) { replaceOnce(d / "xml/dj_1.xml", "<atype>1</atype>", "<atype>5</atype>"); },
     "xml/dj_1.xml", "field \"atype\" of record 0 is 5, not one of 1,2,3,4,6"},
    {"ConversationEnd", "a conversation whose end line was made an ordinary line",
     [](const fs::path& d) {
         // A negative iconId marks the end of a conversation, so turning -1 into 1 leaves the line
         // in place but the conversation without an end.
         replaceOnce(d / "tile/talk.tmx", "name=\"iconId\" type=\"int\" value=\"-1\"", "name=\"iconId\" type=\"int\" value=\"1\"");
     },
     "tile/talk.tmx", "has no line with a negative \"iconId\""},
    {"DropGroupEnd", "a drop group without its closing row",
     [](const fs::path& d) { replaceOnce(d / "xml/dj_1.xml", "<id>3</id>", "<id>30</id>"); },
     "xml/dj_1.xml", "record 3 is missing before any row with a negative \"icon\""},
    {"LayoutPicture", "a layout showing a picture nobody made",
     [](const fs::path& d) { replaceOnce(d / "Zom/pause.csb", "\"ui/icon_gear.png\"", "\"ui/icon_gone.png\""); },
     "Zom/pause.csb", "picture \"ui/icon_gone.png\" is not under the content folder"},
    {"ParticlePicture", "a particle file whose picture is gone",
     [](const fs::path& d) { fs::remove(d / "heiyan.png"); },
     "heiyan.plist", "particle picture \"heiyan.png\" is missing"},
    {"GunClipText", "a gun whose magazine is a word, not a number",
     [](const fs::path& d) { replaceOnce(d / "xml/gunData.xml", "<clip>12</clip>", "<clip>abc</clip>"); },
     "xml/gunData.xml", "field \"clip\" of record 0 is abc, not one of 1 to 1000000000"},
    {"GunClipNegative", "a gun with a negative magazine",
     [](const fs::path& d) { replaceOnce(d / "xml/gunData.xml", "<clip>12</clip>", "<clip>-5</clip>"); },
     "xml/gunData.xml", "field \"clip\" of record 0 is -5, not one of 1 to 1000000000"},
    {"PriceTooLarge", "a gun price far beyond any whole number the game keeps",
     [](const fs::path& d) { replaceOnce(d / "xml/gunData.xml", "<money>800</money>", "<money>99999999999999999999</money>"); },
     "xml/gunData.xml", "field \"money\" of record 1 is 99999999999999999999, not one of 0 to 1000000000"},
    {"BlowOutOfReach", "the boss's close blow coming down far beyond where its reach stops it",
     [](const fs::path& d) {
         nlohmann::json doc = nlohmann::json::parse(readText(d / "enemy/boss01.json"));
         // Replaces the bone's whole movement in this animation with a single key at x 600, y 0.
         // The expected text stops before the coordinates, so it does not depend on how they are
         // computed or printed.
         doc["animations"]["shoot"]["bones"]["buf_00"]["translate"] = nlohmann::json::array({{{"x", 600}, {"y", 0}}});
         writeText(d / "enemy/boss01.json", doc.dump());
     },
     "enemy/boss01.json", "at \"shoot:attack\" bone \"buf_00\" lies at"},
    {"Particle", "a particle file that does not parse",
     [](const fs::path& d) { writeText(d / "heiyan.plist", "<plist><dict><key>maxParticles"); },
     "heiyan.plist", "particle file does not read"},
};

INSTANTIATE_TEST_SUITE_P(Breaks, BrokenContent, ::testing::ValuesIn(kBreaks),
                         [](const ::testing::TestParamInfo<Break>& info) { return std::string(info.param.tag); });

// A row whose file or name holds a number to fill must say which numbers: without a range the
// checker would look for the pattern itself and the game for names nobody made.
TEST(ContentNames, EveryNumberedNameHasItsRange) {
    for (const game::content::Required& r : game::content::requiredNames()) {
        std::string file = r.file, name = r.name, record = r.record ? r.record : "";
        bool numbered = (file + name + record).find("%d") != std::string::npos;
        // A range counts when last is not below first, so 0 to 0 is a range of one number; a
        // countField stands in for fixed limits.
        bool ranged = r.last >= r.first || r.countField;
        // Equality checks both directions: a range on a name without a number to fill fails too.
        EXPECT_EQ(numbered, ranged) << game::content::kindName(r.kind) << " " << name << " in " << file;
        EXPECT_FALSE(std::string(r.askedBy).empty()) << name << " in " << file;
    }
}

// Layout paths ("Zom/" + name) and sound paths ("sod/" + name + ".mp3") are formatted into the
// game's 32-byte short-text buffers; a longer one would be cut and never load.
TEST(ContentNames, LayoutAndSoundPathsFitTheShortTextBuffer) {
    for (const game::content::Required& r : game::content::requiredNames()) {
        using game::content::Kind;
        if (r.kind != Kind::Widget && r.kind != Kind::LayoutAnimation && r.kind != Kind::Sound) continue;
        std::string path = r.kind == Kind::Sound ? std::string("sod/") + r.name + ".mp3" : r.file;
        // The last number of the range is filled in because it has the most digits and so gives
        // the longest path.
        if (path.find("%d") != std::string::npos) path.replace(path.find("%d"), 2, std::to_string(r.last));
        // 31 characters and the closing zero fill the 32 bytes; "sod/npc1_zadi.mp3", for example,
        // takes 17.
        EXPECT_LE(path.size(), 31u) << path;
    }
}

} // namespace
