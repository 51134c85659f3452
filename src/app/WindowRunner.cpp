#include "app/WindowRunner.h"

#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#if FLOTSAM_HAS_FRONTEND
#include "platform/sdl/DesktopShell.h"
#endif

namespace Flotsam {

int RunWindow(const WindowOptions& options)
{
#if FLOTSAM_HAS_FRONTEND
    if (!Engine::DesktopShell::DisplayAvailable()) {
        std::cerr << "no display: use --headless\n";
        return 2;
    }
    std::unique_ptr<Engine::DesktopShell> shell;
    try {
        Engine::ShellOptions shellOptions;
        shellOptions.settings = options.settings;
        shellOptions.console = options.console;
        shellOptions.frames = options.frames;
        shellOptions.screenshot = options.screenshot;
        shellOptions.width = options.width;
        shellOptions.height = options.height;
        shellOptions.renderScale = options.renderScale;
        shellOptions.stepFrame = options.stepFrame;
        shell = std::make_unique<Engine::DesktopShell>(std::move(shellOptions));
    } catch (const std::exception& e) {
        std::cerr << "flotsam: " << e.what() << "\n";
        return 2;
    }

    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::EngineLoop loop(scene);
    const std::string& name = options.scene;
    if (!options.loadScene || !options.loadScene(name, scene, loop)) {
        std::cerr << "flotsam: there is no scene called \"" << name << "\" (try --scene Sandbox)\n";
        return 2;
    }

    int status = 0;
    try {
        status = shell->Run(loop);
    } catch (const std::exception& e) {
        std::cerr << "flotsam: " << e.what() << "\n";
        return 2;
    }
    if (options.frames > 0) {
        const auto& s = shell->stats();
        char line[384];
        std::snprintf(line, sizeof line,
                      "Window run: %d frames in %.2f s (%.1f fps); game %.2f ms/frame, drawing %.2f ms/frame; game clock %.3f s; "
                      "frame p50 %.2f ms, p99 %.2f ms; scene at %.0f%%",
                      s.frames, s.seconds, s.fps(), s.simulationMs, s.renderMs, Engine::Time::unscaledTime(), s.FrameMsPercentile(0.5),
                      s.FrameMsPercentile(0.99), s.renderScale * 100.0f);
        Engine::Debug::Log(line);
        if (s.partsTimed) {
            std::snprintf(line, sizeof line, "Frame parts: scene %.2f ms, stretch %.2f ms, UI %.2f ms, present %.2f ms per frame", s.sceneMs,
                          s.stretchMs, s.uiMs, s.presentMs);
            Engine::Debug::Log(line);
        }
    }
    return status;
#else
    (void)options;
    std::cerr << "flotsam: this build has no window front-end (SDL2 was not found); use --headless\n";
    return 2;
#endif
}

} // namespace Flotsam
