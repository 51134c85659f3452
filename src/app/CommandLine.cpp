#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace Flotsam {

ParseResult ParseCommandLine(int argc, char** argv)
{
    ParseResult result;
    AppOptions& o = result.options;
    CLI::App app{"Flotsam Fleet: steer a ship of rafts, grow it from debris, take on castaways, sink the boss."};
    app.set_version_flag("--version", std::string("flotsam ") + FLOTSAM_VERSION);
    app.add_flag("--headless", o.headless, "Run the scenes without a window, as fast as the CPU allows");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of simulated time")
        ->check(CLI::Number)->check(CLI::Range(0.0, 1.0e7));
    app.add_option("--frame-dt", o.frameDt, "Headless frame length in seconds (default 1/60)")
        ->check(CLI::Number)->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", o.seed, "Seed the shared random source so that runs replay exactly");
    app.add_option("--data-dir", o.dataDir, "Where settings, logs, analytics and screenshots go");
    app.add_option("--content", o.contentDir, "The content folder to load (default: the one shipped with the build)");
    app.add_flag("--check-content", o.checkContent, "Load and validate every content file, report each fault, exit");
    app.add_flag("--offline", o.offline, "Behave as if the internet were unreachable");
    app.add_option("--lang", o.lang, "System language to report (English, Russian, French, ...)");
    app.add_option("--commands", o.commandsFile, "File of 'SECONDS COMMAND' lines typed into the console");
    app.add_option("--ads", o.ads, "Simulated ads, e.g. delay=1.5,fill=0.9,outcome=watch");
    app.add_option("--scene", o.scene, "Start this scene instead of the boot scene (e.g. sandbox)");
    app.add_option("--frames", o.frames, "Render this many frames, then exit")->check(CLI::Number)->check(CLI::Range(1, 100000000));
    app.add_option("--screenshot", o.screenshot, "With --frames: write the last frame to this PNG file");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Window size for this run, WIDTHxHEIGHT in pixels (e.g. 1080x1920)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "flotsam: " << e.what() << " (see --help)\n";
        result.exitCode = 2;
        return result;
    }
    if (!windowSize.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 200 || h < 200 ||
            w > 16384 || h > 16384) {
            std::cerr << "flotsam: --window-size: \"" << windowSize << "\" is not WIDTHxHEIGHT with sides from 200 to 16384 (see --help)\n";
            result.exitCode = 2;
            return result;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.screenshot.empty() && o.frames <= 0) {
        std::cerr << "flotsam: --screenshot needs --frames N (see --help)\n";
        result.exitCode = 2;
    }
    return result;
}

} // namespace Flotsam
