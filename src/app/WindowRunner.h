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
    // The scene to open, handed to loadScene (empty: the boot scene; "sandbox": the test sea).
    std::string scene;
    // With frames > 0: render that many frames (1/60 s each), then exit.
    int frames = 0;
    // With frames: write the last frame here as PNG.
    std::string screenshot;
    // Window size in pixels; 0 keeps the remembered size (captures: the default portrait size).
    int width = 0;
    int height = 0;
    // The 3D scene's size: 0 automatic, 25 to 100 percent of the window's side, -1 the preference.
    int renderScale = -1;
    // Remembers the window's size and fullscreen state; the game's store when null.
    Engine::SettingsStore* settings = nullptr;
    // The console's command table; the game's when null.
    Engine::DevConsole* console = nullptr;
    // One game frame in place of loop.Step(dt) (ads, scripted commands). The window has already
    // begun the input frame and delivered the device events: the hook must not call
    // Input::NewFrame. Empty: the window steps the loop and updates the ad client itself.
    std::function<void(Engine::EngineLoop& loop, float dt)> stepFrame;
    // Builds a named scene into the (already active) scene; false when the name is unknown.
    std::function<bool(const std::string& name, Engine::Scene& scene, Engine::EngineLoop& loop)> loadScene;
};

// Opens the desktop window and plays until it is closed (or for `frames` frames). Returns the
// process exit status: 0 when done, 2 with one line on stderr when there is no display or the
// window cannot be opened.
int RunWindow(const WindowOptions& options);

} // namespace Flotsam
