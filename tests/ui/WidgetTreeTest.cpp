/*
 * Exercises widgets through their public calls: lookup by name in a layout parsed from a string,
 * mirroring, text sizing and text shadows. Geometry is checked by converting local points to world
 * space, and the shadow by comparing draw lists taken before and after it is enabled. The text
 * sizing test adds nothing to the scene, since it asks the widgets for their size directly.
 */
#include "UiTestSupport.h"

#include "engine/action/IntervalActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {
// Label_twin appears twice on purpose, once inside Panel_b and once directly under the root, so
// that a search by name shows its order.
const char* kNested = R"({"root": {"type": "Panel", "name": "root", "size": [854, 480], "children": [
  {"type": "Panel", "name": "Panel_a", "size": [400, 300], "children": [
    {"type": "Panel", "name": "Panel_b", "position": [10, 10], "size": [200, 200], "children": [
      {"type": "Button", "name": "Button_deep", "position": [50, 50], "size": [40, 40]},
      {"type": "Text", "name": "Label_twin", "text": "first"}]}]},
  {"type": "Text", "name": "Label_twin", "text": "second"}]}})";
} // namespace

TEST_F(UiTest, WidgetsAreFoundByNameAnywhereInTheTree) {
    Widget* root = LayoutReader::get().loadFromString(kNested, "nested");
    ASSERT_NE(root, nullptr) << LayoutReader::get().lastError();
    Widget* deep = root->seekWidgetByName("Button_deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->widgetType(), "Button");
    EXPECT_NE(dynamic_cast<Button*>(deep), nullptr);
    EXPECT_EQ(deep->parent()->name(), "Panel_b");
    // Depth first: the twin inside the panels comes before the later sibling.
    auto* twin = dynamic_cast<Text*>(root->seekWidgetByName("Label_twin"));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->string(), "first");
    EXPECT_EQ(root->seekWidgetByName("root"), root);
    EXPECT_EQ(root->seekWidgetByName("Button_missing"), nullptr);
    // The static form takes the starting widget as an argument and accepts null, which the member
    // call above cannot.
    EXPECT_EQ(Widget::seekWidgetByName(nullptr, "root"), nullptr);
}

TEST_F(UiTest, AFlippedWidgetMirrorsItsChildrenAndKeepsItsScale) {
    Layout* box = Layout::create();
    box->setContentSize({200, 100});
    // With the anchor on the left edge, local x 0 lies at world x 196, so local 150 goes from 196
    // + 150 = 346 to 196 - 150 = 46 when flipped.
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(196, 240);
    Text* label = Text::create("你好", "Arial", 20);
    label->setPosition(150, 50);
    box->addChild(label);
    scene->addChild(box);

    Vec2 before = label->convertToWorldSpace({0, 0});
    box->setFlippedX(true);
    EXPECT_FLOAT_EQ(box->scaleX(), 1.0f) << "the flip is not a negative scale callers see";
    Vec2 after = box->convertToWorldSpace({150, 50});
    EXPECT_NEAR(after.x, 196 - 150, 1e-3) << "mirrored about the anchor";
    EXPECT_NE(before.x, label->convertToWorldSpace({0, 0}).x);

    // A pop-in scale action does not undo the flip.
    box->setScale(0);
    box->runAction(ScaleTo::create(0.1f, 1.0f));
    // Ten frames take the action to its full scale; anything less would leave the point nearer to
    // 196 than 46 is.
    tick(10);
    EXPECT_NEAR(box->convertToWorldSpace({150, 50}).x, 196 - 150, 1e-3);

    // Flipping the label back makes its text read normally again, as the dialogue box does.
    label->setFlippedX(true);
    Vec2 left = label->convertToWorldSpace({0, 0});
    Vec2 right = label->convertToWorldSpace({label->contentSize().width, 0});
    // Two flips cancel out: the label's left edge is again left of its right edge in the world.
    EXPECT_LT(left.x, right.x);
}

TEST_F(UiTest, TextFollowsItsStringUnlessItHasABox) {
    Text* free = Text::create("abcd", "Arial", 20);
    Size one = free->contentSize();
    free->setString("abcdabcd");
    EXPECT_GT(free->contentSize().width, one.width);
    Text* boxed = Text::create("abcd", "Arial", 20);
    boxed->setTextAreaSize({300, 80});
    boxed->setString("a much longer line of text that wraps inside the box");
    EXPECT_EQ(boxed->contentSize(), Size(300, 80));
}

TEST_F(UiTest, AShadowedTextDrawsADarkCopyBeneathItself) {
    Text* label = Text::create("12/∞", "Arial", 24);
    label->setPosition(427, 240);
    scene->addChild(label);
    DrawList plain;
    Director::get().draw(plain);
    ASSERT_EQ(plain.size(), 1u);
    label->enableShadow({0, 0, 0, 200}, {2, -2});
    DrawList shadowed;
    Director::get().draw(shadowed);
    // The shadow is a command of its own and comes first, so the text is painted over it.
    ASSERT_EQ(shadowed.size(), 2u);
    const DrawCommand& shadow = shadowed.commands()[0];
    const DrawCommand& text = shadowed.commands()[1];
    EXPECT_EQ(shadow.quad[0].color.r, 0);
    EXPECT_EQ(shadow.quad[0].color.a, 200);
    EXPECT_EQ(text.quad[0].color.r, 255);
    EXPECT_NEAR(shadow.quad[0].x - text.quad[0].x, 2, 1e-3);
    EXPECT_NEAR(shadow.quad[0].y - text.quad[0].y, -2, 1e-3);
}
