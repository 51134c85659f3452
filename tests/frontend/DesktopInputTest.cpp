/*
 * Feeds hand-made SDL controller events to DesktopInput and reads the result from the global Input
 * state. No frame passes between events, so the pressed and released flags of one test add up.
 */
#include "platform/sdl/DesktopInput.h"

#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

SDL_Event PadButton(Uint8 button, bool down)
{
    // Zeroed first, so the fields not set here have a known value.
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

class DesktopInputTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is reset on both sides of a test.
    DesktopInputTest() { Input::Reset(); }
    ~DesktopInputTest() override { Input::Reset(); }
};

TEST_F(DesktopInputTest, GamepadButtonsReachInputAsButtonsAndAsTheirKeys)
{
    DesktopInput input;
    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    // One press of A sets two states, the pad button and the Space key.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::X));

    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
}

TEST_F(DesktopInputTest, WhileTheConsoleHasTheKeyboardGamepadPressesWaitButReleasesPass)
{
    DesktopInput input;
    // Pressed before the capture, so only its release arrives during it.
    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_START, true));
    input.SetKeyboardCaptured(true);
    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B));
    input.Handle(PadButton(SDL_CONTROLLER_BUTTON_START, false));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start)) << "a button held when the console opened stays stuck";
    input.SetKeyboardCaptured(false);
}

} // namespace
} // namespace Engine
