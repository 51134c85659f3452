/*
 * Checks the local replacement for a social SDK: initialisation with its callback, app activation,
 * and the notice that the game is hidden or shown. Init comes first, since activation is refused
 * and visibility changes are dropped before it.
 */
#include "platform/services/LocalSocialSdk.h"

#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(LocalSocialSdkTest, InitialisesInsideInitAndLogsEachActivation)
{
    LocalSocialSdk sdk;
    EXPECT_FALSE(sdk.IsInitialized());
    bool initializedInCallback = false;
    // The callback runs inside Init, and the initialised state must already be set by then,
    // because callers may use the SDK from the callback.
    sdk.Init([&] { initializedInCallback = sdk.IsInitialized(); }, nullptr);
    EXPECT_TRUE(initializedInCallback);

    LogCapture log;
    sdk.ActivateApp();
    sdk.ActivateApp();
    EXPECT_EQ(sdk.ActivationCount(), 2);
    EXPECT_EQ(log.Count("Social SDK: app activated"), 2u);
}

TEST(LocalSocialSdkTest, FailedInitialisationStillCallsBackAndRefusesActivation)
{
    // The false argument makes initialisation fail. The callback must still run once, or a caller
    // waiting for it would hang.
    LocalSocialSdk sdk(false);
    int callbacks = 0;
    sdk.Init([&] { ++callbacks; }, nullptr);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sdk.IsInitialized());

    LogCapture log;
    sdk.ActivateApp();
    // A refused activation is logged as an error and does not raise the count.
    EXPECT_EQ(sdk.ActivationCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "before the SDK was initialised"));
}

TEST(LocalSocialSdkTest, CoveringTheGameReachesTheHideCallback)
{
    LocalSocialSdk sdk;
    std::vector<bool> shown;
    sdk.SetGameShown(false);  // before Init: nobody to tell, and no crash
    // A null init callback is accepted.
    sdk.Init(nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); });
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    // Holds only the two changes made after Init; the earlier one is not replayed.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace Engine
