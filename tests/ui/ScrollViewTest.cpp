/*
 * Moves a scroll view by percentage jumps and by simulated touches, and reads the result from the
 * position of its inner container. That position runs from 0 down to the view's size minus the
 * content's size, so scrolling forward makes x more negative. A drag, a tap and a flick all begin
 * with the same touch; the tests tell them apart by the events the button receives and by whether
 * the view glides after release.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <vector>

using namespace eng;

namespace {
// A horizontal 854-wide view onto a 2054-wide strip with one button near its left end.
struct Strip {
    ScrollView* view = nullptr;
    Button* button = nullptr;
    // Kept in order of arrival, so a test can check how a touch began and how it ended for the
    // button.
    std::vector<TouchEventType> buttonEvents;
    int scrollEvents = 0;

    explicit Strip(Scene* scene) {
        view = ScrollView::create();
        view->setContentSize({854, 300});
        view->setDirection(ScrollDirection::Horizontal);
        // The content can move by 854 - 2054 = -1200, the far end used throughout these tests.
        view->setInnerContainerSize({2054, 300});
        button = Button::create();
        button->setContentSize({160, 200});
        button->setPosition(200, 150);
        view->innerContainer()->addChild(button);
        scene->addChild(view);
        // Both listeners hold a pointer to this Strip, so it must stay where it was built: a copy
        // would leave them counting into the original.
        button->addTouchEventListener([this](Widget*, TouchEventType t) { buttonEvents.push_back(t); });
        view->addEventListener([this](ScrollView*, ScrollEventType) { ++scrollEvents; });
    }
};
} // namespace

TEST_F(UiTest, JumpToPercentHorizontalPlacesTheInnerContainer) {
    Strip s(scene);
    // x is -1200 * percent / 100, so 0.6 percent gives -7.2. Percentages below 0 or above 100 stop
    // at the ends.
    struct Case { float percent, x; } cases[] = {{0, 0}, {100, -1200}, {50, -600}, {0.6f, -7.2f}, {-5, 0}, {140, -1200}};
    for (const Case& c : cases) {
        s.view->jumpToPercentHorizontal(c.percent);
        EXPECT_NEAR(s.view->innerContainer()->positionX(), c.x, 1e-3) << c.percent << "%";
    }
    s.view->jumpToPercentHorizontal(25);
    EXPECT_NEAR(s.view->scrolledPercentHorizontal(), 25, 1e-3);
}

TEST_F(UiTest, JumpToPercentVerticalCountsFromTheTop) {
    ScrollView* v = ScrollView::create();
    v->setContentSize({400, 300});
    v->setInnerContainerSize({400, 900});
    // y grows upwards, so content 900 high in a view 300 high must sit at 300 - 900 = -600 to show
    // its top. Scrolling down raises it to 0.
    EXPECT_NEAR(v->innerContainer()->positionY(), -600, 1e-3) << "a fresh view shows the top of its content";
    v->jumpToPercentVertical(100);
    EXPECT_NEAR(v->innerContainer()->positionY(), 0, 1e-3);
    v->jumpToPercentVertical(50);
    EXPECT_NEAR(v->innerContainer()->positionY(), -300, 1e-3);
}

TEST_F(UiTest, DraggingAcrossAButtonScrollsAndCancelsTheButton) {
    Strip s(scene);
    touch(TouchPhase::Began, {200, 150});
    touch(TouchPhase::Moved, {190, 150});
    touch(TouchPhase::Moved, {120, 152});
    // The finger went from 200 to 120, and the content moved the full 80 px, including the first
    // small step of 10. The 2 px upwards are dropped because the view is horizontal.
    EXPECT_NEAR(s.view->innerContainer()->positionX(), -80, 1e-3) << "the content follows the finger along the view";
    EXPECT_NEAR(s.view->innerContainer()->positionY(), 0, 1e-3) << "and only along it";
    EXPECT_GE(s.scrollEvents, 2);
    touch(TouchPhase::Cancelled, {120, 152});  // taken away: no glide
    EXPECT_FALSE(s.view->isGliding());
    ASSERT_FALSE(s.buttonEvents.empty());
    EXPECT_EQ(s.buttonEvents.front(), TouchEventType::Began);
    EXPECT_EQ(s.buttonEvents.back(), TouchEventType::Cancelled) << "released on the button, but it was a drag";
}

TEST_F(UiTest, ATapWithATremorIsStillATap) {
    Strip s(scene);
    touch(TouchPhase::Began, {200, 150});
    // 4 px across and 3 px down is 5 px in all, too little to count as a drag, so the button still
    // gets its Ended.
    touch(TouchPhase::Moved, {204, 147});
    touch(TouchPhase::Ended, {204, 147});
    EXPECT_EQ(s.scrollEvents, 0);
    EXPECT_EQ(s.view->innerContainer()->positionX(), 0);
    EXPECT_EQ(s.buttonEvents.back(), TouchEventType::Ended);
}

TEST_F(UiTest, ScrollingStopsAtTheEnds) {
    Strip s(scene);
    touch(TouchPhase::Began, {400, 100});  // on the view itself, not the button
    touch(TouchPhase::Moved, {600, 100});
    EXPECT_EQ(s.view->innerContainer()->positionX(), 0) << "nothing lies left of the start";
    // The finger leaves the view, but the touch still belongs to it. The move is 2000 px to the
    // left, well past the end at -1200.
    touch(TouchPhase::Moved, {-1400, 100});
    EXPECT_NEAR(s.view->innerContainer()->positionX(), -1200, 1e-3);
    touch(TouchPhase::Ended, {-1400, 100});
}

TEST_F(UiTest, AFlickGlidesOnAndComesToRest) {
    Strip s(scene);
    touch(TouchPhase::Began, {600, 100});
    touch(TouchPhase::Moved, {580, 100});
    touch(TouchPhase::Moved, {540, 100});  // 40 px in the last frame
    touch(TouchPhase::Ended, {540, 100});
    // The finger moved from 600 to 540, so the content stands at -60 when it is let go.
    float atRelease = -60;
    EXPECT_TRUE(s.view->isGliding());
    tick(10);
    float x = s.view->innerContainer()->positionX();
    EXPECT_LT(x, atRelease - 100) << "the content keeps going the way it was flicked";
    // Long enough for the glide to die out by itself. The position is then compared across ten
    // more frames to show that it really rests.
    tick(120);
    EXPECT_FALSE(s.view->isGliding()) << "and slows to a stop";
    float rest = s.view->innerContainer()->positionX();
    tick(10);
    EXPECT_EQ(s.view->innerContainer()->positionX(), rest);
    EXPECT_GE(rest, -1200);

    // A finger put down on gliding content stops it there.
    touch(TouchPhase::Began, {400, 100});
    touch(TouchPhase::Moved, {300, 100});
    touch(TouchPhase::Ended, {300, 100});
    ASSERT_TRUE(s.view->isGliding());
    touch(TouchPhase::Began, {400, 100});
    // Read after the touch lands, since the content was moving until then. The finger stays still
    // during the ticks, so any change would be leftover glide.
    float caught = s.view->innerContainer()->positionX();
    tick(5);
    EXPECT_EQ(s.view->innerContainer()->positionX(), caught);
    touch(TouchPhase::Ended, {400, 100});
}
