/*
 * Pins down how property list text becomes a tree of values, how those values convert between
 * types, and how Base64, zlib and gzip data are decoded. Small documents are parsed straight from
 * strings, while damaged and binary ones are read as files through the fixture's content root. A
 * failed read has to return false and explain itself, so the failing cases check the message as
 * well as the result.
 */
#include "FormatsFixture.h"

#include "engine/formats/Codec.h"
#include "engine/formats/PlistReader.h"

using eng::Value;

namespace {

bool parse(const std::string& body, Value& out, std::string* error = nullptr) {
    return eng::parsePlist("<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>", "test.plist", out, error);
}

} // namespace

TEST(PlistReader, ReadsEveryValueKindIntoTheTree) {
    Value doc;
    // Two details hide in this text: the entity in "name" must be unescaped, and the line break
    // inside the <data> element must be skipped by the Base64 decoder.
    ASSERT_TRUE(parse("<dict><key>name</key><string>a &amp; b</string>"
                      "<key>count</key><integer>-42</integer>"
                      "<key>scale</key><real>0.25</real>"
                      "<key>on</key><true/><key>off</key><false/>"
                      "<key>blob</key><data>aGVs\nbG8=</data>"
                      "<key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>"
                      "</dict>",
                      doc));
    EXPECT_EQ(doc["name"].asString(), "a & b");
    // The type is checked besides the number because values convert on reading: a string "-42"
    // would pass the asInt() check as well.
    EXPECT_EQ(doc["count"].type(), Value::Type::Integer);
    EXPECT_EQ(doc["count"].asInt(), -42);
    EXPECT_FLOAT_EQ(doc["scale"].asFloat(), 0.25f);
    EXPECT_TRUE(doc["on"].asBool());
    EXPECT_EQ(doc["off"].type(), Value::Type::Bool);
    EXPECT_FALSE(doc["off"].asBool());
    EXPECT_EQ(doc["blob"].type(), Value::Type::Data);
    EXPECT_EQ(doc["blob"].asString(), "hello");
    ASSERT_EQ(doc["list"].asValueVector().size(), 2u);
    EXPECT_EQ(doc["list"].asValueVector()[1]["k"].asString(), "v");
    // Looking up a missing key gives a null value and not an error.
    EXPECT_TRUE(doc["absent"].isNull());
}

TEST(PlistReader, RejectsMalformedDocumentsWithTheLine) {
    struct Case {
        const char* body;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"<dict><key>a</key></dict>", "key \"a\" has no value"},
        {"<dict><string>x</string></dict>", "without a <key>"},
        {"<dict><key>n</key><integer>12x</integer></dict>", "not an integer"},
        {"<dict><key>n</key><real>abc</real></dict>", "not a number"},
        {"<dict><key>d</key><data>@@@@</data></dict>", "not valid Base64"},
        {"<dict><key>a</key><widget/></dict>", "unknown element <widget>"},
        {"<dict><key>a</key>\n<string>x</dict>", "test.plist:2: broken XML"},
    };
    for (const Case& c : cases) {
        Value doc;
        std::string error;
        EXPECT_FALSE(parse(c.body, doc, &error)) << c.body;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.body << " gave: " << error;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the document's name.
        EXPECT_EQ(error.rfind("test.plist:", 0), 0u) << error;
    }
}

TEST_F(FormatsTest, TruncatedPlistFileIsRefusedNamingTheFile) {
    Value doc;
    std::string error;
    EXPECT_FALSE(eng::readPlistFile("truncated.plist", doc, &error));
    // The message carries the full path, content root included, and not just the name that was
    // passed in.
    EXPECT_NE(error.find(std::string(ZOMBIE_TEST_DATA) + "/truncated.plist:"), std::string::npos) << error;
    EXPECT_NE(error.find("broken XML"), std::string::npos) << error;

    EXPECT_FALSE(eng::readPlistFile("no-such.plist", doc, &error));
    EXPECT_NE(error.find("no-such.plist"), std::string::npos) << error;
}

TEST(Value, ConvertsTheWayTheGameReadsIt) {
    EXPECT_EQ(Value("12.7").asInt(), 12);
    EXPECT_FLOAT_EQ(Value("12.5").asFloat(), 12.5f);
    EXPECT_EQ(Value(3.9).asInt(), 3);
    // Fractions are cut towards zero, so -3.9 becomes -3 and not -4.
    EXPECT_EQ(Value(-3.9).asInt(), -3);
    // A number too large for an int stops at the largest one. A plain cast would be undefined in
    // C++ for such a value.
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    EXPECT_EQ(Value(0.5).asString(), "0.5");
    // A whole number is written without a decimal point even when it is stored as floating point.
    EXPECT_EQ(Value(3.0).asString(), "3");
    EXPECT_EQ(Value(7).asString(), "7");
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_EQ(Value().asString(), "");
    // Indexing something that is not a dictionary gives null, which reads as 0, so callers can
    // chain lookups without testing each step.
    EXPECT_EQ(Value("x")["key"].asInt(), 0);
}

TEST(Codec, InflatesZlibAndGzipAndRefusesCutStreams) {
    // "tile" compressed with zlib.compress and with gzip.
    std::string zlibBytes, gzipBytes;
    ASSERT_TRUE(eng::base64Decode("eJwrycxJBQAETAGv", zlibBytes));
    ASSERT_TRUE(eng::base64Decode("H4sIAAAAAAAC/yvJzEkFAASpj3YEAAAA", gzipBytes));
    std::string out, error;
    ASSERT_TRUE(eng::inflateBytes(zlibBytes, out, &error)) << error;
    EXPECT_EQ(out, "tile");
    // The same call takes both wrappers and tells them apart from the bytes alone; the caller does
    // not say which one it has.
    ASSERT_TRUE(eng::inflateBytes(gzipBytes, out, &error)) << error;
    EXPECT_EQ(out, "tile");
    // A zlib stream ends in a four-byte checksum. Cutting three bytes leaves the packed text whole
    // but the checksum incomplete, and that alone must be enough to refuse it.
    EXPECT_FALSE(eng::inflateBytes(zlibBytes.substr(0, zlibBytes.size() - 3), out, &error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    EXPECT_FALSE(eng::inflateBytes("not compressed", out, &error));
    EXPECT_EQ(eng::base64Encode("hello"), "aGVsbG8=");
}

TEST_F(FormatsTest, BinaryPlistIsRecognisedAndTheMessageSaysHowToConvertIt) {
    // binary.plist is a sprite sheet saved in Apple's binary form, as Xcode writes it.
    Value doc;
    std::string error;
    EXPECT_FALSE(eng::readPlistFile("binary.plist", doc, &error));
    EXPECT_NE(error.find(std::string(ZOMBIE_TEST_DATA) + "/binary.plist: a binary property list, not XML"), std::string::npos)
        << error;
    EXPECT_NE(error.find("plutil -convert xml1"), std::string::npos) << error;
    EXPECT_NE(error.find("plistutil -i FILE -o FILE.xml"), std::string::npos) << error;
    // The binary form has to be recognised as such, since a complaint about broken XML would send
    // the reader looking for the wrong fault.
    EXPECT_EQ(error.find("broken XML"), std::string::npos) << error;
}
