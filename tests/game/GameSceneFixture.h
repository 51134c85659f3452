#pragma once

#include "support/EngineFixture.h"

#include "ads/AdvertManager.h"
#include "balance/Generator.h"
#include "balance/LevelManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/DevConsole.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "platform/ui/PressCommand.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Velk::Testing {

// The shipped game from its boot scene, in process: settings, analytics and a simulated ad
// network in memory, the shipped content, and the frame loop paused while an advertisement is up
// (as the runners do). Tests drive it the way a player or a script does: by console lines and by
// pressing controls by name.
class GameSceneFixture : public Engine::Testing::EngineFixture {
protected:
    explicit GameSceneFixture(bool online = true, Engine::AdSimulationSettings::Outcome outcome = Engine::AdSimulationSettings::Outcome::Watch,
                              float fill = 1.0f, float loadDelay = 0.5f)
    {
        Engine::Services::SetSettings(settings);
        Engine::Services::SetAnalytics(analytics);
        Engine::Services::SetEngineAnalytics(engineAnalytics);
        Engine::Services::Console().CollectStatic();
        Engine::Application::Reset();
        if (!online) Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        Ads::AdvertManager::Reset();
        Engine::AdSimulationSettings ads;
        ads.loadDelay = loadDelay;
        ads.fill = fill;
        ads.duration = 2.0f;
        ads.outcome = outcome;
        network = std::make_shared<Engine::SimulatedAdNetwork>(ads, 7);
        network->reachability = [] { return Ads::AdvertManager::isConnect(); };
        Engine::Services::SetAdMediation(network);
        loop->paused = [this] { return network->IsShowing(); };

        const std::filesystem::path content = std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content";
        Engine::Resources::SetContentRoot(content);
        Engine::SceneFiles::ConfigureSceneManager(content);
        Engine::SceneManager::LoadNow(*scene, 0);
        Frames(3);
    }
    ~GameSceneFixture() override
    {
        scene.reset();
        Ads::AdvertManager::Reset();
        Engine::Services::SetAdMediation(nullptr);
        Engine::SceneManager::Reset();
        Engine::Application::Reset();
        Engine::Services::Reset();
        Engine::Resources::ClearCache();
    }

    // Frames of 1/60 s for the game and the ad network alike.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            network->Update(1.0f / 60.0f);
            Step();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static Engine::ConsoleResult Type(const std::string& line) { return Engine::Services::Console().Execute(line); }
    // Presses a control, failing the test with the console's reason when it cannot be pressed.
    static void Press(const std::string& control)
    {
        const Engine::ConsoleResult result = Type("ui.press " + control);
        ASSERT_TRUE(result.ok) << result.message;
    }
    // Waits (up to `seconds`) until the control can be pressed, then presses it.
    void PressWhenReady(const std::string& control, float seconds = 5.0f)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !Engine::PressCommand::CanPress(control); ++i) Frames(1);
        Press(control);
    }

    static Balance::LevelManager* Flow() { return Balance::LevelManager::Instance.get(); }
    static Balance::Generator* StageGenerator() { return Flow() ? Flow()->generatorComponent() : nullptr; }
    int Stored(const char* key) const { return settings->HasKey(key) ? settings->GetInt(key) : -1; }

    // Names of the main channel's events, flushed or not, oldest first.
    std::vector<std::string> MainEvents() const
    {
        std::vector<std::string> names;
        for (const auto& e : analytics->Written()) names.push_back(e.name);
        for (const auto& e : analytics->Buffered()) names.push_back(e.name);
        return names;
    }
    const Engine::AnalyticsEvent* LastMain(const std::string& name) const
    {
        const Engine::AnalyticsEvent* found = nullptr;
        for (const auto& e : analytics->Written())
            if (e.name == name) found = &e;
        for (const auto& e : analytics->Buffered())
            if (e.name == name) found = &e;
        return found;
    }

    std::shared_ptr<Engine::MemorySettingsStore> settings = std::make_shared<Engine::MemorySettingsStore>();
    std::shared_ptr<Engine::AnalyticsClient> analytics = std::make_shared<Engine::AnalyticsClient>();
    std::shared_ptr<Engine::EngineAnalytics> engineAnalytics = std::make_shared<Engine::EngineAnalytics>();
    std::shared_ptr<Engine::SimulatedAdNetwork> network;
};

} // namespace Velk::Testing
