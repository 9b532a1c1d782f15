/*
 * Feeds hand-built SDL finger and mouse events to the input mapper and checks the touches it
 * reports. The helpers fill in an event and pass it on with a fixed window size, and the mapper's
 * touch callback appends each result to a list that the tests read in order. Fingers get the
 * lowest free id from 1 up, and the mouse keeps 0.
 */
#include "frontends/desktop/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fingers on a touch screen (a phone's browser) as SDL reports them: each finger its own touch of
// the game, at the design point under it, alongside the mouse's touch 0.
class TouchScreenTest : public ::testing::Test {
protected:
    static constexpr eng::Size kWindow{1708, 960};  // twice the design size

    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // All fingers share one touch device, so only fingerId tells them apart.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions
        // are in pixels.
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e, kWindow);
    }
    void mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields must be written through the member that belongs to
        // the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.handle(e, kWindow);
    }

    struct Posted {
        eng::TouchPhase phase;
        int id;
        eng::Vec2 at;
    };
    // Declared before input, so it outlives the callback that appends to it.
    std::vector<Posted> posted;
    // The first callback is left empty; only touches are recorded.
    desktop::InputMapper input{{[](const std::string&, bool) {},
                                [this](eng::TouchPhase phase, int id, eng::Vec2 at) { posted.push_back({phase, id, at}); }}};
};

} // namespace

TEST_F(TouchScreenTest, TwoFingersAreTwoTouchesAtTheirDesignPoints) {
    finger(SDL_FINGERDOWN, 100, 0.125f, 0.75f);  // the stick's corner
    finger(SDL_FINGERDOWN, 200, 0.875f, 0.75f);  // the fire button, the stick still held
    finger(SDL_FINGERMOTION, 100, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 200, 0.875f, 0.75f);
    finger(SDL_FINGERUP, 100, 0.25f, 0.75f);
    ASSERT_EQ(posted.size(), 5u);
    struct Want {
        eng::TouchPhase phase;
        int id;
        float x, y;
    } want[] = {{eng::TouchPhase::Began, 1, 106.75f, 120},
                {eng::TouchPhase::Began, 2, 747.25f, 120},
                {eng::TouchPhase::Moved, 1, 213.5f, 120},
                {eng::TouchPhase::Ended, 2, 747.25f, 120},
                {eng::TouchPhase::Ended, 1, 213.5f, 120}};
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posted[i].phase, want[i].phase);
        EXPECT_EQ(posted[i].id, want[i].id);
        EXPECT_FLOAT_EQ(posted[i].at.x, want[i].x);
        EXPECT_FLOAT_EQ(posted[i].at.y, want[i].y);
    }
}

TEST_F(TouchScreenTest, ALiftedFingersIdIsGivenToTheNextAndStrayEventsAreIgnored) {
    finger(SDL_FINGERDOWN, 100, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 200, 0.9f, 0.5f);
    finger(SDL_FINGERUP, 100, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);   // takes id 1 again, not 3
    finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f);   // a repeated press of a finger already down
    finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f); // a finger never pressed
    finger(SDL_FINGERUP, 999, 0.5f, 0.5f);
    // Two presses, one lift and the press that reuses id 1; the last three events add nothing.
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[3].phase, eng::TouchPhase::Began);
    EXPECT_EQ(posted[3].id, 1);
}

TEST_F(TouchScreenTest, SdlsMouseCopiesOfTouchesAreDroppedAndTheRealMouseStillWorks) {
    finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. Passing them on would
    // report one finger twice.
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 854, 480);
    mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 900, 480);
    mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 900, 480);
    ASSERT_EQ(posted.size(), 1u) << "only the finger's own touch";
    mouse(SDL_MOUSEBUTTONDOWN, 0, 854, 480);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].id, 0);
    EXPECT_FLOAT_EQ(posted[1].at.x, 427);
    EXPECT_FLOAT_EQ(posted[1].at.y, 240);
}

TEST_F(TouchScreenTest, LosingFocusCancelsEveryFingerAndTheMouse) {
    finger(SDL_FINGERDOWN, 100, 0.1f, 0.5f);
    finger(SDL_FINGERDOWN, 200, 0.9f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 10);
    // Drops the three presses, leaving only what releaseAll reports.
    posted.clear();
    input.releaseAll();
    ASSERT_EQ(posted.size(), 3u);
    std::vector<int> ids;
    for (const Posted& p : posted) {
        EXPECT_EQ(p.phase, eng::TouchPhase::Cancelled);
        ids.push_back(p.id);
    }
    // Sorted because the order of the cancels does not matter, only that each touch gets one.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    finger(SDL_FINGERUP, 100, 0.1f, 0.5f);  // lifted after the cancel: nothing more
    EXPECT_EQ(posted.size(), 3u);
}
