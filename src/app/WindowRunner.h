#pragma once

#include <functional>
#include <string>

namespace Engine {
class DevConsole;
class EngineLoop;
class Scene;
class SettingsStore;
} // namespace Engine

namespace Flotsam {

struct WindowOptions {
    // "sandbox" builds the test sea in code; any other name is handed to loadScene.
    std::string scene;
    // With frames > 0: render that many frames (1/60 s each), then exit.
    int frames = 0;
    // With frames: write the last frame here as PNG.
    std::string screenshot;
    // Remembers the window's size and fullscreen state; may be null.
    Engine::SettingsStore* settings = nullptr;
    // The console's command table; a fresh one with the static commands when null.
    Engine::DevConsole* console = nullptr;
    // Builds a named scene into the (already active) scene; false when the name is unknown.
    std::function<bool(const std::string& name, Engine::Scene& scene, Engine::EngineLoop& loop)> loadScene;
};

// Opens the desktop window and plays until it is closed (or for `frames` frames). Returns the
// process exit status: 0 when done, 2 with one line on stderr when there is no display or the
// window cannot be opened.
int RunWindow(const WindowOptions& options);

} // namespace Flotsam
