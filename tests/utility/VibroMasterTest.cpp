/*
 * Checks how the stored "Vibro" value and the device's haptic support together decide what
 * VibroMaster sends. The fixture places an in-memory settings store and a recording haptics
 * service in the global services; a test sets the two conditions, triggers haptics and compares
 * the recorded calls in order. The stored value is inverted: 0 or a missing key means on, and the
 * other values tried here mean off.
 */
#include "support/EngineFixture.h"

#include "platform/services/HeadlessHaptics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "utility/VibroMaster.h"

#include <memory>
#include <optional>

namespace Velk::Utility {
namespace {

using Engine::HapticTypes;
using Call = Engine::HeadlessHaptics::Call;

class VibroMasterTest : public Engine::Testing::EngineFixture {
protected:
    VibroMasterTest()
    {
        store = std::make_shared<Engine::MemorySettingsStore>();
        haptics = std::make_shared<Engine::HeadlessHaptics>();
        Engine::Services::SetSettings(store);
        Engine::Services::SetHaptics(haptics);
    }

    std::shared_ptr<Engine::MemorySettingsStore> store;
    std::shared_ptr<Engine::HeadlessHaptics> haptics;
};

// One row of the table. In `expected`, a call with a type is a typed haptic, a call with nullopt
// is the plain vibration, and an empty list means nothing was sent.
struct HapticCase {
    const char* name;
    std::optional<int> vibro;  // empty: the key was never written
    bool supported;
    std::vector<Call> expected;
};

class VibroMasterCases : public VibroMasterTest, public ::testing::WithParamInterface<HapticCase> {};

TEST_P(VibroMasterCases, HonoursTheSwitchAndFallsBackToAPlainVibration)
{
    const HapticCase& c = GetParam();
    // Writes only when the row has a value, so a missing key is tested apart from a stored 0.
    if (c.vibro) store->SetInt("Vibro", *c.vibro);
    haptics->SetSupported(c.supported);

    VibroMaster::UseHaptic(HapticTypes::RigidImpact);

    EXPECT_EQ(haptics->Calls(), c.expected);
}

// OffNoSupport shows that the plain fallback also obeys the switch. The row names become part of
// the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Switch, VibroMasterCases,
    ::testing::Values(HapticCase{"FreshInstallTyped", std::nullopt, true, {Call{HapticTypes::RigidImpact}}},
                      HapticCase{"OnTyped", 0, true, {Call{HapticTypes::RigidImpact}}},
                      HapticCase{"OnNoSupport", 0, false, {Call{std::nullopt}}},
                      HapticCase{"OffTyped", 1, true, {}},
                      HapticCase{"OffNoSupport", 1, false, {}},
                      HapticCase{"AnyNonZeroIsOff", 7, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibroMasterTest, ReadsTheSwitchOnEveryCall)
{
    haptics->SetSupported(true);
    VibroMaster::UseHaptic(HapticTypes::Failure);
    // The switch goes on, off, on. The second Failure is missing from the record and LightImpact
    // is there, so no earlier value was cached.
    store->SetInt("Vibro", 1);
    VibroMaster::UseHaptic(HapticTypes::Failure);
    store->SetInt("Vibro", 0);
    VibroMaster::UseHaptic(HapticTypes::LightImpact);

    EXPECT_EQ(haptics->Calls(), (std::vector<Call>{{HapticTypes::Failure}, {HapticTypes::LightImpact}}));
}

TEST_F(VibroMasterTest, UiBindingsPlaySelectionAndWarning)
{
    haptics->SetSupported(true);
    auto* master = Make("Vibro")->AddComponent<VibroMaster>();
    master->HapticSelect();
    master->HapticBack();

    EXPECT_EQ(haptics->Calls(), (std::vector<Call>{{HapticTypes::Selection}, {HapticTypes::Warning}}));
}

} // namespace
} // namespace Velk::Utility
