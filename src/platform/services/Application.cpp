/*
 * Keeps run-wide facts in static members and works out the directories, languages and safe area
 * that were not set explicitly. A configured data path overrides the separate config and state
 * locations as well. The resolved data directory and the first environment language are cached, so
 * their setters and Reset must keep the cached value and its flags in step.
 */
#include "platform/services/Application.h"

#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

#include "platform/core/Debug.h"
#include "platform/services/FileOps.h"
#include "platform/services/UrlOpener.h"
#include "platform/camera/Screen.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace Engine {
namespace {

std::filesystem::path HomeDirectory()
{
    // An unset, empty or relative HOME falls through to the user database entry, which must be
    // absolute too. An empty result tells the callers that there is no home.
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir == '/') {
        return entry->pw_dir;
    }
    return {};
}

// $<variable>/flotsam when that is an absolute path (the XDG rules ignore a relative one), else
// ~/<fallback>/flotsam.
std::filesystem::path XdgPath(const char* variable, const char* fallback)
{
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "flotsam";
    std::filesystem::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / fallback / "flotsam";
}

} // namespace

std::filesystem::path Application::DefaultDataPath() { return XdgPath("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path Application::configPath()
{
    // With a configured path this goes through dataPath(), so the call can create that directory
    // or throw; the default lookup only builds a path.
    if (!configuredDataPath_.empty()) return dataPath();
    return XdgPath("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Application::statePath()
{
    if (!configuredDataPath_.empty()) return dataPath();
    return XdgPath("XDG_STATE_HOME", ".local/state");
}

const std::filesystem::path& Application::dataPath()
{
    // The cache is filled only after every step below has succeeded, so a call that throws leaves
    // it empty and the next call tries again. The returned reference is to the cache itself: a
    // later SetDataPath or Reset changes what it shows.
    if (!resolvedDataPath_.empty()) return resolvedDataPath_;
    std::filesystem::path path = configuredDataPath_.empty() ? DefaultDataPath() : configuredDataPath_;
    if (path.empty()) {
        throw std::runtime_error("cannot find a data directory: HOME is not set; pass --data-dir DIR");
    }
    std::string error;
    if (!FileOps::EnsureDirectory(path, error)) {
        throw std::runtime_error(error + "; pass --data-dir DIR to use another directory");
    }
    std::error_code ec;
    // A relative path is fixed against the working directory of this moment, so a later change of
    // directory does not move the data. Normalising is purely textual: /a/./b/../c becomes /a/c.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) throw std::runtime_error("cannot resolve " + path.string() + ": " + ec.message() + "; pass --data-dir with an absolute path");
    resolvedDataPath_ = absolute.lexically_normal();
    return resolvedDataPath_;
}

void Application::SetDataPath(const std::filesystem::path& path)
{
    configuredDataPath_ = path;
    // Without this, dataPath() would go on returning the directory resolved earlier.
    resolvedDataPath_.clear();
}

SystemLanguage Application::systemLanguage()
{
    if (!languageSet_) {
        language_ = LanguageFromEnvironment();
        languageSet_ = true;
        // Records that the cached language was only looked up, so that systemLanguages() still
        // returns the full environment list after this call and not just this one language.
        languageFromEnvironment_ = true;
    }
    return language_;
}

std::vector<SystemLanguage> Application::systemLanguages()
{
    if (languageSet_ && !languageFromEnvironment_) return {language_};
    return LanguagesFromEnvironment();
}

void Application::SetSystemLanguage(SystemLanguage language)
{
    language_ = language;
    languageSet_ = true;
    languageFromEnvironment_ = false;
}

NetworkReachability Application::internetReachability() { return reachability_; }

void Application::SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

int Application::screenWidth() { return Screen::width(); }

int Application::screenHeight() { return Screen::height(); }

Rect Application::safeArea()
{
    // Until an area is set, the rectangle is built from the current screen size on each call, so
    // it follows a resize; a set area stays as given.
    if (safeAreaSet_) return safeArea_;
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Application::SetSafeArea(const Rect& area)
{
    safeArea_ = area;
    safeAreaSet_ = true;
}

bool Application::pauseOnFocusLoss()
{
    const SettingsStore& store = Services::Settings();
    // A missing key means true, and so does any stored value other than 0.
    return !store.HasKey(kPauseOnFocusLossKey) || store.GetInt(kPauseOnFocusLossKey) != 0;
}

void Application::SetPauseOnFocusLoss(bool value) { Services::Settings().SetInt(kPauseOnFocusLossKey, value ? 1 : 0); }

bool Application::OpenURL(const std::string& url)
{
    if (!isHeadless_) return UrlOpener::Open(url);
    // A headless run checks the address itself, since it does not go through UrlOpener::Open. An
    // accepted address returns true although nothing is opened.
    std::string reason;
    if (!UrlOpener::IsWebAddress(url, reason)) {
        Debug::LogError("Open URL refused (" + reason + ")");
        return false;
    }
    Debug::Log("Open URL: " + url);
    return true;
}

void Application::Reset()
{
    // The pause-on-focus-loss choice lives in the settings store, so it survives this.
    configuredDataPath_.clear();
    resolvedDataPath_.clear();
    languageSet_ = false;
    languageFromEnvironment_ = false;
    language_ = SystemLanguage::English;
    reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    safeAreaSet_ = false;
    safeArea_ = Rect();
    targetFrameRate_ = -1;
    isHeadless_ = true;
    presentsFrames_ = true;
}

} // namespace Engine
