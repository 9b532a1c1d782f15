/*
 * Gives layout documents to the shared LayoutReader, as text or as files, and checks either the
 * message it leaves or the widget tree it builds. A failed load returns null and puts its
 * explanation in lastError(), so the failure tests load first and read the message right after.
 * Documents loaded by path are cached, while the widgets are built anew for each load. The last
 * test follows one document through to the getters of the finished widgets.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace eng;

TEST_F(UiTest, BrokenDocumentsAreRejectedWithAMessageNamingTheProblem) {
    // The second member is a piece of the message, not the whole of it, so the wording around it
    // may change. A property or ease given as a number must be reported like a bad name, not crash
    // the reader: property 3 is reported as property "". A nested widget is named by its path from
    // the root, as in "p/Button_5", which finds it even where short names repeat.
    struct Case { const char* document; const char* says; } cases[] = {
        {R"({"root": {"type": "Panel", "name": "a",)", "is not valid JSON"},
        {R"([1, 2])", "has no \"root\""},
        {R"({"root": {"type": "Sprocket", "name": "Gear_1"}})", "widget \"Gear_1\" has unknown type \"Sprocket\""},
        {R"({"root": {"name": "nameless"}})", "has no \"type\""},
        {R"({"root": {"type": "Panel", "name": 7}})", "\"name\" must be a string"},
        {R"({"root": {"type": "Panel", "name": "p"}, "animations": [{"name": "Animation0", "length": 10, "tracks": [
             {"widget": "p", "property": 3, "keys": [{"frame": 0, "value": 1}]}]}]})", "has property \"\""},
        {R"({"root": {"type": "Panel", "name": "p"}, "animations": [{"name": "Animation0", "length": 10, "tracks": [
             {"widget": "p", "property": "opacity", "keys": [{"frame": 0, "value": 1, "ease": 2}]}]}]})", "an \"ease\" that is not a name"},
        {R"({"root": {"type": "Panel", "name": "p", "children": [{"type": "Button", "name": "Button_5", "position": "left"}]}})",
         "widget \"p/Button_5\" has \"position\" that is not a pair of numbers"},
        {R"({"root": {"type": "Text", "name": "t", "color": [300, 0, 0]}})", "\"color\" that is not a list of three numbers 0-255"},
        {R"({"root": {"type": "Panel", "name": "p", "children": {"type": "Button"}}})", "\"children\" that is not a list"},
        {R"({"root": {"type": "Panel", "name": "p"}, "animations": [{"name": "Animation0", "length": 10, "tracks": [
             {"widget": "Panel_gone", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}]}]}]})",
         "animation \"Animation0\" moves \"Panel_gone\", which is not in the layout"},
        {R"({"root": {"type": "Panel", "name": "p"}, "animations": [{"name": "Animation0", "length": 10, "tracks": [
             {"widget": "p", "property": "wobble", "keys": [{"frame": 0, "value": 1}]}]}]})", "has property \"wobble\""},
        {R"({"root": {"type": "Panel", "name": "p"}, "animations": [{"name": "Animation0", "tracks": []}]})", "needs a \"length\""},
        {R"({"format": "zombie-layout", "version": 2, "root": {"type": "Panel", "name": "p"}})", "newer layout reader"},
        {R"({"format": "spine", "root": {"type": "Panel", "name": "p"}})", "is not a layout"},
    };
    for (const Case& c : cases) {
        // The second argument is the name the reader uses for the document in its messages. No
        // file is opened for it, yet the message must contain it, so that a bad layout can be
        // found from the log alone.
        EXPECT_EQ(LayoutReader::get().loadFromString(c.document, "Zom/bad.csb"), nullptr) << c.document;
        const std::string& error = LayoutReader::get().lastError();
        EXPECT_NE(error.find("Zom/bad.csb"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error << "\nexpected: " << c.says;
    }
}

TEST_F(UiTest, MissingAndBrokenFilesNameTheFile) {
    EXPECT_EQ(LayoutReader::get().load("Zom/no_such_layout.csb"), nullptr);
    EXPECT_NE(LayoutReader::get().lastError().find("Zom/no_such_layout.csb"), std::string::npos);

    // Layout paths are relative to the resource root and start with "Zom/", so the temporary root
    // needs a Zom folder of its own.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zombie_ui_reader_test";
    std::filesystem::create_directories(dir / "Zom");
    // The text stops inside the list of children, like a file cut short. The stream is a temporary
    // that is destroyed at the end of this statement, which flushes and closes the file before the
    // reader opens it.
    std::ofstream(dir / "Zom" / "cut.csb") << R"({"root": {"type": "Panel", "name": "cut", "children": [)";
    // From here on the reader looks in the temporary folder, so this must come before the load of
    // cut.csb.
    Director::get().resources().setRoot(dir.string());
    EXPECT_EQ(LayoutReader::get().load("Zom/cut.csb"), nullptr);
    EXPECT_NE(LayoutReader::get().lastError().find("Zom/cut.csb"), std::string::npos);
    EXPECT_NE(LayoutReader::get().lastError().find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(LayoutReader::get().isCached("Zom/cut.csb")) << "a broken document is not kept";
    std::filesystem::remove_all(dir);
}

TEST_F(UiTest, DocumentsAreReadOnceUntilTheCacheIsPurged) {
    Widget* first = LayoutReader::get().load("Zom/tost.csb");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(LayoutReader::get().isCached("Zom/tost.csb"));
    Widget* second = LayoutReader::get().load("Zom/tost.csb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "every load builds its own tree";
    // Two loads of one path leave one document. The exact count relies on an empty cache at the
    // start, so loading any other layout earlier in this test would break it.
    EXPECT_EQ(LayoutReader::get().cachedDocuments(), 1u);
    LayoutReader::get().purgeCache();
    EXPECT_EQ(LayoutReader::get().cachedDocuments(), 0u);
}

TEST_F(UiTest, TheReaderBuildsWhatTheDocumentDescribes) {
    // The text goes through the same parsing as a file but needs nothing on disk. The button
    // carries one value for each common property, and the scroll view has a child to show where
    // nested content ends up.
    Widget* root = LayoutReader::get().loadFromString(R"({"root": {"type": "Panel", "name": "r", "size": [854, 480],
      "children": [
        {"type": "Button", "name": "Button_15", "position": [300, 120], "size": [170, 64], "anchor": [0.5, 0.5],
         "opacity": 200, "zOrder": 3, "tag": 15, "enabled": false, "title": {"text": "购买", "fontSize": 28, "color": [10, 20, 30]}},
        {"type": "ScrollView", "name": "ScrollView_217", "size": [854, 300], "direction": "horizontal", "innerSize": [2000, 300],
         "children": [{"type": "Button", "name": "Button_0", "position": [100, 150], "size": [80, 80]}]}]}})",
                                                      "built");
    ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
    // seekWidgetByName returns a plain Widget, so the cast checks two things at once: it gives
    // null when the name is not found and also when the reader built another kind of widget for
    // "Button".
    auto* buy = dynamic_cast<Button*>(root->seekWidgetByName("Button_15"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->position(), Vec2(300, 120));
    EXPECT_EQ(buy->contentSize(), Size(170, 64));
    EXPECT_EQ(buy->opacity(), 200);
    EXPECT_EQ(buy->localZOrder(), 3);
    EXPECT_EQ(buy->tag(), 15);
    EXPECT_FALSE(buy->isEnabled());
    // The text is not ASCII, so this also checks that UTF-8 passes through the reader unchanged.
    EXPECT_EQ(buy->titleText(), "购买");
    EXPECT_EQ(buy->titleColor(), Color3B({10, 20, 30}));
    auto* scroll = dynamic_cast<ScrollView*>(root->seekWidgetByName("ScrollView_217"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->direction(), ScrollDirection::Horizontal);
    EXPECT_EQ(scroll->innerContainerSize(), Size(2000, 300));
    // The search starts at the root and still finds the button, so it goes down through the scroll
    // view and its inner container.
    Widget* inside = root->seekWidgetByName("Button_0");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->parent(), scroll->innerContainer()) << "scroll view content goes into its inner container";
}
