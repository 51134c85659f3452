#pragma once

#include <memory>

namespace Engine {

class AdMediation;
class AnalyticsClient;
class AudioMixer;
class DevConsole;
class EngineAnalytics;
class Haptics;
class SettingsStore;
class SocialSdk;

// Where game code finds the platform services, and the one way to swap a backend. Start-up
// installs the real backends once (the SQLite store in the data directory, the analytics files,
// the simulated ad network with the command line's settings, the desktop's sound output, ...);
// until then, and after Reset, each accessor gives an in-memory or headless default, so tests and
// tools can run without any setup and replace only what they inspect. Passing nullptr to a setter
// restores that service's default.
class Services {
public:
    static SettingsStore& Settings();
    static void SetSettings(std::shared_ptr<SettingsStore> store);

    static AnalyticsClient& Analytics();
    static void SetAnalytics(std::shared_ptr<AnalyticsClient> client);

    static Engine::EngineAnalytics& EngineAnalytics();
    static void SetEngineAnalytics(std::shared_ptr<Engine::EngineAnalytics> analytics);

    static DevConsole& Console();
    static void SetConsole(std::shared_ptr<DevConsole> console);

    static Engine::SocialSdk& SocialSdk();
    static void SetSocialSdk(std::shared_ptr<Engine::SocialSdk> sdk);

    static Engine::Haptics& Haptics();
    static void SetHaptics(std::shared_ptr<Engine::Haptics> haptics);

    // The ad-mediation client; a SimulatedAdNetwork with default settings until one is installed.
    static Engine::AdMediation& AdMediation();
    static void SetAdMediation(std::shared_ptr<Engine::AdMediation> client);

    // The sound output; a silent NullAudioMixer until a front-end installs its own. A mixer
    // installed after the game muted itself starts muted too (AudioListener's volume).
    static Engine::AudioMixer& AudioMixer();
    static void SetAudioMixer(std::shared_ptr<Engine::AudioMixer> mixer);

    // Every service back to its default.
    static void Reset();
};

} // namespace Engine
