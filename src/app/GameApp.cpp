#include "app/GameApp.h"

#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace Flotsam {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

std::filesystem::path GameApp::ResolveDataDir() const
{
    if (!options_.dataDir.empty()) return options_.dataDir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "flotsam";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "flotsam";
}

std::filesystem::path GameApp::ResolveContentDir() const
{
    if (!options_.contentDir.empty()) return options_.contentDir;
    if (const char* env = std::getenv("FLOTSAM_CONTENT"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/<preset>/flotsam sits two levels below the source tree.
        auto candidate = exe.parent_path() / ".." / ".." / "content";
        if (std::filesystem::exists(candidate / "build.json", ec)) return std::filesystem::weakly_canonical(candidate, ec);
    }
    return std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content";
}

int GameApp::Run()
{
    if (options_.seed) Engine::Random::InitState(*options_.seed);
    std::error_code ec;
    const auto dataDir = ResolveDataDir();
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "flotsam: cannot create data directory " << dataDir << ": " << ec.message() << "\n";
        return 2;
    }
    Engine::Debug::SetLogFile(dataDir / "log.txt");
    Engine::Debug::Log("Flotsam Fleet " FLOTSAM_VERSION " starting; data directory " + dataDir.string());
    if (!options_.headless) {
        std::cerr << "flotsam: the window front-end is not built yet; use --headless\n";
        return 2;
    }
    return RunHeadless();
}

int GameApp::RunHeadless()
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::EngineLoop loop(scene);
    const float seconds = options_.seconds > 0.0f ? options_.seconds : 60.0f;
    loop.RunFor(seconds, options_.frameDt);
    Engine::Debug::Log("Headless run finished after " + std::to_string(Engine::Time::frameCount()) + " frames");
    return 0;
}

} // namespace Flotsam
