#pragma once

#include <memory>

namespace Engine {

class AnalyticsClient;
class DevConsole;
class EngineAnalytics;
class Haptics;
class SettingsStore;
class SocialSdk;

// Where game code finds the platform services. Start-up installs the real backends once
// (the SQLite store in the data directory, the analytics files, ...); until then, and after
// Reset, each accessor gives an in-memory or headless default, so tests and tools can run
// without any setup and replace only what they inspect. Passing nullptr to a setter restores
// that service's default.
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

    // Every service back to its default.
    static void Reset();
};

} // namespace Engine
