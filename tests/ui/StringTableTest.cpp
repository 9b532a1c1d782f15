/*
 * Exercises the shared string table and the widgets that draw their words from it. A fixture
 * parses a small two-language document into that table and selects Chinese before a test body
 * runs, then empties the table afterwards. The tests look texts up directly, feed in documents
 * that must be refused, match system locales to languages, and finally load a layout whose keyed
 * texts must change with the language. In that last test the order is to switch the table's
 * language first, then call relocalizeTree on the scene, then read the widgets.
 */
#include "UiTestSupport.h"

#include "engine/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Relocalize.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// "only.zh" has no English entry on purpose, so a lookup made in English has to fall back to the
// first listed language, zh.
const char* const kTwoLanguages = R"({"languages": ["zh", "en"], "texts": {
    "set.title": {"zh": "设置", "en": "Settings"},
    "owned": {"zh": "拥有:{0}", "en": "Have: {0}"},
    "only.zh": {"zh": "只有中文"}}})";

// The shared table, filled for one test and emptied after it.
class StringTableTest : public UiTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a
    // half-prepared table. The language is set explicitly because the tests' first expectations
    // are in Chinese.
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        ASSERT_TRUE(table.parse(kTwoLanguages, "strings.json", error)) << error;
        ASSERT_TRUE(table.setLanguage("zh"));
    }
    // The table outlives the fixture, so texts left in it would still be there for later tests in
    // the same process.
    void TearDown() override {
        table.clear();
        UiTest::TearDown();
    }
    StringTable& table = StringTable::shared();
};

} // namespace

TEST_F(StringTableTest, ATextIsLookedUpInTheCurrentLanguageAndFilledIn) {
    EXPECT_EQ(table.text("set.title"), "设置");
    EXPECT_EQ(table.format("owned", {"3"}), "拥有:3");
    ASSERT_TRUE(table.setLanguage("en"));
    EXPECT_EQ(table.text("set.title"), "Settings");
    EXPECT_EQ(table.format("owned", {"12"}), "Have: 12");
    // A key lacking this language shows its first language's text; an unknown key shows itself.
    EXPECT_EQ(table.text("only.zh"), "只有中文");
    EXPECT_EQ(table.text("no.such"), "no.such");
    // Asked while "en" is current, so the next check can tell a refused switch from a reset to the
    // first language, "zh".
    EXPECT_FALSE(table.setLanguage("fr"));
    EXPECT_EQ(table.language(), "en") << "a language the table lacks changes nothing";
}

TEST_F(StringTableTest, PlaceholdersTakeTheirArgumentsAndLeaveOtherBracesAlone) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    };
    // Arguments are picked by index, not by order of appearance: "{1}{0}" with a, b gives "ba". An
    // index past the end, such as {2} with one argument, stays as written.
    for (const Case& c : {Case{"{0} x{1}", {"Coins", "500"}, "Coins x500"}, Case{"{1}{0}", {"a", "b"}, "ba"},
                          Case{"{2} left", {"a"}, "{2} left"}, Case{"{x} {} {", {"a"}, "{x} {} {"},
                          Case{"{0}{0}", {"ab"}, "abab"}, Case{"no braces", {}, "no braces"}})
        EXPECT_EQ(substitute(c.pattern, c.args), c.out) << c.pattern;
}

