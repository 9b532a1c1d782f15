/*
 * Checks which widgets are listed as pressable at a given moment, in what order, and how a
 * scripted tap picks one by name. Each Pad puts a button in a layer of its own, so a test can
 * change the button or the layer and see what that does to the list. The scripted tests post a
 * frame's input first and then tick, and count the taps that reach each button.
 */
#include "UiTestSupport.h"

#include "engine/input/InputScript.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchableWidgets.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A 100 × 60 touch-enabled button at (x, y) in its own layer, counting the taps it is given.
struct Pad {
    // Held here as well as by the scene, so the layer and button stay usable for as long as the
    // Pad exists.
    RefPtr<Layer> layer;
    RefPtr<Button> button;
    // Goes up only on Ended, so a touch that is cancelled does not count as a tap.
    int taps = 0;

    Pad(Scene* scene, const std::string& name, Vec2 at, int z = 0) {
        layer = Layer::create();
        button = Button::create();
        button->setName(name);
        button->setContentSize({100, 60});
        button->setPosition(at);
        button->setTouchEnabled(true);
        // The comparison adds 1 or 0. The listener points at this Pad, so a Pad must not be copied
        // or moved while touches can reach its button.
        button->addTouchEventListener([this](Widget*, TouchEventType type) { taps += type == TouchEventType::Ended; });
        layer->addChild(button.get());
        scene->addChild(layer.get(), z);
    }
};

// Keeps the order of the list, so comparing the result checks order and count as well as names.
std::vector<std::string> names(Scene* scene) {
    std::vector<std::string> out;
    for (const TouchableWidget& w : touchableWidgets(scene)) out.push_back(w.name);
    return out;
}

} // namespace

TEST_F(UiTest, OnlyWidgetsAFingerCouldPressAreListed) {
    // Each case changes one thing on a button that could otherwise be pressed, so a failure points
    // to that one condition.
    struct Case {
        const char* why;
        std::function<void(Pad&)> spoil;
    } cases[] = {
        {"hidden", [](Pad& p) { p.button->setVisible(false); }},
        {"its layer hidden", [](Pad& p) { p.layer->setVisible(false); }},
        {"disabled", [](Pad& p) { p.button->setEnabled(false); }},
        {"not touch-enabled", [](Pad& p) { p.button->setTouchEnabled(false); }},
        {"paused", [](Pad& p) { p.button->pause(); }},
        {"scaled to nothing", [](Pad& p) { p.layer->setScale(0); }},
        {"off the screen", [](Pad& p) { p.button->setPosition(900, 100); }},
    };
    for (const Case& c : cases) {
        // Without this, the buttons of the case before would still be in the scene and "kept"
        // would be listed twice.
        scene->removeAllChildren();
        Pad kept(scene, "kept", {50, 50});
        Pad spoiled(scene, "spoiled", {300, 200});
        c.spoil(spoiled);
        // The untouched pad must remain, which shows that the spoiled one was left out and the
        // list is not simply empty.
        EXPECT_EQ(names(scene), std::vector<std::string>{"kept"}) << c.why;
    }
    scene->removeAllChildren();
    Pad faded(scene, "faded", {300, 200});
    faded.button->setOpacity(0);  // the title's start button blinks through nothing
    EXPECT_EQ(names(scene), std::vector<std::string>{"faded"}) << "a faded-out button is still pressable";
}

TEST_F(UiTest, ListedFrontMostFirstWithTheirLayerAndScreenRectangle) {
    // Added in the order 1, 5, 3, so the expected order of front, middle, back can only come from
    // the z values. Two buttons share a name, so they are told apart by pointer below.
    Pad back(scene, "Button_27", {100, 100}, 1);
    Pad front(scene, "Button_27", {150, 100}, 5);
    Pad middle(scene, "other", {200, 300}, 3);
    front.layer->setScale(2);  // the rectangle is where it shows, not where it was laid out
    std::vector<TouchableWidget> list = touchableWidgets(scene);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].widget, front.button.get());
    EXPECT_EQ(list[1].name, "other");
    EXPECT_EQ(list[2].widget, back.button.get());
    EXPECT_EQ(list[0].layer, "Layer");
    // (50, 30) is the middle of the 100 × 60 button in its own coordinates. Converting it takes in
    // the layer's scale, which also doubles the listed rectangle to 200 × 120.
    Vec2 centre = front.button->convertToWorldSpace({50, 30});
    EXPECT_FLOAT_EQ(list[0].centre().x, centre.x);
    EXPECT_FLOAT_EQ(list[0].centre().y, centre.y);
    EXPECT_FLOAT_EQ(list[0].rect.size.width, 200);
    EXPECT_FLOAT_EQ(list[0].rect.size.height, 120);
    EXPECT_EQ(findTouchableWidget(scene, "Button_27"), front.button.get());
}

TEST_F(UiTest, AScriptedTapPressesTheFrontMostWidgetOfThatName) {
    // The buttons lie 300 px apart and do not overlap, so the choice is made by z order among
    // equal names and not by one covering the other.
    Pad back(scene, "Button_27", {100, 100}, 1);
    Pad front(scene, "Button_27", {400, 100}, 5);
    InputScript script;
    std::string error;
    // A line gives the frame, the action and the widget's name.
    ASSERT_TRUE(script.parse("2 tap Button_27\n", error)) << error;
    for (std::uint64_t frame = 0; frame < 4; ++frame) {
        // Posting comes before the tick so that the tap is handled in that same frame. Frames
        // without a line post nothing and still return true.
        ASSERT_TRUE(script.post(Director::get(), frame, error)) << error;
        tick();
    }
    EXPECT_EQ(front.taps, 1);
    EXPECT_EQ(back.taps, 0) << "the button underneath is left alone";

    front.button->setVisible(false);
    // The frame number is whatever the caller hands to post, so this script can use frame 1
    // although the loop has already gone past it.
    ASSERT_TRUE(script.parse("1 tap Button_27\n", error)) << error;
    ASSERT_TRUE(script.post(Director::get(), 1, error)) << error;
    tick();
    EXPECT_EQ(back.taps, 1) << "with the front one hidden, the one showing is tapped";
}

TEST_F(UiTest, AScriptedTapOnANameNotShownStopsWithTheNameAndTheFrame) {
    Pad shown(scene, "menuStar", {100, 100});
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("7 tap Button_99\n8 tap menuStar\n", error)) << error;
    // Nothing is due at frame 6, so the unknown name does no harm yet. Names are looked up when
    // their frame comes, not when the script is parsed, because a widget may appear later.
    EXPECT_TRUE(script.post(Director::get(), 6, error));
    EXPECT_FALSE(script.post(Director::get(), 7, error));
    EXPECT_NE(error.find("\"Button_99\""), std::string::npos) << error;
    EXPECT_NE(error.find("frame 7"), std::string::npos) << error;
    EXPECT_NE(error.find("menuStar"), std::string::npos) << "it says what is on screen: " << error;
}
