/*
 * Translates the command line into AppOptions. Each option is bound to a field that the parser
 * writes directly, with validators checking single values during the parse. Rules the validators
 * do not cover, such as one option needing another, are checked afterwards in ParseCommandLine.
 * Help, version requests and errors set exitCode and return early; a successful parse leaves it as
 * it was.
 */
#include "app/CommandLine.h"

#include "platform/content/SceneFiles.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace Flotsam {
namespace {

// CLI::Range lets NaN through (every comparison with it is false) and CLI::Number takes "nan"
// and "inf" as numbers; a number flag must hold a finite number inside its range.
CLI::Validator FiniteRange(double lowest, double highest)
{
    // A CLI11 validator returns an empty string to accept a value and the message to show
    // otherwise. Both bounds are included: for --frame-dt, 1 passes and 1.5 is refused.
    return CLI::Validator(
        [lowest, highest](std::string& text) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
                return "expected a finite number, got \"" + text + "\"";
            if (!(value >= lowest && value <= highest))
                return "expected a number in [" + CLI::detail::to_string(lowest) + ", " + CLI::detail::to_string(highest)
                    + "], got " + text;
            return {};
        },
        "FINITE in [" + CLI::detail::to_string(lowest) + " - " + CLI::detail::to_string(highest) + "]");
}

// SceneFiles decides what a valid name is; its complaint is passed on with an example added.
const CLI::Validator kSceneName(
    [](std::string& name) -> std::string {
        const std::string problem = Engine::SceneFiles::NameProblem(name);
        return problem.empty() ? std::string() : problem + " (e.g. --scene Sandbox)";
    },
    "NAME");

} // namespace

ParseResult ParseCommandLine(int argc, char** argv)
{
    ParseResult result;
    // The parser keeps references to these fields, so they must outlive the parse; being part of
    // result, they are also what the caller receives.
    AppOptions& o = result.options;
    CLI::App app{"Flotsam Fleet: steer a ship of rafts, grow it from debris, take on castaways, sink the boss."};
    app.set_version_flag("--version", std::string("flotsam ") + FLOTSAM_VERSION);
    app.add_flag("--headless", o.headless, "Run the scenes without a window, as fast as the CPU allows");
    app.add_flag("--autoplay", o.autoplay, "Let the built-in bot play");
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of simulated time")
        ->check(FiniteRange(0.0, 1.0e7));
    app.add_option("--frame-dt", o.frameDt, "Headless frame length in seconds (default 1/60)")
        ->check(FiniteRange(0.0001, 1.0));
    app.add_option("--seed", o.seed, "Seed the shared random source so that runs replay exactly");
    app.add_option("--data-dir", o.dataDir, "Where settings, logs, analytics and screenshots go");
    app.add_option("--content", o.contentDir, "The content folder to load (default: the one shipped with the build)");
    app.add_flag("--check-content", o.checkContent, "Load and validate every content file, report each fault, exit");
    app.add_flag("--offline", o.offline, "Behave as if the internet were unreachable");
    app.add_option("--lang", o.lang, "System language to report (English, Russian, French, ...)");
    app.add_option("--commands", o.commandsFile, "File of 'SECONDS COMMAND' lines typed into the console");
    app.add_option("--ads", o.ads, "Simulated ads, e.g. delay=1.5,fill=0.9,outcome=watch");
    app.add_option("--scene", o.scene, "Start this scene instead of the boot scene (e.g. sandbox)")->check(kSceneName);
    app.add_option("--frames", o.frames, "Render this many frames, then exit")->check(FiniteRange(1, 100000000));
    app.add_option("--screenshot", o.screenshot, "With --frames: write the last frame to this PNG file");
    app.add_option("--levels", o.levels, "With --autoplay: stop after this many levels are won or lost")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--memory-every", o.memoryEvery, "Headless: print resident memory every this many seconds of simulated time")
        ->check(FiniteRange(1.0, 1.0e7));
    BalanceOptions& b = o.balance;
    CLI::App* balance = app.add_subcommand("balance", "Let the bot play every level many times over and write the balance report");
    balance->add_option("--plays", b.plays, "Plays of each level (default 200)")->check(CLI::Range(1, 1000000));
    balance->add_option("--seeds", b.seeds, "Seeds to play, e.g. 1-200 or 3,7,9 (default 1 ... plays)");
    // Not the same as the game's own --levels: that one is a count, this one a list kept as text
    // for RunBalance to parse.
    balance->add_option("--levels", b.levels, "Levels to play, e.g. 1-5 or 2,4 (default 1-5)");
    balance->add_option("--jobs", b.jobs, "Plays at once (default: one per core)")->check(CLI::Range(1, 4096));
    balance->add_option("--out", b.out, "Folder for the report (default balance)");
    // --ads, --offline and --content write to the same fields as the game's options of those
    // names, so they work before or after the word "balance".
    balance->add_option("--ads", o.ads, "Simulated ads for every play, as for the game");
    balance->add_flag("--offline", o.offline, "Play every play offline (no advertisements)");
    balance->add_option("--content", o.contentDir, "The content folder to load");
    // The validator also lets 1 to 24 through; they are refused after the parse. It sees only
    // typed values, so the default -1 can still mean that nothing was given.
    app.add_option("--render-scale", o.renderScale,
                   "Draw the 3D scene at this percent of the window's side (25-100) and stretch it; 0 chooses by window size")
        ->check(CLI::Range(0, 100));
    // Stays text during the parse and is split into width and height below.
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Window size for this run, WIDTHxHEIGHT in pixels (e.g. 1080x1920)");
    try {
        app.parse(argc, argv);
        b.run = balance->parsed();
        // The values alone cannot show whether an option was typed: --plays 200 equals the
        // default. RunBalance needs the difference to compare --plays with --seeds.
        b.playsGiven = balance->count("--plays") > 0;
        b.seedsGiven = balance->count("--seeds") > 0;
    } catch (const CLI::CallForHelp& e) {
        // exit prints the requested text and returns the status to end with.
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
    // The validator starts at 1, so 0 can only mean that the option was not given.
    if (o.levels > 0 && !o.autoplay) {
        std::cerr << "flotsam: --levels needs --autoplay (see --help)\n";
        result.exitCode = 2;
        return result;
    }
    // 0 and the default -1 pass, 24 is refused and 25 is the lowest percentage accepted.
    if (o.renderScale > 0 && o.renderScale < 25) {
        std::cerr << "flotsam: --render-scale: " << o.renderScale << " is below 25; give 25 to 100, or 0 to choose by window size\n";
        result.exitCode = 2;
        return result;
    }
    if (!windowSize.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The count must be exactly 3, and the fourth conversion is there to catch trailing text:
        // "1080x1920" gives 3, "1080x1920p" gives 4 and "1080x" gives 2. Either case of the x is
        // accepted.
        if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 200 || h < 200 ||
            w > 16384 || h > 16384) {
            std::cerr << "flotsam: --window-size: \"" << windowSize << "\" is not WIDTHxHEIGHT with sides from 200 to 16384 (see --help)\n";
            result.exitCode = 2;
            return result;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    // Without a frame count there is no last frame to write. This is the final check, so it falls
    // through to the common return.
    if (!o.screenshot.empty() && o.frames <= 0) {
        std::cerr << "flotsam: --screenshot needs --frames N (see --help)\n";
        result.exitCode = 2;
    }
    return result;
}

} // namespace Flotsam
