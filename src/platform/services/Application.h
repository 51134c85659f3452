#pragma once

#include "platform/services/SystemLanguage.h"
#include "platform/ui/Rect.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the running program and its device. The command line sets them once at
// start-up (--data-dir, --lang, --offline, --headless); everything else reads them.
class Application {
public:
    // The data directory: --data-dir, else $XDG_DATA_HOME/flotsam when that is an absolute
    // path (a relative one is ignored, as the XDG rules say), else ~/.local/share/flotsam.
    // Created on first use; throws std::runtime_error saying what to do when it cannot be.
    static const std::filesystem::path& dataPath();
    // Empty restores the default lookup.
    static void SetDataPath(const std::filesystem::path& path);
    // Where the default lookup points, without creating anything.
    static std::filesystem::path DefaultDataPath();
    // Preferences a player may edit (window, input, gamepad mappings): $XDG_CONFIG_HOME/flotsam,
    // else ~/.config/flotsam. The log: $XDG_STATE_HOME/flotsam, else ~/.local/state/flotsam.
    // With --data-dir both are the data directory, so a run given one leaves nothing elsewhere.
    // Neither is created here; empty when there is no home directory to put them in.
    static std::filesystem::path configPath();
    static std::filesystem::path statePath();

    // --lang, else the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage systemLanguage();
    // Every language the player would take, most wanted first: just --lang when given, else
    // LanguagesFromEnvironment. Localization takes the first it has a file for.
    static std::vector<SystemLanguage> systemLanguages();
    static void SetSystemLanguage(SystemLanguage language);

    // There is no portable way to ask a desktop whether the internet is reachable, so it is
    // a setting: reachable unless the run is --offline.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int screenWidth();
    static int screenHeight();
    // In pixels from the bottom-left corner; the whole screen unless a front-end says otherwise.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);

    // Frames per second the window aims for; -1 means uncapped.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Whether a window that loses the keyboard focus pauses the game: a player's setting, on by
    // default, kept in the settings store under a key of the front-end's own.
    static constexpr const char* kPauseOnFocusLossKey = "flotsam.window.pauseOnFocusLoss";
    static bool pauseOnFocusLoss();
    static void SetPauseOnFocusLoss(bool value);

    static bool isHeadless() { return isHeadless_; }
    static void SetIsHeadless(bool headless) { isHeadless_ = headless; }

    // Whether anyone sees the frames: the headless runner shows none, so work that only lays
    // out what the eye sees (never what play reads) may skip itself there. On by default, and in
    // tests, which check that layout.
    static bool presentsFrames() { return presentsFrames_; }
    static void SetPresentsFrames(bool value) { presentsFrames_ = value; }

    // Opens an http(s) address in the system browser; headless runs only log
    // "Open URL: <address>". Any other address is refused with a logged error.
    static bool OpenURL(const std::string& url);

    // Start-up defaults again (tests).
    static void Reset();

private:
    inline static std::filesystem::path configuredDataPath_;
    inline static std::filesystem::path resolvedDataPath_;
    inline static bool languageSet_ = false;
    inline static bool languageFromEnvironment_ = false;
    inline static SystemLanguage language_ = SystemLanguage::English;
    inline static NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    inline static bool safeAreaSet_ = false;
    inline static Rect safeArea_;
    inline static int targetFrameRate_ = -1;
    inline static bool isHeadless_ = true;
    inline static bool presentsFrames_ = true;
};

} // namespace Engine
