/*
 * Holds one shared pointer per service in a single process-wide state object. An accessor fills an
 * empty slot with its default on first use and returns that same object until a setter or Reset
 * changes the slot. Setters mostly just store the pointer, so null empties the slot and the next
 * access builds the default; the audio mixer is the exception, as it must receive the current
 * volume at once.
 */
#include "platform/services/Services.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioMixer.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/DevConsole.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/MemorySettingsStore.h"

namespace Engine {
namespace {

// An empty slot means that the default has not been built yet, not that the service is absent.
struct Installed {
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<AnalyticsClient> analytics;
    std::shared_ptr<EngineAnalytics> engineAnalytics;
    std::shared_ptr<DevConsole> console;
    std::shared_ptr<SocialSdk> socialSdk;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<AdMediation> adMediation;
    std::shared_ptr<AudioMixer> audioMixer;
};

// A function-local static is built on first call, so services can be reached even from another
// file's static initialisers.
Installed& State()
{
    static Installed installed;
    return installed;
}

// Returns a reference without sharing ownership: once the slot is replaced or reset, it dangles
// unless someone else still holds the shared pointer. Callers should ask again rather than keep
// it.
template <typename Interface, typename Default>
Interface& OrDefault(std::shared_ptr<Interface>& slot)
{
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

} // namespace

SettingsStore& Services::Settings() { return OrDefault<SettingsStore, MemorySettingsStore>(State().settings); }
void Services::SetSettings(std::shared_ptr<SettingsStore> store) { State().settings = std::move(store); }

AnalyticsClient& Services::Analytics() { return OrDefault<AnalyticsClient, AnalyticsClient>(State().analytics); }
void Services::SetAnalytics(std::shared_ptr<AnalyticsClient> client) { State().analytics = std::move(client); }

// The type is written with its namespace because, inside the class, the accessor's own name hides
// it.
Engine::EngineAnalytics& Services::EngineAnalytics()
{
    return OrDefault<Engine::EngineAnalytics, Engine::EngineAnalytics>(State().engineAnalytics);
}
void Services::SetEngineAnalytics(std::shared_ptr<Engine::EngineAnalytics> analytics)
{
    State().engineAnalytics = std::move(analytics);
}

DevConsole& Services::Console() { return OrDefault<DevConsole, DevConsole>(State().console); }
void Services::SetConsole(std::shared_ptr<DevConsole> console) { State().console = std::move(console); }

Engine::SocialSdk& Services::SocialSdk() { return OrDefault<Engine::SocialSdk, LocalSocialSdk>(State().socialSdk); }
void Services::SetSocialSdk(std::shared_ptr<Engine::SocialSdk> sdk) { State().socialSdk = std::move(sdk); }

Engine::Haptics& Services::Haptics() { return OrDefault<Engine::Haptics, HeadlessHaptics>(State().haptics); }
void Services::SetHaptics(std::shared_ptr<Engine::Haptics> haptics) { State().haptics = std::move(haptics); }

Engine::AdMediation& Services::AdMediation()
{
    return OrDefault<Engine::AdMediation, SimulatedAdNetwork>(State().adMediation);
}
void Services::SetAdMediation(std::shared_ptr<Engine::AdMediation> client) { State().adMediation = std::move(client); }

Engine::AudioMixer& Services::AudioMixer() { return OrDefault<Engine::AudioMixer, NullAudioMixer>(State().audioMixer); }
void Services::SetAudioMixer(std::shared_ptr<Engine::AudioMixer> mixer)
{
    // Null is replaced here rather than on the next access, because the line below needs a mixer
    // to call.
    State().audioMixer = mixer ? std::move(mixer) : std::make_shared<NullAudioMixer>();
    State().audioMixer->SetMasterVolume(AudioListener::volume());
}

// Builds no defaults itself; each service returns when it is next asked for.
void Services::Reset() { State() = Installed{}; }

} // namespace Engine
