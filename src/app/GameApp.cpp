#include "app/GameApp.h"

#include "app/BalanceRunner.h"
#include "app/MemoryReport.h"
#include "bot/AutoplayBot.h"
#include "sandbox/SandboxScene.h"

#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentError.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GamePause.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/CommandScript.h"
#include "platform/services/DevConsole.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/FileOps.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/SystemLanguage.h"

#if __has_include("app/WindowRunner.h") && defined(FLOTSAM_HAS_FRONTEND)
#include "app/WindowRunner.h"
#define FLOTSAM_WINDOW 1
#endif

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

namespace Flotsam {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

std::filesystem::path GameApp::ResolveContentDir(std::string& tried) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder named on purpose is taken as it is, so that its faults are reported against it
    // rather than silently replaced by another copy.
    auto named = [&](const fs::path& dir, const std::string& what) -> fs::path {
        if (fs::is_directory(dir, ec)) return dir;
        tried = what + " " + dir.string() + " is not a folder";
        return {};
    };
    if (!options_.contentDir.empty()) return named(options_.contentDir, "--content");
    if (const char* env = std::getenv("FLOTSAM_CONTENT"); env && *env) return named(env, "FLOTSAM_CONTENT");

    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        tried = "cannot read /proc/self/exe to find the folder beside the executable";
        return {};
    }
    // Installed: <prefix>/bin/flotsam with <prefix>/share/flotsam/content. From a build tree:
    // the checkout's content/ a few folders up (build/<preset>/flotsam, build/flotsam).
    std::vector<fs::path> candidates = {exe.parent_path() / FLOTSAM_INSTALLED_CONTENT};
    fs::path up = exe.parent_path();
    for (int level = 0; level < 3 && up.has_relative_path(); ++level) {
        up = up.parent_path();
        candidates.push_back(up / "content");
    }
    for (const auto& candidate : candidates) {
        // Named as the layout has it (not through symlinks), so the log says which layout it was.
        const fs::path dir = candidate.lexically_normal();
        if (fs::exists(dir / "build.json", ec)) return dir;
        tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    return {};
}

int GameApp::CheckContent()
{
    auto report = Engine::ContentChecker::CheckAll(contentDir_);
    for (const auto& fault : report.faults) std::cerr << fault << "\n";
    if (!report.ok()) {
        std::cerr << "flotsam: content check failed: " << report.faults.size() << " fault(s) in " << contentDir_.string() << "\n";
        return 1;
    }
    std::cout << "content OK: " << report.filesChecked << " files in " << contentDir_.string() << "\n";
    return 0;
}

