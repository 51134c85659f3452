// A whole level of the real game played headless by the autoplay bot, from the boot scene to the
// level's end, on one core. Reports how many times faster than real time it runs: simulated
// seconds of play divided by the process CPU time the level took.
#include "ads/AdvertManager.h"
#include "bot/AutoplayBot.h"
#include "game/GameStatics.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/DevConsole.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Plays level 1 with `seed` until the bot finishes it; returns the simulated seconds.
double PlayLevel(std::uint32_t seed)
{
    const std::filesystem::path content = std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content";
    Engine::ResetStatics();
    Flotsam::ResetStatics();
    Engine::ProjectSettings::Load(content).Apply();
    Engine::Random::InitState(seed);
    Engine::Debug::SetQuiet(true);
    Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
    Engine::Services::SetAnalytics(std::make_shared<Engine::AnalyticsClient>());
    Engine::Services::SetEngineAnalytics(std::make_shared<Engine::EngineAnalytics>());
    Engine::Services::Console().CollectStatic();
    Engine::Application::Reset();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // As the headless runner: no frame is shown.
    Engine::Application::SetPresentsFrames(false);
    Velk::Ads::AdvertManager::Reset();
    auto network = std::make_shared<Engine::SimulatedAdNetwork>(Engine::AdSimulationSettings{}, seed);
    Engine::Services::SetAdMediation(network);
    Engine::Resources::SetContentRoot(content);
    Engine::SceneFiles::ConfigureSceneManager(content);

    double played = 0.0;
    {
        Engine::Scene scene;
        Engine::EngineLoop loop(scene);
        Engine::SceneManager::LoadNow(scene, 0);
        Engine::Ref<Flotsam::AutoplayBot> bot(Flotsam::AutoplayBot::Attach());
        constexpr float dt = 1.0f / 60.0f;
        // A level the bot cannot finish in an hour of play ends the measurement all the same.
        while (played < 3600.0 && bot && bot->LevelsFinished() < 1 && bot->SecondsWithoutProgress() < 120.0f) {
            network->Update(dt);
            loop.Step(dt);
            played += dt;
        }
    }
    Engine::Services::SetAdMediation(nullptr);
    Engine::SceneManager::Reset();
    Engine::Application::Reset();
    Engine::Services::Reset();
    Engine::Resources::ClearCache();
    Engine::ResetStatics();
    Flotsam::ResetStatics();
    return played;
}

void BM_AutoplayWholeLevel(benchmark::State& state)
{
    double simulated = 0.0, cpu = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const double before = CpuSeconds();
        simulated += PlayLevel(seed++);
        cpu += CpuSeconds() - before;
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = cpu > 0.0 ? simulated / cpu : 0.0;
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kSecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
