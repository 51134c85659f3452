#include "progress/SavedProgress.h"

#include "platform/math/Random.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "progress/StoredDate.h"
#include "progress/StoredKeys.h"

#include <algorithm>
#include <cmath>

namespace Velk::UI {

namespace {
Engine::SettingsStore& Store() { return Engine::Services::Settings(); }

int Increment(const char* key)
{
    const int next = Store().GetInt(key) + 1;
    Store().SetInt(key, next);
    return next;
}
} // namespace

int SavedProgress::Level() { return Store().GetInt(StoredKeys::Level); }
void SavedProgress::CompleteLevel() { Increment(StoredKeys::Level); }

int SavedProgress::LevelStartCountAllTime() { return Store().GetInt(StoredKeys::LevelStartCountAllTime); }
int SavedProgress::CountLevelStart() { return Increment(StoredKeys::LevelStartCountAllTime); }

int SavedProgress::StageStartCountAllTime() { return Store().GetInt(StoredKeys::StageStartCountAllTime); }

int SavedProgress::CountStageStart()
{
    if (!Store().HasKey(StoredKeys::StageStartCountAllTime)) {
        Store().SetInt(StoredKeys::StageStartCountAllTime, 1);
        return 1;
    }
    return Increment(StoredKeys::StageStartCountAllTime);
}

int SavedProgress::ActiveSkin() { return Store().GetInt(StoredKeys::ActiveSkin); }
void SavedProgress::SetActiveSkin(int index) { Store().SetInt(StoredKeys::ActiveSkin, index); }
bool SavedProgress::IsSkinUnlocked(int index) { return Store().GetInt(StoredKeys::UnlockedSkin(index)) == 1; }
void SavedProgress::UnlockSkin(int index) { Store().SetInt(StoredKeys::UnlockedSkin(index), 1); }

bool SavedProgress::HasName() { return Store().HasKey(StoredKeys::Name); }
std::string SavedProgress::Name() { return Store().GetString(StoredKeys::Name); }
void SavedProgress::SetName(const std::string& name) { Store().SetString(StoredKeys::Name, name); }

std::string SavedProgress::RandomDefaultName()
{
    std::string name = "Player";
    for (int i = 0; i < 4; ++i) name += std::to_string(Engine::Random::Range(0, 9));
    return name;
}

std::string SavedProgress::EnsureName()
{
    if (!HasName()) SetName(RandomDefaultName());
    return Name();
}

bool SavedProgress::SoundOff() { return Store().GetInt(StoredKeys::Sound) == 1; }
void SavedProgress::SetSoundOff(bool off) { Store().SetInt(StoredKeys::Sound, off ? 1 : 0); }
bool SavedProgress::VibroOff() { return Store().GetInt(StoredKeys::Vibro) == 1; }
void SavedProgress::SetVibroOff(bool off) { Store().SetInt(StoredKeys::Vibro, off ? 1 : 0); }
bool SavedProgress::HapticsSuppressed() { return Store().GetInt(StoredKeys::Vibro) != 0; }
bool SavedProgress::WaterToggleOff() { return Store().GetInt(StoredKeys::Water) == 1; }
void SavedProgress::SetWaterToggleOff(bool off) { Store().SetInt(StoredKeys::Water, off ? 1 : 0); }
bool SavedProgress::ReduceMotion() { return Store().GetInt(StoredKeys::ReduceMotion) == 1; }
void SavedProgress::SetReduceMotion(bool on) { Store().SetInt(StoredKeys::ReduceMotion, on ? 1 : 0); }

float SavedProgress::MusicVolume()
{
    if (!Store().HasKey(StoredKeys::MusicVolume)) return kDefaultMusicVolume;
    // A hand-edited store can hold anything; nothing outside 0..100 may reach the mixer.
    const int percent = std::clamp(Store().GetInt(StoredKeys::MusicVolume), 0, 100);
    return static_cast<float>(percent) / 100.0f;
}
void SavedProgress::SetMusicVolume(float volume)
{
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : kDefaultMusicVolume;
    Store().SetInt(StoredKeys::MusicVolume, static_cast<int>(std::lround(v * 100.0f)));
}

bool SavedProgress::RateUsDone() { return Store().GetInt(StoredKeys::RateUs) == 1; }
void SavedProgress::SetRateUsDone() { Store().SetInt(StoredKeys::RateUs, 1); }

bool SavedProgress::HasLastOpen() { return Store().HasKey(StoredKeys::LastOpen); }

std::optional<SavedProgress::TimePoint> SavedProgress::LastOpen()
{
    if (!HasLastOpen()) return std::nullopt;
    return StoredDate::Parse(Store().GetString(StoredKeys::LastOpen));
}

void SavedProgress::SetLastOpen(TimePoint when) { Store().SetString(StoredKeys::LastOpen, StoredDate::Format(when)); }

std::optional<int> SavedProgress::DaysSinceLastOpen(TimePoint now)
{
    const auto since = LastOpen();
    if (!since) return std::nullopt;
    return StoredDate::WholeDaysBetween(*since, now);
}

bool SavedProgress::HasTermsChoice() { return Store().HasKey(StoredKeys::TermsServiceShow); }
bool SavedProgress::TermsAccepted() { return Store().GetInt(StoredKeys::TermsServiceAccept) == 1; }

void SavedProgress::StoreTermsChoice(bool accepted)
{
    Store().SetInt(StoredKeys::TermsServiceAccept, accepted ? 1 : 0);
    Store().SetInt(StoredKeys::TermsServiceShow, 1);
}

void SavedProgress::ClearExtraMoney() { Store().SetInt(StoredKeys::ExtraMoney, 0); }

void SavedProgress::DeleteAll() { Store().DeleteAll(); }

} // namespace Velk::UI