int GameApp::StartServices()
{
    using Engine::Application;
    if (!options_.dataDir.empty()) Application::SetDataPath(options_.dataDir);
    std::filesystem::path dataDir;
    try {
        dataDir = Application::dataPath();
    } catch (const std::exception& e) {
        std::cerr << "flotsam: data directory: " << e.what() << "\n";
        return 2;
    }
    std::string error;
    if (!lock_.TryAcquire(dataDir, error)) {
        std::cerr << "flotsam: " << error << "\n";
        return 2;
    }
    // The log is state, not data (the XDG state folder; the data directory under --data-dir);
    // when that folder cannot be made the log still lands somewhere a player can find it.
    std::filesystem::path logDir = Application::statePath();
    if (std::string logError; logDir.empty() || !Engine::FileOps::EnsureDirectory(logDir, logError)) logDir = dataDir;
    Engine::Debug::SetLogFile(logDir / "log.txt");
    Engine::Debug::Log("Flotsam Fleet " FLOTSAM_VERSION " starting; data directory " + dataDir.string() + "; content " +
                       contentDir_.string());

    if (auto store = Engine::SqliteSettingsStore::Open(dataDir, error)) {
        Engine::Services::SetSettings(std::move(store));
    } else {
        // The game still starts; this session's progress just is not kept.
        Engine::Debug::LogError("Settings store unavailable (" + error + "); progress will not be saved this session");
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
    }
    Engine::Services::SetAnalytics(std::make_shared<Engine::AnalyticsClient>(dataDir));
    Engine::Services::SetEngineAnalytics(std::make_shared<Engine::EngineAnalytics>(dataDir));

    if (!options_.lang.empty()) {
        auto lang = Engine::ParseSystemLanguage(options_.lang);
        if (!lang) {
            std::cerr << "flotsam: --lang: unknown language \"" << options_.lang << "\"\n";
            return 2;
        }
        Application::SetSystemLanguage(*lang);
    }
    if (options_.offline) Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Application::SetIsHeadless(options_.headless);

    Engine::AdSimulationSettings adSettings;
    if (!options_.ads.empty()) {
        try {
            adSettings = Engine::AdSimulationSettings::Parse(options_.ads);
        } catch (const std::invalid_argument& e) {
            std::cerr << "flotsam: --ads: " << e.what() << "\n";
            return 2;
        }
    }
    auto ads = std::make_shared<Engine::SimulatedAdNetwork>(adSettings, options_.seed.value_or(Engine::SimulatedAdNetwork::kDefaultSeed));
    ads->reachability = [] { return Application::internetReachability() != Engine::NetworkReachability::NotReachable; };
    Engine::Services::SetAdMediation(ads);

    Engine::Services::Console().CollectStatic();
    if (!options_.commandsFile.empty()) {
        auto script = Engine::CommandScript::Load(options_.commandsFile, error, &Engine::Services::Console());
        if (!script) {
            std::cerr << "flotsam: --commands: " << error << "\n";
            return 2;
        }
        commands_ = std::make_unique<Engine::CommandScript>(std::move(*script));
    }
    return -1;
}

void GameApp::LoadFirstScene(Engine::Scene& scene)
{
    Engine::SceneFiles::ConfigureSceneManager(contentDir_);
    const std::string name = SandboxScene::SceneName(options_.scene);
    if (name.empty()) {
        Engine::SceneManager::LoadNow(scene, 0);
    } else if (int index = Engine::SceneManager::IndexOf(name); index >= 0) {
        Engine::SceneManager::LoadNow(scene, index);
    } else {
        Engine::SceneFiles::Populate(scene, contentDir_, name);
    }
}

void GameApp::Frame(Engine::EngineLoop& loop, float dt)
{
    // While an advertisement is up the game does not step, as on a phone; the ad's own clock runs.
    if (!loop.paused) loop.paused = [] { return Engine::Services::AdMediation().IsShowing(); };
    Engine::Input::NewFrame(dt);
    StepGame(loop, dt);
}

void GameApp::StepGame(Engine::EngineLoop& loop, float dt)
{
    Engine::Services::AdMediation().Update(dt);
    // The pause menu stops the game's clocks, but a script that paused the game must still be able
    // to resume it: time spent paused counts for the script (an advertisement's does not).
    if (Engine::GamePause::IsPaused() && !Engine::Services::AdMediation().IsShowing()) pausedSeconds_ += dt;
    if (commands_) {
        // Scripted commands follow the game's unscaled clock: the script's author reasons in seconds
        // of play, and a frozen game (a defeat, a menu) must not stop the script that unfreezes it.
        for (const auto& result :
             commands_->Advance(Engine::Time::realtimeSinceStartupAsDouble() + pausedSeconds_, Engine::Services::Console()))
            if (!result.ok) Engine::Debug::LogError(result.message);
    }
    loop.Step(dt);
}

