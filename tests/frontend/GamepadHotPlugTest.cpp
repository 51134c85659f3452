// Gamepads plugged in and pulled out while the game runs, with SDL's virtual joysticks standing
// in for real pads: no hardware needed, and the events come through SDL's own queue.
#include "platform/sdl/DesktopInput.h"

#include "platform/input/Input.h"
#include "platform/services/TempDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

class GamepadHotPlugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::Reset();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL game controller subsystem: " << SDL_GetError();
    }
    void TearDown() override
    {
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
        Input::Reset();
    }

    // A standard pad; returns its device index.
    static int Plug()
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }

    // Delivers SDL's queued device events as the window's loop would.
    static void Pump(DesktopInput& input)
    {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Handle(e);
    }
};

TEST_F(GamepadHotPlugTest, EveryPadPlaysAndAPulledPadReleasesOnlyWhatItHeld)
{
    const int first = Plug();
    DesktopInput input;
    Pump(input);
    ASSERT_EQ(input.openGamepads(), 1) << "a pad there at start";

    const int second = Plug();
    Pump(input);
    ASSERT_EQ(input.openGamepads(), 2) << "a pad plugged in later";

    SDL_Joystick* a = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* b = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // Both hold A; the second also steers.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(b, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump(input);
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_GT(input.gamepadStick().x, 0.9f) << "the stick pushed furthest steers";

    // The first pad lets go: A stays down, the second still holds it.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    Pump(input);
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));

    // The second pad is pulled out while holding A and its stick: nothing stays down or steering.
    SDL_JoystickDetachVirtual(second);
    Pump(input);
    EXPECT_EQ(input.openGamepads(), 1);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FLOAT_EQ(input.gamepadStick().x, 0.0f);

    // The remaining pad still plays.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    Pump(input);
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::Start));
}

TEST_F(GamepadHotPlugTest, MappingsFromTheConfigFolderAreAddedAndABadFileIsNoFailure)
{
    Testing::TempDirectory dir;
    // A made-up pad: its GUID is nobody's, so only this file can give SDL its mapping.
    const char* guid = "03000000f1f100000100000000000000";
    Testing::WriteFile(dir / DesktopInput::kMappingsFile,
        std::string("# from the community database\n") + guid + ",Flotsam Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n");
    {
        DesktopInput input(dir.Path());
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        ASSERT_NE(mapping, nullptr) << "the mapping from " << (dir / DesktopInput::kMappingsFile);
        EXPECT_NE(std::string(mapping).find("Flotsam Test Pad"), std::string::npos) << mapping;
        SDL_free(mapping);
    }
    // A folder without the file, and a file that is not a mapping, leave the pads working.
    Testing::TempDirectory empty;
    DesktopInput none(empty.Path());
    Testing::WriteFile(empty / DesktopInput::kMappingsFile, "\x01\x02 not a mapping");
    DesktopInput garbled(empty.Path());
    EXPECT_EQ(garbled.openGamepads(), 0);
}

} // namespace
} // namespace Engine
