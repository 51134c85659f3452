#pragma once

#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/UiFonts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ConsoleWindow;
class DevConsole;
class EngineLoop;
class SceneRenderer;
class SceneTarget;
class SettingsStore;
class UiPainter;
class AdPanel;
class SdlAudioMixer;

struct ShellOptions {
    std::string title = "Flotsam Fleet";
    // Remembers the window's size, place and fullscreen state and holds the drawing
    // preferences; the preferences file in the config folder when null.
    SettingsStore* settings = nullptr;
    // The console's command table; the game's (Services) when null.
    DevConsole* console = nullptr;
    // Steps the game one frame instead of loop.Step(dt) (the runner's own frame: ads, scripted
    // commands). The shell has already begun the input frame and delivered the device events,
    // so the hook must not call Input::NewFrame. When empty, the shell also updates the ad client.
    std::function<void(EngineLoop& loop, float dt)> stepFrame;
    // 0: run until the window is closed. Otherwise stop after this many frames, each one a
    // fixed 1/60 s so that a capture shows the same moment on every machine.
    int frames = 0;
    // With frames: the last frame is written here as PNG.
    std::filesystem::path screenshot;
    // Window size in pixels for this run (not remembered); 0 keeps the stored or default size.
    int width = 0;
    int height = 0;
    // Keeps the window off screen (captures and benchmarks under a real display).
    bool hidden = false;
    // The 3D scene's size for this run (RenderScale: 0 automatic, 25 to 100 percent); below 0
    // the preference decides.
    int renderScale = -1;
};

// What a frames run measured, for the benchmark.
struct ShellStats {
    int frames = 0;
    double seconds = 0.0;
    // Wall time per frame spent stepping the game (everything but drawing and presenting).
    double simulationMs = 0.0;
    // Wall time per frame spent drawing the scene and the UI and presenting it.
    double renderMs = 0.0;
    // Wall time of each frame from the start of one to the start of the next, in ms.
    std::vector<double> frameMs;
    // The 3D scene's share of the window's side in the last frame.
    float renderScale = 1.0f;
    // With FLOTSAM_TIME_PARTS set, the renderer waits for each part of a frame to finish so that
    // the parts can be told apart (which makes the frame a little slower): the scene, its stretch
    // onto the window, the UI, and the present, in ms per frame.
    bool partsTimed = false;
    double sceneMs = 0.0, stretchMs = 0.0, uiMs = 0.0, presentMs = 0.0;
    double fps() const { return seconds > 0.0 ? frames / seconds : 0.0; }
    // The frame time that this share of frames (0..1) stays within; 0 without frames.
    double FrameMsPercentile(double share) const;
};

// The desktop window around the engine: SDL video, audio and game controllers, an OpenGL 3.3
// context, Dear ImGui, the scene renderer, the UI painter, the console, the advertisement
// panel and the input bridge, driving an EngineLoop frame by frame. Opening it throws
// std::runtime_error with a message a player can act on.
class DesktopShell {
public:
    explicit DesktopShell(ShellOptions options);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Runs frames until the window closes (or the frame count is reached); returns the exit status.
    int Run(EngineLoop& loop);
    const ShellStats& stats() const { return stats_; }

    // The window lost or regained the keyboard focus: with the player's setting on, losing it
    // pauses the game and asks for its pause menu; regaining it lifts only that pause, so the
    // menu stays until the player closes it.
    static void OnFocusChanged(bool focused);

    // Whether a display can be reached at all, checked before SDL is asked for a window so
    // that a machine without one gets a plain answer instead of a driver error.
    static bool DisplayAvailable();

private:
    bool PumpEvents();
    void RenderFrame(float time);
    void PublishScreenSize();

    ShellOptions options_;
    std::unique_ptr<SettingsStore> preferences_;
    std::unique_ptr<DesktopWindow> window_;
    UiFonts fonts_;
    DevConsole* console_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SceneTarget> sceneTarget_;
    int renderScalePercent_ = 0;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<ConsoleWindow> consoleWindow_;
    std::unique_ptr<AdPanel> adPanel_;
    std::unique_ptr<DesktopInput> input_;
    std::shared_ptr<SdlAudioMixer> mixer_;
    FramePacer pacer_;
    ShellStats stats_;
    bool imguiReady_ = false;
    bool quit_ = false;
    bool rendered_ = false;
};

} // namespace Engine
