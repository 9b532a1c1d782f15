#include "frontends/desktop/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A virtual controller plugged in through SDL itself, so hot-plugging and the stick's dead zone run
// through the same events a real pad sends.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the mapper opens the pad when it is plugged in";
    }
    void TearDown() override {
        SDL_JoystickDetachVirtual(device);
        pump();
        SDL_Quit();
    }

    // Lets SDL turn the pad's state into events and feeds them all to the mapper.
    void pump() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e, {854, 480});
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }

    std::vector<std::string> posted;
    desktop::InputMapper input{{[this](const std::string& key, bool down) { posted.push_back((down ? "+" : "-") + key); },
                                [](eng::TouchPhase, int, eng::Vec2) {}}};
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

} // namespace

TEST_F(GamepadTest, TheStickAndButtonsPostTheKeyNamesOfTheControls) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);    // inside the dead zone: nothing
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);   // right
    axis(SDL_CONTROLLER_AXIS_LEFTX, 31000);   // still right: no second press
    axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up as well (SDL's y grows downward)
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // swung over to the left
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    button(SDL_CONTROLLER_BUTTON_A, true);    // press (fire, held, in a battle)
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_X, true);
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);  // the stick already holds left
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);              // the d-pad still does

    std::vector<std::string> expected = {"+pad-right", "+pad-up", "-pad-right", "+pad-left", "-pad-up",   "+pad-a",
                                         "-pad-a",     "+pad-b",  "+pad-x",     "+pad-start", "+pad-back"};
    EXPECT_EQ(posted, expected);

    posted.clear();
    SDL_JoystickDetachVirtual(device);  // unplugged with keys held: they all go up, once each
    pump();
    std::sort(posted.begin(), posted.end());
    std::vector<std::string> released = {"-pad-b", "-pad-back", "-pad-left", "-pad-start", "-pad-x"};
    EXPECT_EQ(posted, released);
    device = -1;
}
