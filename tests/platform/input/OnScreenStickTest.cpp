/*
 * Checks how an on-screen stick turns a drag into a direction: the offset from the press point is
 * divided by the radius, zeroed inside the dead zone and capped at length 1. Tests either call the
 * pointer methods directly or put a pointer into Input and let Step run the stick's own update. A
 * direction set from code takes precedence over the drag until it is cleared.
 */
#include "platform/input/OnScreenStick.h"

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

class OnScreenStickTest : public Testing::EngineFixture {
protected:
    OnScreenStickTest()
    {
        stick = Make("Stick")->AddComponent<OnScreenStick>();
        // With a radius of 100 a drag in pixels reads as hundredths: 50 pixels give 0.5, and the
        // dead zone ends at 10 pixels.
        stick->radius = 100.0f;
        stick->deadZone = 0.1f;
    }

    OnScreenStick* stick = nullptr;
};

struct DragCase {
    Vector2 drag; // pixels from where the press began
    Vector2 expected;
};

TEST_F(OnScreenStickTest, DragGivesOffsetOverRadiusWithDeadZoneAndCap)
{
    const std::vector<DragCase> cases = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{9.0f, 0.0f}, {0.0f, 0.0f}},     // inside the dead zone
        {{0.0f, -10.0f}, {0.0f, -0.1f}},  // on its edge counts
        {{50.0f, 0.0f}, {0.5f, 0.0f}},    // half deflection, not rescaled
        {{30.0f, 40.0f}, {0.3f, 0.4f}},
        {{300.0f, 400.0f}, {0.6f, 0.8f}}, // capped at length 1, direction kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag.ToString());
        stick->PointerDown({500.0f, 500.0f});
        // The press at (500, 500) is the origin, so only the drag counts. For (300, 400) the
        // offset is (3, 4) with length 5, which is cut to (0.6, 0.8).
        stick->PointerMove(Vector2(500.0f, 500.0f) + c.drag);
        EXPECT_TRUE(stick->IsHeld());
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f);
        EXPECT_LE(stick->Direction().magnitude(), 1.0f + 1e-6f);
        stick->PointerUp();
        EXPECT_FALSE(stick->IsHeld());
        EXPECT_EQ(stick->Direction(), Vector2::zero());
    }
}

TEST_F(OnScreenStickTest, FollowsThePrimaryPointerFromWhereItWasPressed)
{
    Input::NewFrame(1.0f / 60.0f);
    Input::SetPointer({200.0f, 300.0f}, true);
    // Input must hold the new pointer state before Step, since the stick reads it during the
    // frame.
    Step();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(stick->Origin(), Vector2(200.0f, 300.0f));

    Input::NewFrame(1.0f / 60.0f);
    Input::SetPointer({200.0f, 380.0f}, true);
    Step();
    // The origin stays at the press point: (380 - 300) / 100 = 0.8.
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);

    Input::NewFrame(1.0f / 60.0f);
    Input::SetPointer({200.0f, 380.0f}, false);
    Step();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

TEST_F(OnScreenStickTest, InjectedDirectionIsClampedAndWinsUntilCleared)
{
    stick->PointerDown({0.0f, 0.0f});
    stick->PointerMove({50.0f, 0.0f});
    stick->SetDirection({0.0f, 3.0f});
    EXPECT_EQ(stick->Direction(), Vector2(0.0f, 1.0f));
    stick->SetDirection({0.05f, 0.0f}); // injected values skip the dead zone
    EXPECT_EQ(stick->Direction(), Vector2(0.05f, 0.0f));
    // The drag of 50 pixels was kept beneath the injected value, so clearing brings back 0.5
    // without another move.
    stick->ClearDirection();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
}

TEST_F(OnScreenStickTest, DisablingMidDragReleasesIt)
{
    stick->PointerDown({0.0f, 0.0f});
    stick->PointerMove({80.0f, 0.0f});
    // Disabling ends the press for good; enabling again must not resume the old drag.
    stick->SetEnabled(false);
    stick->SetEnabled(true);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
}

} // namespace
} // namespace Engine