TEST_F(StringTableTest, ABrokenTableIsRefusedSayingWhereAndTheOldOneStays) {
    struct Case {
        const char* document;
        const char* said;
    };
    for (const Case& c : {Case{"{", "not valid JSON"}, Case{R"({"texts": {}})", "\"languages\""},
                          Case{R"({"languages": ["zh", "zh"], "texts": {}})", "names zh twice"},
                          Case{R"({"languages": ["zh"], "texts": {"a": {"zh": 3}}})", "text \"a\" in zh is not a string"},
                          Case{R"({"languages": ["zh"], "texts": {"a": {"fr": "x"}}})", "a language not listed: fr"},
                          Case{R"({"languages": ["zh"], "texts": []})", "\"texts\""}}) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy the
        // searches below.
        std::string error;
        EXPECT_FALSE(table.parse(c.document, "text/strings.json", error)) << c.document;
        EXPECT_NE(error.find("text/strings.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        // The cases share one table, so this must hold after each refusal, not just at the end.
        EXPECT_EQ(table.text("set.title"), "设置") << "after " << c.document;
    }
}

TEST_F(StringTableTest, TheSystemsLocaleNamesTheLanguageAndAnythingElseFallsBack) {
    const std::vector<std::string> ours = {"zh", "en"};
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    };
    // Locales are tried in order of preference: for de-DE, zh-CN, en the first matches nothing and
    // zh-CN wins before en is reached. An empty list gives the fallback, and needs its own label
    // because front() on an empty vector is undefined.
    for (const Case& c : {Case{{"zh_CN.UTF-8"}, "zh"}, Case{{"zh-TW"}, "zh"}, Case{{"ZH"}, "zh"},
                          Case{{"en_GB.UTF-8"}, "en"}, Case{{"fr_FR"}, "en"}, Case{{"C.UTF-8"}, "en"},
                          Case{{"POSIX"}, "en"}, Case{{}, "en"}, Case{{"de-DE", "zh-CN", "en"}, "zh"},
                          Case{{"en-US", "zh-CN"}, "en"}})
        EXPECT_EQ(languageForLocales(c.locales, ours, "en"), c.language)
            << (c.locales.empty() ? std::string("none") : c.locales.front());
}

TEST_F(StringTableTest, KeyedLayoutTextsAndTitlesFollowALanguageChange) {
    Widget* root = LayoutReader::get().loadFromString(R"({"root": {"type": "Panel", "name": "r", "size": [854, 480],
      "children": [
        {"type": "Text", "name": "Label_title", "key": "set.title", "fontSize": 32},
        {"type": "Text", "name": "Label_count", "text": "12"},
        {"type": "Button", "name": "Button_exit", "size": [200, 64], "title": {"key": "set.title", "fontSize": 28}}]}})",
                                                      "keyed");
    ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
    scene->addChild(root);
    auto* title = dynamic_cast<Text*>(root->seekWidgetByName("Label_title"));
    auto* count = dynamic_cast<Text*>(root->seekWidgetByName("Label_count"));
    auto* exit = dynamic_cast<Button*>(root->seekWidgetByName("Button_exit"));
    // dynamic_cast yields null for a missing widget or one of another type, so this stops the test
    // before any of the three is dereferenced.
    ASSERT_TRUE(title && count && exit);
    EXPECT_EQ(title->string(), "设置");
    EXPECT_EQ(exit->titleText(), "设置");
    // Taken while the title still shows the two Chinese characters, to compare with the width of
    // "Settings" later.
    float narrow = title->contentSize().width;

    // Built in code rather than by the layout, to show that the argument 7 is kept with the key
    // and filled into the new language's pattern.
    auto* owned = Text::create();
    owned->setTextKey("owned", {"7"});
    root->addChild(owned);
    ASSERT_TRUE(table.setLanguage("en"));
    relocalizeTree(scene);
    EXPECT_EQ(title->string(), "Settings");
    EXPECT_GT(title->contentSize().width, narrow) << "the text is measured again";
    EXPECT_EQ(exit->titleText(), "Settings");
    EXPECT_EQ(owned->string(), "Have: 7");
    EXPECT_EQ(count->string(), "12") << "a text without a key stays as it is";

    // A text set by hand forgets its key: the next change of language leaves it alone.
    title->setString("by hand");
    ASSERT_TRUE(table.setLanguage("zh"));
    relocalizeTree(scene);
    EXPECT_EQ(title->string(), "by hand");
    // Shows that the second pass did reach the tree, so the title kept its words because it has no
    // key and not because nothing ran.
    EXPECT_EQ(owned->string(), "拥有:7");
}
