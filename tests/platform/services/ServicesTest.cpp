/*
 * Exercises the process-wide registry through which game code reaches its services: the built-in
 * defaults, backends installed in their place, and the return to defaults. State lives in Services
 * between calls, so the fixture resets it after each test.
 */
#include "platform/services/Services.h"

#include "platform/services/AnalyticsClient.h"
#include "platform/services/DevConsole.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, DefaultsWorkWithoutSetupAndPersistBetweenCalls)
{
    Services::Reset();
    Services::Settings().SetInt("Money", 3);
    // The value is read through a second call to Settings(), so this fails if each call made a new
    // store.
    EXPECT_EQ(Services::Settings().GetInt("Money"), 3);
    EXPECT_FALSE(Services::Haptics().IsSupported());
    EXPECT_TRUE(dynamic_cast<HeadlessHaptics*>(&Services::Haptics()));
    EXPECT_TRUE(dynamic_cast<LocalSocialSdk*>(&Services::SocialSdk()));
    Services::Analytics().AddEvent("level_start");
    EXPECT_EQ(Services::Analytics().Buffered().size(), 1u);
    EXPECT_TRUE(Services::Analytics().FilePath().empty()) << "the default keeps events in memory";
    EXPECT_TRUE(Services::EngineAnalytics().FilePath().empty());
    Services::Console().RegisterCommand("x", "", [] {});
    EXPECT_TRUE(Services::Console().HasCommand("x"));
}

TEST_F(ServicesTest, InstalledBackendsAreWhatGameCodeReaches)
{
    auto store = std::make_shared<MemorySettingsStore>();
    store->SetString("Name", "Installed");
    Services::SetSettings(store);
    // Compares addresses, since a copy of the store would hold the same values and pass the check
    // on the name.
    EXPECT_EQ(&Services::Settings(), store.get());
    EXPECT_EQ(Services::Settings().GetString("Name"), "Installed");

    auto haptics = std::make_shared<HeadlessHaptics>();
    Services::SetHaptics(haptics);
    Services::Haptics().Vibrate();
    EXPECT_EQ(haptics->Calls().size(), 1u);

    // Null removes the installed store and brings back a default one. The test still holds the old
    // store, so its address cannot be reused and the comparison below means something.
    Services::SetSettings(nullptr);
    EXPECT_NE(&Services::Settings(), store.get());
    EXPECT_FALSE(Services::Settings().HasKey("Name"));
}

TEST_F(ServicesTest, ResetDropsEverythingInstalledOrRecorded)
{
    // Covers both a stored value and a registered command, so a Reset that forgot either service
    // would fail.
    Services::Settings().SetInt("Level", 2);
    Services::Console().RegisterCommand("call.win", "", [] {});
    Services::Reset();
    EXPECT_FALSE(Services::Settings().HasKey("Level"));
    EXPECT_FALSE(Services::Console().HasCommand("call.win"));
}

} // namespace
} // namespace Engine
