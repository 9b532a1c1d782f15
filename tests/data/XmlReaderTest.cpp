/*
 * Checks how record XML becomes a dictionary of records by key, each a dictionary of field texts,
 * and how such files are looked up. The first tests hand strings straight to SXmlTools::parse. The
 * later ones write files into a temporary content folder and read them through getXml_float,
 * getXml_char and SXmlTools::create, with XmlCache in between. That cache is reached through one
 * shared instance, so the test that counts parses clears it and resets its counter first.
 */
#include "game/data/SXmlTools.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/XmlCache.h"
#include "game/data/XmlLookup.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using game::SXmlTools;
using game::XmlDict;

// For documents that ought to parse. It uses EXPECT because the ASSERT macros cannot be used in a
// function that returns a value; after a failure the parser's error is reported and the caller
// gets the dictionary as it stands.
XmlDict parsed(const std::string& text) {
    XmlDict dict;
    std::string error;
    EXPECT_TRUE(SXmlTools::parse(text, dict, error)) << error;
    return dict;
}

// One document and the single field looked up in it. The pointers refer to string literals, so a
// case can be copied freely and owns nothing.
struct FieldCase {
    const char* what;
    const char* document;
    const char* key;
    const char* field;
    const char* expected;  // null: the field must be absent
};

// gtest finds this by argument-dependent lookup and shows the description when it prints a case,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.what; }

class RecordXmlFields : public ::testing::TestWithParam<FieldCase> {};

// Entities, CDATA sections and line breaks can make a parser deliver one text in several pieces,
// and these have to be joined for keys as well as fields. The key "1&#48;" is such a case:
// character 48 is the digit 0, so the record is found under "10".
TEST_P(RecordXmlFields, ReadsTheWholeTextOfAField) {
    const FieldCase& c = GetParam();
    XmlDict dict = parsed(c.document);
    auto record = dict.find(c.key);
    // Fatal, because the next lines dereference the iterator.
    ASSERT_NE(record, dict.end()) << c.what << ": no record " << c.key;
    auto field = record->second.find(c.field);
    // Leaves before the comparison below, which would dereference the end iterator for a field
    // that is rightly absent.
    if (!c.expected) {
        EXPECT_EQ(field, record->second.end()) << c.what;
        return;
    }
    ASSERT_NE(field, record->second.end()) << c.what;
    EXPECT_EQ(field->second, c.expected) << c.what;
}

// The cases are named by index because gtest allows no spaces in test names, which rules out the
// descriptions in what.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordXmlFields,
    ::testing::Values(
        FieldCase{"a field split by an entity", "<RECORDS><RECORD><id>1</id><name>Tom &amp; Jerry</name></RECORD></RECORDS>",
                  "1", "name", "Tom & Jerry"},
        FieldCase{"a key split by a character reference", "<RECORDS><RECORD><id>1&#48;</id><v>x</v></RECORD></RECORDS>", "10",
                  "v", "x"},
        FieldCase{"a field split by a line break", "<RECORDS><RECORD><id>2</id><mustr>小心\n尸潮</mustr></RECORD></RECORDS>", "2",
                  "mustr", "小心\n尸潮"},
        FieldCase{"a field in a CDATA section and plain text", "<RECORDS><RECORD><id>3</id><t>a<![CDATA[<b>]]>c</t></RECORD></RECORDS>",
                  "3", "t", "a<b>c"},
        FieldCase{"an empty field is absent", "<RECORDS><RECORD><id>4</id><name></name><clip>9</clip></RECORD></RECORDS>", "4",
                  "name", nullptr},
        FieldCase{"the field after an empty one is kept", "<RECORDS><RECORD><id>4</id><name/><clip>9</clip></RECORD></RECORDS>", "4",
                  "clip", "9"},
        FieldCase{"attribute form", "<RECORDS><item id=\"5\" name=\"drum\" hp=\"30\"/></RECORDS>", "5", "hp", "30"},
        FieldCase{"the key is a field too", "<RECORDS><RECORD><id>6</id></RECORD></RECORDS>", "6", "id", "6"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Compares the whole dictionaries, so a stray field made from indentation would show. The spaced
// form mixes line feeds, carriage returns and tabs, while the blank inside "x y" belongs to the
// value and must survive.
TEST(RecordXml, LayoutWhitespaceChangesNothing) {
    const char* compact = "<RECORDS><RECORD><id>0</id><a>1</a><b>x y</b></RECORD><RECORD><id>1</id><a>2</a></RECORD></RECORDS>";
    const char* spaced = "<?xml version=\"1.0\"?>\n<RECORDS>\n  <RECORD>\n    <id>0</id>\n    <a>1</a>\n    <b>x y</b>\n  </RECORD>\n"
                         "  <RECORD>\r\n\t<id>1</id>\r\n\t<a>2</a>\r\n  </RECORD>\n</RECORDS>\n";
    EXPECT_EQ(parsed(compact), parsed(spaced));
}

TEST(RecordXml, KeysAreText) {
    XmlDict dict = parsed("<RECORDS><RECORD><id>07</id><v>a</v></RECORD></RECORDS>");
    EXPECT_EQ(dict.count("07"), 1u);
    EXPECT_EQ(dict.count("7"), 0u);
}

// The later record replaces the earlier one whole and is not merged into it: field b, which only
// the first record has, must be gone.
TEST(RecordXml, ALaterRecordWithTheSameKeyReplacesTheEarlier) {
    XmlDict dict = parsed("<RECORDS><RECORD><id>1</id><a>old</a><b>gone</b></RECORD><RECORD><id>1</id><a>new</a></RECORD></RECORDS>");
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict["1"]["a"], "new");
    EXPECT_EQ(dict["1"].count("b"), 0u);
}

// The second record has an empty id. Its "stray" must not overwrite "one", as it would if the
// reader still held on to the key of the record before.
TEST(RecordXml, FieldsOfARecordWithoutKeyDoNotLandInThePreviousRecord) {
    XmlDict dict = parsed("<RECORDS><RECORD><id>1</id><a>one</a></RECORD><RECORD><id></id><a>stray</a></RECORD></RECORDS>");
    EXPECT_EQ(dict["1"]["a"], "one");
}

TEST(RecordXml, BrokenDocumentIsRefusedWithItsLine) {
    XmlDict dict;
    std::string error;
    EXPECT_FALSE(SXmlTools::parse("<RECORDS>\n<RECORD><id>1</id>\n<a>1</b>\n</RECORDS>", dict, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// Gives each test its own content folder and a harness reading from it. dir must stay declared
// before game: members are initialised in declaration order, and the constructor passes dir to the
// harness.
class DataFileTest : public ::testing::Test {
protected:
    DataFileTest() : game(dir.string()) {
        std::filesystem::create_directories(dir / "xml");
    }
    ~DataFileTest() override { std::filesystem::remove_all(dir); }

    // Replaces the file whole. The temporary stream is closed when the statement ends, so a read
    // straight afterwards sees the full text, and binary mode keeps line breaks as given.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "xml" / name, std::ios::binary | std::ios::trunc) << text;
    }

    // The test's name keeps the folders of this fixture's tests apart; gtest has already set the
    // current test when it constructs the fixture.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zombie-xml-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    harness::GameHarness game;
};

// Three lookups over two records, as number and as text, must cost one parse, so the parsed file
// is kept and not the single record or field.
TEST_F(DataFileTest, EachFileIsParsedOncePerStart) {
    write("t.xml", "<RECORDS><RECORD><id>0</id><a>1.5</a><b>x</b></RECORD><RECORD><id>1</id><a>2</a></RECORD></RECORDS>");
    game::XmlCache::get().clear();
    game::XmlCache::get().resetParseCount();
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 1.5f);
    EXPECT_EQ(game::getXml_char("t.xml", 0, "b"), "x");
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 1, "a"), 2.0f);
    EXPECT_EQ(game::XmlCache::get().parses(), 1);
}

