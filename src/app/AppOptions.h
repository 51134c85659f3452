#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Flotsam {

// `flotsam balance`: which plays to run and where the report goes.
struct BalanceOptions {
    bool run = false;
    int plays = 200;          // K plays per level, seeds 1 ... K unless `seeds` lists them
    bool playsGiven = false;
    std::string seeds;        // "1-200", "3,7,9"
    bool seedsGiven = false;
    std::string levels = "1-5";
    int jobs = 0;             // 0: one per core
    std::string out = "balance";
};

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
    BalanceOptions balance;
    int levels = 0;  // with --autoplay: stop after this many levels played to their end; 0: no limit
    float memoryEvery = 0.0f;  // headless: print the resident memory every this many simulated seconds; 0: never
    // --window-size WxH; 0 keeps the remembered (or, for captures, the default) size.
    int windowWidth = 0;
    int windowHeight = 0;
    // --render-scale: the 3D scene's side in percent of the window's, 0 automatic; -1 the preference.
    int renderScale = -1;
};

} // namespace Flotsam
