#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Flotsam {

// Everything the command line can set. Defaults are what a player gets from a bare `flotsam`.
struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    bool checkContent = false;
    bool offline = false;
    float seconds = 0.0f;          // 0: run until quit (window) / 60 s (headless)
    float frameDt = 1.0f / 60.0f;  // headless frame length
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::string lang;
    std::string commandsFile;
    std::string ads;
    std::string scene;
    int frames = 0;
    std::string screenshot;
    // --window-size WxH; 0 keeps the remembered (or, for captures, the default) size.
    int windowWidth = 0;
    int windowHeight = 0;
};

} // namespace Flotsam
