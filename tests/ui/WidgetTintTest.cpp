/*
 * Checks the colours and corner positions that widgets produce when drawn. Each test builds nodes
 * under the fixture's scene, draws the director into a DrawList and reads the vertices of the
 * resulting commands, so no pixels are compared. The button test depends on its order: the normal
 * look is recorded first, and the pressed and disabled looks are measured against it.
 */
#include "UiTestSupport.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace eng;

namespace {

DrawList drawScene() {
    DrawList list;
    Director::get().draw(list);
    return list;
}

// The tint of a button's picture and title, as drawn this frame.
struct ButtonLook {
    Color4B picture, title;
};

// A fatal assertion cannot be used in a function that returns a value, so a wrong count is
// reported and the code goes on. The size check then keeps a short list from being indexed.
ButtonLook lookOf(const DrawList& list) {
    EXPECT_EQ(list.size(), 2u);  // the picture, then the title
    if (list.size() < 2) return {};
    return {list.commands()[0].quad[0].color, list.commands()[1].quad[0].color};
}

int brightness(Color4B c) { return c.r + c.g + c.b; }

} // namespace

TEST_F(UiTest, SolidFillsCoverTheirBoxWhereTheTransformPutsItAtTheInheritedOpacity) {
    // A parent at (100, 50), scaled twice, half transparent; each fill is 40 x 30 at (5, 10) in it.
    struct Case {
        const char* what;
        // A captureless lambda converts to this pointer only if its return type matches exactly,
        // hence the casts to Node* below.
        Node* (*make)();
        Color4B expected;
    };
    const Case cases[] = {
        {"colour layer",
         // Its own opacity is 0.8.
         [] { return static_cast<Node*>(LayerColor::create({200, 100, 50, 204}, 40, 30)); },
         {200, 100, 50, std::uint8_t(0.8f * 0.5f * 255 + 0.5f)}},
        {"layout background",
         [] {
             Layout* l = Layout::create();
             l->setContentSize({40, 30});
             l->setBackgroundColor({200, 100, 50}, 204);
             return static_cast<Node*>(l);
         },
         {200, 100, 50, std::uint8_t(0.8f * 0.5f * 255 + 0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's nodes, or the draw list would hold more than one command.
        scene->removeAllChildren();
        Node* parent = Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        parent->setOpacity(128);
        Node* fill = c.make();
        fill->setPosition(5, 10);
        parent->addChild(fill);
        scene->addChild(parent);

        DrawList list = drawScene();
        ASSERT_EQ(list.size(), 1u);
        const DrawCommand& cmd = list.commands()[0];
        EXPECT_EQ(cmd.texture, nullptr);  // a solid fill, no picture
        // Bottom-left, bottom-right, top-right, top-left.
        const Vec2 corners[4] = {{110, 70}, {190, 70}, {190, 130}, {110, 130}};
        // Left is 100 + 2 * 5 = 110 and right 110 + 2 * 40 = 190; bottom is 50 + 2 * 10 = 70 and
        // top 70 + 2 * 30 = 130.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(cmd.quad[i].x, corners[i].x, 1e-3) << "corner " << i;
            EXPECT_NEAR(cmd.quad[i].y, corners[i].y, 1e-3) << "corner " << i;
            EXPECT_EQ(cmd.quad[i].color.r, c.expected.r);
            EXPECT_EQ(cmd.quad[i].color.g, c.expected.g);
            EXPECT_EQ(cmd.quad[i].color.b, c.expected.b);
            // 128 / 255 is slightly over the half used in the table, so alpha may be one off.
            EXPECT_NEAR(cmd.quad[i].color.a, c.expected.a, 1);
        }
    }
}

TEST_F(UiTest, AButtonWithoutPressedOrDisabledPicturesDarkensItsOwnAndKeepsItsOpacity) {
    Button* button = Button::create(PictureSource::file("ui/btn_accent.png"));
    button->setContentSize({100, 60});
    button->setPosition(200, 100);
    button->setColor({240, 200, 160});
    button->setOpacity(200);
    button->setTitleText("OK");
    button->setTitleColor({250, 250, 250});
    scene->addChild(button);

    ButtonLook normal = lookOf(drawScene());
    EXPECT_EQ(normal.picture.r, 240);
    EXPECT_EQ(normal.picture.a, 200);
    EXPECT_EQ(normal.title.r, 250);

    touch(TouchPhase::Began, {200, 100});  // held down on it
    ASSERT_TRUE(button->isHighlighted());
    ButtonLook pressed = lookOf(drawScene());
    EXPECT_LT(brightness(pressed.picture), brightness(normal.picture));
    EXPECT_EQ(pressed.picture.a, normal.picture.a);
    EXPECT_EQ(pressed.title.r, normal.title.r);  // the title stays readable while pressed
    touch(TouchPhase::Ended, {200, 100});

    button->setEnabled(false);
    ButtonLook disabled = lookOf(drawScene());
    EXPECT_LT(brightness(disabled.picture), brightness(pressed.picture));
    EXPECT_EQ(disabled.picture.a, normal.picture.a);
    EXPECT_LT(disabled.title.r, normal.title.r);
    EXPECT_EQ(disabled.title.a, normal.title.a);

    // With a picture of its own for the state, that picture is shown as it is.
    button->setDisabledPicture(PictureSource::file("ui/btn_disabled.png"));
    // Red is back at the undarkened 240 although the button is still disabled.
    ButtonLook own = lookOf(drawScene());
    EXPECT_EQ(own.picture.r, normal.picture.r);
    EXPECT_NE(drawScene().commands()[0].texture, nullptr);
}
