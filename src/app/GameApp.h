#pragma once

#include "app/AppOptions.h"
#include "platform/services/DataDirectoryLock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class CommandScript;
class EngineLoop;
class Scene;
} // namespace Engine

namespace Flotsam {

// Boots the engine the same way for both front-ends: data directory and its lock, log file,
// random seed, services, content and the first scene; then runs the window or the headless loop.
class GameApp {
public:
    // A --levels run in which nothing changed for this long (seconds of play) is stuck.
    static constexpr float kStallSeconds = 120.0f;
    // Exit status of such a run.
    static constexpr int kStalledStatus = 3;

    explicit GameApp(AppOptions options);
    ~GameApp();
    int Run();

    // One frame as both runners drive it: input roll-over, scripted commands, ads, the engine.
    void Frame(Engine::EngineLoop& loop, float dt);
    // The part of a frame after input: scripted commands, ads, the engine step.
    void StepGame(Engine::EngineLoop& loop, float dt);
    // Loads the first scene (the boot scene, or --scene NAME) into `scene`.
    void LoadFirstScene(Engine::Scene& scene);
    const AppOptions& options() const { return options_; }

private:
    int CheckContent();
    int StartServices();
    int RunHeadless();
    // The content folder to load, or empty when none was found; `tried` lists where it looked.
    std::filesystem::path ResolveContentDir(std::string& tried) const;

    AppOptions options_;
    std::filesystem::path contentDir_;
    Engine::DataDirectoryLock lock_;
    std::unique_ptr<Engine::CommandScript> commands_;
    // Seconds the game spent held by the pause menu, which the game's own clock does not count.
    double pausedSeconds_ = 0.0;
};

} // namespace Flotsam