// The file goes through four states: 1, 250, gone, and 7. The change to 250 and the removal show
// only after a scene change; the 7 shows at once, because the file's absence is not remembered.
TEST_F(DataFileTest, AFileChangedOnDiskIsReadAgainFromTheNextSceneOn) {
    // Hits do not look at the disk; the first read in each scene does.
    auto nextScene = [] { eng::Director::get().replaceScene(eng::Scene::create()); };
    write("t.xml", "<RECORDS><RECORD><id>0</id><a>1</a></RECORD></RECORDS>");
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 1.0f);
    write("t.xml", "<RECORDS><RECORD><id>0</id><a>250</a></RECORD></RECORDS>");
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 1.0f) << "one version of a table within a scene";
    nextScene();
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 250.0f);
    std::filesystem::remove(dir / "xml" / "t.xml");
    nextScene();
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 0.0f) << "a file gone is gone";
    write("t.xml", "<RECORDS><RECORD><id>0</id><a>7</a></RECORD></RECORDS>");
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 0, "a"), 7.0f) << "a file not cached is read at once";
}

// The lookup functions give 0 or an empty text for a missing file, record or field, so a caller
// cannot tell a missing number from a stored 0. SXmlTools::create returns null for a missing or
// broken file, which does tell them apart.
TEST_F(DataFileTest, AbsentFilesRecordsAndFieldsReadAsNothing) {
    write("t.xml", "<RECORDS><RECORD><id>0</id><a>3</a></RECORD></RECORDS>");
    write("broken.xml", "<RECORDS><RECORD>");
    EXPECT_EQ(SXmlTools::create("missing.xml", "xml/"), nullptr);
    EXPECT_EQ(SXmlTools::create("broken.xml", "xml/"), nullptr);
    EXPECT_FLOAT_EQ(game::getXml_float("missing.xml", 0, "a"), 0.0f);
    EXPECT_FLOAT_EQ(game::getXml_float("t.xml", 9, "a"), 0.0f);
    EXPECT_EQ(game::getXml_char("t.xml", 0, "nope"), "");
    SXmlTools* xml = SXmlTools::create("t.xml", "xml/");
    ASSERT_NE(xml, nullptr);
    // DictFirstKey returns null for a record that is not there, so it is checked before its result
    // is dereferenced.
    ASSERT_NE(xml->DictFirstKey(0), nullptr);
    EXPECT_EQ(xml->DictFirstKey(0)->at("a"), "3");
    EXPECT_EQ(xml->DictFirstKey(1), nullptr);
}

} // namespace
