/*
 * Checks the way from window events to game input. ScreenMapping turns window points into points
 * on the 854 x 480 design screen and back, and InputMapper turns SDL events into touches and key
 * names. The events are filled in by hand and passed straight to handle with a window size, so no
 * window is opened. The mapper's callbacks append to vectors, and the tests compare what was
 * posted and in which order.
 */
#include "frontends/desktop/InputMapper.h"
#include "frontends/desktop/ScreenMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using desktop::ScreenMapping;

namespace {

// A window point and the design point it must map to. For the 1280 x 720 window, (320, 540) gives
// x = 320 * 854 / 1280 = 213.5 and y = 480 - 540 * 480 / 720 = 120.
struct MappingCase {
    eng::Size window;
    eng::Vec2 windowPoint;  // y down from the top-left
    eng::Vec2 design;       // y up from the bottom-left
};

// The design screen stretched both ways, whatever the window's shape.
const MappingCase kCases[] = {
    {{854, 480}, {0, 0}, {0, 480}},
    {{854, 480}, {854, 480}, {854, 0}},
    {{1708, 480}, {854, 240}, {427, 240}},   // twice as wide: x halves, y stays
    {{427, 960}, {427, 0}, {854, 480}},      // narrow and tall
    {{1280, 720}, {320, 540}, {213.5f, 120}},
    {{1920, 1080}, {1920, 0}, {854, 480}},
};

} // namespace

TEST(ScreenMappingTest, WindowPointsLandOnTheDesignScreenStretchedBothWays) {
    for (const MappingCase& c : kCases) {
        ScreenMapping mapping({854, 480}, c.window);
        eng::Vec2 d = mapping.toDesign(c.windowPoint);
        EXPECT_FLOAT_EQ(d.x, c.design.x) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(d.y, c.design.y) << c.window.width << "x" << c.window.height;
        // The way back starts from the design point in the table and not from d, so an error in
        // toDesign cannot cancel out one in toTarget. The tolerance allows for float rounding.
        eng::Vec2 back = mapping.toTarget(c.design);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3f);
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3f);
    }
}

// Scaling by 854 / 0 would give infinity or, for point 0, not a number. The test asks for a finite
// result and leaves open which one.
TEST(ScreenMappingTest, AMinimisedWindowMapsWithoutDividingByZero) {
    eng::Vec2 d = ScreenMapping({854, 480}, {0, 0}).toDesign({0, 0});
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

// Window points are halved and y is flipped: (200, 760) becomes x = 100 and y = 480 - 380 = 100.
TEST(InputMapperTest, TheLeftButtonIsTouchZeroInDesignCoordinatesOfAResizedWindow) {
    struct Posted {
        eng::TouchPhase phase;
        int id;
        eng::Vec2 at;
    };
    std::vector<Posted> touches;
    desktop::InputMapper input({[](const std::string&, bool) {},
                                [&](eng::TouchPhase p, int id, eng::Vec2 at) { touches.push_back({p, id, at}); }});
    eng::Size window{1708, 960};  // the 854 x 480 window doubled

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // a move with no button down is no touch
    e.motion.x = 10;
    e.motion.y = 10;
    input.handle(e, window);
    // SDL_Event is a union, so it is cleared between events; otherwise bytes of the last event
    // would be read as fields of the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 760;
    input.handle(e, window);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 400;
    e.motion.y = 560;
    input.handle(e, window);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 1708;
    e.button.y = 0;
    input.handle(e, window);

    // Four events give three touches, as the first move posts nothing. The count is fatal because
    // the entries are indexed below.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(touches[0].at, eng::Vec2(100, 100));  // where the joystick sits
    EXPECT_EQ(touches[1].at, eng::Vec2(200, 200));
    EXPECT_EQ(touches[2].at, eng::Vec2(854, 480));
    for (const Posted& t : touches) EXPECT_EQ(t.id, 0);
}

// Keys and touches go into one list, so their order is checked too. releaseAll lets go of what is
// still held, here j, space and the touch; right and escape are already up and must not be posted
// again. j comes before space although space was pressed first.
TEST(InputMapperTest, KeysPostTheirLowerCaseNamesOncePerPressAndLosingFocusLetsGo) {
    std::vector<std::string> posted;
    desktop::InputMapper input(
        {[&](const std::string& key, bool down) { posted.push_back((down ? "+" : "-") + key); },
         [&](eng::TouchPhase p, int, eng::Vec2) { posted.push_back(p == eng::TouchPhase::Cancelled ? "cancel" : "touch"); }});
    auto key = [&](SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        input.handle(e, {854, 480});
    };
    key(SDLK_RIGHT, true);
    key(SDLK_RIGHT, true, true);  // key repeat is not a new press
    key(SDLK_SPACE, true);
    key(SDLK_RIGHT, false);
    key(SDLK_j, true);
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_w, false);  // released without a press seen here: nothing to let go

    // Leaves a touch in progress, so that releaseAll has one to cancel.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    input.handle(press, {854, 480});
    input.releaseAll();

    std::vector<std::string> expected = {"+right", "+space", "-right", "+j", "+escape", "-escape",
                                         "touch", "-j",     "-space", "cancel"};
    EXPECT_EQ(posted, expected);
}
