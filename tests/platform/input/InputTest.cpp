/*
 * Feeds key, pointer and gamepad states into the static Input class and checks what the query
 * functions report. Setters change the state at once, and NewFrame closes the frame: it ends the
 * down and up edges and advances the smoothed axes by the given time. Tests therefore alternate
 * NewFrame, setters and queries in that order. The state is shared by the whole class, so a test
 * that loops over cases resets it itself.
 */
#include "platform/input/Input.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

class InputTest : public Testing::EngineFixture {
protected:
};

// One row of the key table: the raw value that an axis must show while this key alone is held.
struct AxisKeyCase {
    KeyCode key;
    const char* axis;
    float raw;
};

TEST_F(InputTest, ArrowsAndWasdDriveTheRawAxes)
{
    const std::vector<AxisKeyCase> cases = {
        {KeyCode::RightArrow, "Horizontal", 1.0f}, {KeyCode::D, "Horizontal", 1.0f},
        {KeyCode::LeftArrow, "Horizontal", -1.0f}, {KeyCode::A, "Horizontal", -1.0f},
        {KeyCode::UpArrow, "Vertical", 1.0f},      {KeyCode::W, "Vertical", 1.0f},
        {KeyCode::DownArrow, "Vertical", -1.0f},   {KeyCode::S, "Vertical", -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " key " + std::to_string(static_cast<int>(c.key)));
        // Starts each row with no key held, so a row that fails cannot spill into the next.
        Input::Reset();
        Input::SetKey(c.key, true);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw);
        // The other axis is read too, to show that a key drives one axis and leaves the second at
        // zero.
        const char* other = std::string(c.axis) == "Horizontal" ? "Vertical" : "Horizontal";
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(other), 0.0f);
        Input::SetKey(c.key, false);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), 0.0f);
    }
}

TEST_F(InputTest, OppositeKeysCancel)
{
    Input::SetKey(KeyCode::LeftArrow, true);
    // An arrow and a letter are mixed on purpose: -1 from the left arrow and +1 from D add up to
    // 0, so both key sets feed the same sum.
    Input::SetKey(KeyCode::D, true);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, SmoothedAxisRampsUpFallsBackAndSnapsThroughZeroOnReversal)
{
    Input::SetKey(KeyCode::RightArrow, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f); // no time has passed yet
    // The axis moves 3 units per second towards its raw value, so 0.1 s adds 0.3.
    Input::NewFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Input::NewFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    // Reading twice in one frame does not advance it twice.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    // A full second would add 3; the value stops at the raw target of 1.
    Input::NewFrame(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    Input::SetKey(KeyCode::RightArrow, false);
    // With the key released the axis falls at the same rate: 1 - 0.3 = 0.7.
    Input::NewFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);

    Input::SetKey(KeyCode::LeftArrow, true);
    // Reversal first drops the remaining 0.7 to zero and then moves 0.3 the other way. Without the
    // snap the result would be 0.7 - 0.3 = 0.4.
    Input::NewFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(InputTest, OverrideReplacesKeysClampedUntilCleared)
{
    Input::SetKey(KeyCode::W, true);
    // The override beats the held W key even with the opposite sign, and -2 is limited to -1.
    Input::SetAxisOverride("Vertical", -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    Input::SetAxisOverride("Vertical", 0.25f);
    Input::NewFrame(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.25f);
    // nullopt removes the override, and W, which was never released, counts again.
    Input::SetAxisOverride("Vertical", std::nullopt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, UnknownAxisNamesTheAxesThatExist)
{
    try {
        Input::GetAxis("Jump");
        // Reached only if GetAxis did not throw; without it a silent return would let the test
        // pass.
        FAIL() << "expected an error for an unknown axis";
    } catch (const std::invalid_argument& e) {
        // The message must quote both the name that was asked for and the names that would have
        // worked.
        EXPECT_NE(std::string(e.what()).find("\"Jump\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"Horizontal\""), std::string::npos);
    }
}

TEST_F(InputTest, KeyDownAndUpLastOneFrame)
{
    // Begins a frame of its own, so the edges below belong to this frame alone.
    Input::NewFrame(1.0f / 60.0f);
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    Input::NewFrame(1.0f / 60.0f);
    Input::SetKey(KeyCode::Space, true); // a repeat from the OS is not a new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Input::SetKey(KeyCode::Space, false);
    // The up edge is visible in the frame of the release, while GetKey is already false.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::NewFrame(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportsBothEdges)
{
    Input::NewFrame(1.0f / 60.0f);
    Input::SetKey(KeyCode::K, true);
    // Both edges are kept separately from the held state, so a tap shorter than a frame is not
    // lost although the key is up again when it is read.
    Input::SetKey(KeyCode::K, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
}

TEST_F(InputTest, PointerButtonEdgesAndPosition)
{
    Input::NewFrame(1.0f / 60.0f);
    // The pointer's pressed flag acts as mouse button 0, and its position gets a z of 0.
    Input::SetPointer({100.0f, 200.0f}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100.0f, 200.0f, 0.0f));

    Input::NewFrame(1.0f / 60.0f);
    // Moving while pressed updates the position without making a second down edge.
    Input::SetPointer({150.0f, 210.0f}, true);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::SetPointer({150.0f, 210.0f}, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7)); // out of range reads up rather than failing
}

TEST_F(InputTest, CapturedKeyboardSilencesKeysAndAxesButLetsReleasesThrough)
{
    Input::SetKey(KeyCode::D, true);
    // One second is enough to bring the smoothed axis to its full 1, so the zero below must come
    // from the capture and not from a slow ramp.
    Input::NewFrame(1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    Input::keyboardCaptured = true;
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The smoothed value reads zero at once, without a new frame and without ramping down.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    Input::NewFrame(1.0f / 60.0f);
    Input::SetKey(KeyCode::W, true); // typed into the console
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    // D was pressed before the capture began. Its release has to get through, or the key would
    // still count as held once the capture ends.
    Input::SetKey(KeyCode::D, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));

    Input::keyboardCaptured = false;
    // The press made during the capture was dropped rather than postponed, so W does not appear as
    // held now.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Uses the same fixture as the key tests; the unnamed namespace is reopened in the same source
// file, so InputTest is still visible here.
TEST_F(InputTest, GamepadButtonsGoDownForOneFrameStayHeldAndComeUpLikeKeys)
{
    Input::SetGamepadButton(GamepadButton::A, true);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::B));
    // A gamepad is not the keyboard: neither hides the other.
    EXPECT_FALSE(Input::anyKeyDown());
    Input::keyboardCaptured = true;
    // The down edge set above is still readable because capture hides the keyboard alone.
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    Input::keyboardCaptured = false;

    Input::NewFrame(0.016f);
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    Input::SetGamepadButton(GamepadButton::A, true); // a repeat is no new press
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));

    Input::SetGamepadButton(GamepadButton::A, false);
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    Input::NewFrame(0.016f);
    EXPECT_FALSE(Input::GetGamepadButtonUp(GamepadButton::A));

    // Held on purpose until Reset, which must clear gamepad buttons along with the rest.
    Input::SetGamepadButton(GamepadButton::Start, true);
    Input::SetGamepadButton(GamepadButton::Count, true); // not a button: ignored
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Count));
    Input::Reset();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::Start));
}

} // namespace
} // namespace Engine
