#include "platform/services/HeadlessHaptics.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HeadlessHapticsTest, RecordsCallsInOrderAndReportsNoSupport)
{
    HeadlessHaptics haptics;
    EXPECT_FALSE(haptics.IsSupported());
    haptics.Haptic(HapticTypes::Success);
    haptics.Vibrate();
    haptics.Haptic(HapticTypes::SoftImpact);
    using Call = HeadlessHaptics::Call;
    // A plain Vibrate has no haptic type and is recorded as nullopt, in its place between the
    // typed calls.
    EXPECT_EQ(haptics.Calls(), (std::vector<Call>{{HapticTypes::Success}, {std::nullopt}, {HapticTypes::SoftImpact}}));
    haptics.ClearCalls();
    EXPECT_TRUE(haptics.Calls().empty());
    haptics.SetSupported(true);
    EXPECT_TRUE(haptics.IsSupported());
}

TEST(HeadlessHapticsTest, PlainVibrationReachesTheFallbackHookOnly)
{
    HeadlessHaptics haptics;
    int rumbles = 0;
    haptics.SetVibrateFallback([&] { ++rumbles; });
    haptics.Vibrate();
    haptics.Haptic(HapticTypes::HeavyImpact);
    // Two calls but one rumble: the typed Haptic call does not reach the hook.
    EXPECT_EQ(rumbles, 1);
}

TEST(HapticTypesTest, EveryTypeHasItsName)
{
    const char* names[] = {"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact",
        "RigidImpact", "SoftImpact"};
    // The array index is the enum value, so reordering the types breaks this test. The bound 9 is
    // written by hand and has to grow together with the array when a type is added.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(HapticTypesName(static_cast<HapticTypes>(i)), names[i]);
}

} // namespace
} // namespace Engine
