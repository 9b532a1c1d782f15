/*
 * Drives a button through simulated touches and checks which events its listener hears and whether
 * it looks pressed. A case builds a Fixture in the running scene, sends touch phases in order,
 * then compares the recorded events. The later cases turn to what decides who gets a touch:
 * visibility, enabling, bounds, drawing order and a panel lying on top.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <vector>

using namespace eng;

namespace {

// A 100 × 60 button centred at (200, 100) in a full-screen panel, recording what it is told. The fixture
// holds both, so a case may take the panel out of the scene and still look at them afterwards.
struct Fixture {
    RefPtr<Layout> panel;
    RefPtr<Button> button;
    std::vector<TouchEventType> events;
    std::vector<bool> highlightSeen;

    // The listener captures this fixture's address, so the fixture must stay where it is and
    // outlive any touch that can reach the button.
    explicit Fixture(Scene* scene) {
        panel = Layout::create();
        panel->setContentSize({854, 480});
        button = Button::create();
        button->setName("Button_5");
        button->setContentSize({100, 60});
        button->setPosition(200, 100);
        panel->addChild(button.get());
        scene->addChild(panel.get());
        button->addTouchEventListener([this](Widget* sender, TouchEventType type) {
            EXPECT_EQ(sender, button.get());
            events.push_back(type);
            // Sampled during the callback, so entry i is the look the listener saw at events[i],
            // which can differ from the look after the touch.
            highlightSeen.push_back(button->isHighlighted());
        });
    }
};

// The button covers x 150..250 and y 70..130. The first point lies within that; the second misses
// the button but is still over the 854 x 480 panel.
const Vec2 kInside{210, 105};
const Vec2 kOutside{400, 300};

} // namespace

TEST_F(UiTest, PressAndReleaseOnTheButtonEnds) {
    Fixture f(scene);
    touch(TouchPhase::Began, kInside);
    EXPECT_TRUE(f.button->isHighlighted()) << "pressed look while the finger is on it";
    touch(TouchPhase::Moved, {215, 110});
    touch(TouchPhase::Ended, {215, 110});
    EXPECT_EQ(f.events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended}));
    EXPECT_FALSE(f.button->isHighlighted());
}

TEST_F(UiTest, DraggedOffAndReleasedIsCancelledNotEnded) {
    Fixture f(scene);
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Moved, kOutside);
    EXPECT_FALSE(f.button->isHighlighted()) << "the press look goes when the finger leaves";
    touch(TouchPhase::Ended, kOutside);
    // Began, Moved, Cancelled. Asserted rather than expected because the lines below index into
    // the lists.
    ASSERT_EQ(f.events.size(), 3u);
    EXPECT_EQ(f.events.back(), TouchEventType::Cancelled);
    // Entry 1 belongs to the Moved event: the pressed look is already gone when the listener hears
    // of the move.
    EXPECT_FALSE(f.highlightSeen[1]);
}

TEST_F(UiTest, DraggedOffAndBackStillEnds) {
    Fixture f(scene);
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Moved, kOutside);
    touch(TouchPhase::Moved, kInside);
    EXPECT_TRUE(f.button->isHighlighted());
    touch(TouchPhase::Ended, kInside);
    // Leaving the button does not settle the outcome; where the finger is at release does.
    EXPECT_EQ(f.events.back(), TouchEventType::Ended);
}

TEST_F(UiTest, TouchTakenAwayIsCancelled) {
    Fixture f(scene);
    touch(TouchPhase::Began, kInside);
    // The point is still on the button, so the cancellation comes from the phase and not from the
    // position.
    touch(TouchPhase::Cancelled, kInside);
    EXPECT_EQ(f.events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Cancelled}));
}

TEST_F(UiTest, ButtonsThatCannotBeTouchedIgnoreTouches) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*prepare)(Fixture&);
    } cases[] = {
        {"hidden", [](Fixture& f) { f.button->setVisible(false); }},
        {"inside a hidden panel", [](Fixture& f) { f.panel->setVisible(false); }},
        {"disabled", [](Fixture& f) { f.button->setEnabled(false); }},
        {"touch disabled", [](Fixture& f) { f.button->setTouchEnabled(false); }},
        {"not in the running scene", [](Fixture& f) { f.panel->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(scene);
        c.prepare(f);
        touch(TouchPhase::Began, kInside);
        touch(TouchPhase::Ended, kInside);
        EXPECT_TRUE(f.events.empty());
        EXPECT_FALSE(f.button->isHighlighted());
        // Clears the scene for the next round. Otherwise the scene would keep this panel, whose
        // listener points at a fixture that ends with the loop body.
        f.panel->removeFromParent();
    }
}

TEST_F(UiTest, TouchOutsideTheButtonIsNotClaimed) {
    Fixture f(scene);
    touch(TouchPhase::Began, {149, 100});  // just left of the 150..250 span
    touch(TouchPhase::Ended, {149, 100});
    EXPECT_TRUE(f.events.empty());
    // 200 - 50 = 150 and 100 - 30 = 70, the lowest x and y the button covers.
    touch(TouchPhase::Began, {150, 70});  // the corner: edges are inside
    touch(TouchPhase::Ended, {150, 70});
    EXPECT_EQ(f.events.back(), TouchEventType::Ended);
}

TEST_F(UiTest, TheFrontButtonOfTwoOverlappingTakesTheTouch) {
    Fixture back(scene);
    Fixture front(scene);  // added later: drawn in front
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Ended, kInside);
    EXPECT_TRUE(back.events.empty());
    EXPECT_EQ(front.events.back(), TouchEventType::Ended);
}

TEST_F(UiTest, AButtonMayRemoveItsPopupFromItsOwnListener) {
    Fixture f(scene);
    Layout* panel = f.panel.get();
    // Must take the place of the fixture's listener, which would go through f.button after it is
    // reset below. It captures a raw pointer because a counted one would let the panel, through
    // its button, keep itself alive.
    f.button->addTouchEventListener([panel](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) panel->removeFromParent();
    });
    // Only the scene holds the popup now, as in the game: taking it away frees it and its button.
    f.button.reset();
    f.panel.reset();
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Ended, kInside);
    EXPECT_EQ(scene->childCount(), 0u);
    tick(2);  // the pool frees the panel without trouble
}

TEST_F(UiTest, ATouchablePanelSwallowsTouchesMeantForWhatIsBeneath) {
    Fixture under(scene);
    Layout* popup = Layout::create();
    popup->setContentSize({854, 480});
    // The touch setting is what is under test: the popup has no listener, yet the button beneath
    // it must hear nothing.
    popup->setTouchEnabled(true);
    scene->addChild(popup);
    touch(TouchPhase::Began, kInside);
    touch(TouchPhase::Ended, kInside);
    EXPECT_TRUE(under.events.empty());
}
