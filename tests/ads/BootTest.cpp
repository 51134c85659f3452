/*
 * Checks what the Boot component does when it is created and on its first frame, with a simulated
 * ad network, a local social SDK and a scene loader that only records indices. Creation deals with
 * the SDK; the first step starts the ads and asks for the game scene. UseSdk therefore has to run
 * before MakeBoot.
 */
#include "ads/Boot.h"

#include "ads/AdvertManager.h"

#include "support/EngineFixture.h"

#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Services.h"

#include <memory>
#include <vector>

namespace {

using Velk::Ads::AdvertManager;
using Velk::Ads::Boot;

class BootTest : public Engine::Testing::EngineFixture {
protected:
    BootTest()
    {
        Engine::Services::SetAdMediation(network);
        // The callback stores the requested index and builds nothing, so a load shows up only as
        // an entry in loads. Index 1 is "Game".
        Engine::SceneManager::Configure({"Boot", "Game"}, [this](Engine::Scene&, int index) { loads.push_back(index); });
    }

    void UseSdk(bool initialises)
    {
        sdk = std::make_shared<Engine::LocalSocialSdk>(initialises);
        Engine::Services::SetSocialSdk(sdk);
    }
    Boot* MakeBoot() { return Make("Boot")->AddComponent<Boot>(); }

    std::shared_ptr<Engine::SimulatedAdNetwork> network = std::make_shared<Engine::SimulatedAdNetwork>();
    std::shared_ptr<Engine::LocalSocialSdk> sdk;
    std::vector<int> loads;
};

TEST_F(BootTest, CreationStartsOrActivatesTheSocialSdk)
{
    struct Case {
        const char* name;
        bool initialises;
        bool startedBefore;
        int activations;
        bool failureLogged;
    };
    const Case cases[] = {
        {"first start", true, false, 1, false},
        {"already started", true, true, 1, false},
        {"start fails", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSdk(c.initialises);
        if (c.startedBefore) sdk->Init({}, {});
        // Capture begins after the optional early Init, so only messages from creating Boot are
        // seen.
        Engine::LogCapture log;
        MakeBoot();
        EXPECT_EQ(sdk->ActivationCount(), c.activations);
        EXPECT_EQ(log.Contains("Failed to Initialize the Social SDK"), c.failureLogged);
        // Even the failing start must not be logged at error level.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "Social SDK"));
    }
}

TEST_F(BootTest, TheSdkCoveringTheGamePausesIt)
{
    UseSdk(true);
    MakeBoot();
    sdk->SetGameShown(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    sdk->SetGameShown(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(BootTest, FirstFrameStartsTheAdsAndLoadsTheGameSceneOnce)
{
    UseSdk(true);
    // The Ref lets the last checks see whether the boot object outlives the load request.
    Engine::Ref<Engine::GameObject> boot(MakeBoot()->gameObject());
    EXPECT_FALSE(network->HasSdkKey());
    EXPECT_TRUE(loads.empty());

    Step();
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_TRUE(network->HasSdkKey());
    // The simulated network is advanced by hand here before its state is read.
    network->Update(0.1f);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(network->DescribeUnits(), std::vector<std::string>{"rewarded " + AdvertManager::RewardedAdID + ": loading"});

    // Further frames must not request the scene again.
    Step(3);
    EXPECT_TRUE(boot);
    EXPECT_EQ(loads, std::vector<int>{1});
}

} // namespace