int GameApp::Run()
{
    if (options_.balance.run) return RunBalance(options_);
    if (options_.seed) Engine::Random::InitState(*options_.seed);
    std::string tried;
    contentDir_ = ResolveContentDir(tried);
    if (contentDir_.empty()) {
        std::cerr << "flotsam: cannot find the game's content (" << tried
                  << "); pass --content DIR or set FLOTSAM_CONTENT to the folder that holds build.json\n";
        return 1;
    }
    Engine::Resources::SetDefaultContentRoot(contentDir_);
    Engine::Resources::SetContentRoot(contentDir_);
    if (options_.checkContent) return CheckContent();
    try {
        Engine::ProjectSettings::Load(contentDir_).Apply();
    } catch (const Engine::ContentError& e) {
        std::cerr << "flotsam: bad project settings: " << e.what() << "\n";
        return 1;
    }
    if (int code = StartServices(); code >= 0) return code;
    try {
        if (!options_.headless) {
#ifdef FLOTSAM_WINDOW
            WindowOptions window;
            window.scene = options_.scene;
            window.frames = options_.frames;
            window.screenshot = options_.screenshot;
            window.width = options_.windowWidth;
            window.height = options_.windowHeight;
            window.renderScale = options_.renderScale;
            // The window rolls input over itself, before it delivers the frame's device events.
            window.stepFrame = [this](Engine::EngineLoop& loop, float dt) { StepGame(loop, dt); };
            window.loadScene = [this](const std::string&, Engine::Scene& scene, Engine::EngineLoop&) {
                LoadFirstScene(scene);
                if (options_.autoplay) AutoplayBot::Attach();
                return true;
            };
            const int status = RunWindow(window);
            // Events the flow leaves buffered (a won level's finish) still reach their file.
            Engine::Services::Analytics().Flush();
            return status;
#else
            std::cerr << "flotsam: this build has no window front-end; use --headless\n";
            return 2;
#endif
        }
        return RunHeadless();
    } catch (const Engine::ContentError& e) {
        Engine::Debug::LogError(e.what());
        std::cerr << "flotsam: bad content: " << e.what() << "\n";
        return 1;
    }
}

int GameApp::RunHeadless()
{
    Engine::Time::Reset();
    // Nothing is shown: the ship labels' slide off the HUD bands is skipped.
    Engine::Application::SetPresentsFrames(false);
    Engine::Scene scene;
    Engine::EngineLoop loop(scene);
    LoadFirstScene(scene);
    Engine::Ref<AutoplayBot> bot;
    if (options_.autoplay) bot = Engine::Ref<AutoplayBot>(AutoplayBot::Attach());
    // With --levels the bot's levels end the run, unless --seconds comes first.
    const bool byLevels = options_.levels > 0;
    const float seconds = options_.seconds > 0.0f ? options_.seconds : (byLevels ? 1.0e7f : 60.0f);
    // Simulated seconds of play: frames spent behind an advertisement do not count.
    const double end = seconds - 1e-9;
    double played = 0.0;
    int status = 0;
    double nextMemoryLine = options_.memoryEvery > 0.0f ? 0.0 : end + 1.0;
    while (played < end) {
        if (played >= nextMemoryLine) {
            std::cout << MemoryReport::Line(played, scene.ObjectCount()) << std::endl;
            nextMemoryLine += options_.memoryEvery;
        }
        const bool showing = Engine::Services::AdMediation().IsShowing();
        Frame(loop, options_.frameDt);
        if (!showing) played += options_.frameDt;
        if (!byLevels) continue;
        const AutoplayBot* b = bot.get();
        if (b == nullptr || b->LevelsFinished() >= options_.levels) break;
        if (b->SecondsWithoutProgress() > kStallSeconds) {
            Engine::Debug::LogError("Autoplay: no progress for " + std::to_string(static_cast<int>(kStallSeconds)) +
                                    " s of play; the run is stopped as stuck");
            status = kStalledStatus;
            break;
        }
    }
    if (options_.memoryEvery > 0.0f) std::cout << MemoryReport::Line(played, scene.ObjectCount()) << std::endl;
    if (AutoplayBot* b = bot.get()) {
        b->LogSummary();
        if (byLevels) std::cout << b->Summary() << "\n";
    }
    Engine::Services::Analytics().Flush();
    Engine::Debug::Log("Headless run finished after " + std::to_string(Engine::Time::frameCount()) + " frames");
    return status;
}

} // namespace Flotsam
