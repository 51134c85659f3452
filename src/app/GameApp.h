#pragma once

#include "app/AppOptions.h"

#include <filesystem>

namespace Flotsam {

// Boots the engine the same way for both front-ends: data directory and its lock, log file,
// random seed, services, content and the first scene; then runs the window or the headless loop.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    int Run();

private:
    int RunHeadless();
    std::filesystem::path ResolveContentDir() const;
    std::filesystem::path ResolveDataDir() const;

    AppOptions options_;
};

} // namespace Flotsam
