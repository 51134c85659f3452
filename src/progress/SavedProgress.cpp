/*
 * Gives typed access to the stored progress, skins, player name, options, terms choice and last
 * visit. Nothing is cached: whatever touches stored data goes through Store() with a key from
 * StoredKeys. Stored values are not taken on faith, so several readers check, clamp or shorten
 * what they find, some with a warning, and leave the store itself as it was.
 */
#include "progress/SavedProgress.h"

#include "platform/content/Utf8Validator.h"
#include "platform/core/Debug.h"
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
    // The new count is what callers get back: with 4 stored, 5 is written and returned.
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
    // The first start is written as 1 outright, so it does not depend on what GetInt gives for a
    // missing key.
    if (!Store().HasKey(StoredKeys::StageStartCountAllTime)) {
        Store().SetInt(StoredKeys::StageStartCountAllTime, 1);
        return 1;
    }
    return Increment(StoredKeys::StageStartCountAllTime);
}

namespace {
// A flag stored as 0 or 1. Text under the key reads as 0 from GetInt; say so instead of
// silently taking it as "on".
int Flag(const char* key)
{
    // A key that was never written is an ordinary state, so it reads 0 without a warning.
    if (!Store().HasKey(key)) return 0;
    const int value = Store().GetInt(key);
    // This relies on GetString being empty for a value stored as a number; otherwise a plain 0
    // would be reported as text.
    if (value == 0 && !Store().GetString(key).empty()) {
        Engine::Debug::LogWarning(std::string("Stored \"") + key + "\" holds text where 0 or 1 is expected; reading 0 (on)");
        return 0;
    }
    // Callers take 1 as "off", so a stray number such as 7 falls through to 0 and leaves the
    // feature on.
    if (value == 0 || value == 1) return value;
    Engine::Debug::LogWarning(std::string("Stored \"") + key + "\" holds " + std::to_string(value) + "; 0 or 1 is expected, reading 0 (on)");
    return 0;
}
} // namespace

int SavedProgress::ActiveSkin() { return Store().GetInt(StoredKeys::ActiveSkin); }

int SavedProgress::ActiveSkinOf(int skinCount)
{
    const int stored = ActiveSkin();
    // With 5 skins, 0 to 4 pass while -1 and 5 show skin 0. The stored index is kept, so it counts
    // again if the number of skins grows.
    if (stored >= 0 && stored < skinCount) return stored;
    Engine::Debug::LogWarning("Stored \"ActiveSkin\" holds " + std::to_string(stored) + ", but there are " + std::to_string(skinCount) +
                              " skins; showing skin 0");
    return 0;
}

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

bool SavedProgress::IsPrintableText(const std::string& name)
{
    // Checked first, so the byte tests below can count on well-formed sequences.
    if (Engine::Utf8Validator::FindFault(name)) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Refuses the ASCII control characters, tab and newline included, and DEL. Bytes of
        // multi-byte characters are 0x80 or above and never match.
        if (c < 0x20 || c == 0x7F) return false;
        // U+0080..U+009F, the C1 controls.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0) return false;
    }
    return true;
}

std::string SavedProgress::ShownName()
{
    std::string name = Name();
    if (!IsPrintableText(name)) {
        Engine::Debug::LogWarning("Stored \"Name\" is not printable UTF-8 text (" + std::to_string(name.size()) + " bytes); showing \"Player\"");
        return "Player";
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them counts code points
        // instead of bytes, so a two-byte "é" adds one.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        // Reached only at the lead byte of the first character past the limit, so the cut never
        // splits a character and a name of exactly kNameLimit characters stays whole. Only the
        // local copy is shortened.
        if (characters == static_cast<std::size_t>(kNameLimit)) {
            Engine::Debug::LogWarning("Stored \"Name\" is longer than " + std::to_string(kNameLimit) + " characters; showing its start");
            name.resize(i);
            break;
        }
        ++characters;
    }
    return name;
}

std::string SavedProgress::EnsureName()
{
    // Only a missing key gets a random name; whatever is stored, even an empty string, is kept.
    if (!HasName()) SetName(RandomDefaultName());
    return Name();
}

bool SavedProgress::SoundOff() { return Flag(StoredKeys::Sound) == 1; }
void SavedProgress::SetSoundOff(bool off) { Store().SetInt(StoredKeys::Sound, off ? 1 : 0); }
bool SavedProgress::VibroOff() { return Flag(StoredKeys::Vibro) == 1; }
void SavedProgress::SetVibroOff(bool off) { Store().SetInt(StoredKeys::Vibro, off ? 1 : 0); }
// Unlike VibroOff, any non-zero number counts here and nothing is logged: a stored 2 suppresses
// haptics while VibroOff returns false.
bool SavedProgress::HapticsSuppressed() { return Store().GetInt(StoredKeys::Vibro) != 0; }
bool SavedProgress::WaterToggleOff() { return Flag(StoredKeys::Water) == 1; }
void SavedProgress::SetWaterToggleOff(bool off) { Store().SetInt(StoredKeys::Water, off ? 1 : 0); }
bool SavedProgress::ReduceMotion() { return Store().GetInt(StoredKeys::ReduceMotion) == 1; }
void SavedProgress::SetReduceMotion(bool on) { Store().SetInt(StoredKeys::ReduceMotion, on ? 1 : 0); }

float SavedProgress::MusicVolume()
{
    // A volume never set must give the default, not the silence that a stored 0 stands for.
    if (!Store().HasKey(StoredKeys::MusicVolume)) return kDefaultMusicVolume;
    // A hand-edited store can hold anything; nothing outside 0..100 may reach the mixer.
    const int percent = std::clamp(Store().GetInt(StoredKeys::MusicVolume), 0, 100);
    return static_cast<float>(percent) / 100.0f;
}
void SavedProgress::SetMusicVolume(float volume)
{
    // NaN has to be caught before the clamp, because std::clamp would pass it on to lround, which
    // has no meaningful result for it. Infinities take the default too.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : kDefaultMusicVolume;
    // Stored as a whole percentage, so finer steps are lost: 0.456 is written as 46 and reads back
    // as 0.46.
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
    // No date gives no answer instead of 0, which keeps a first visit apart from a second one on
    // the same day.
    if (!since) return std::nullopt;
    return StoredDate::WholeDaysBetween(*since, now);
}

bool SavedProgress::HasTermsChoice() { return Store().HasKey(StoredKeys::TermsServiceShow); }
bool SavedProgress::TermsAccepted() { return Store().GetInt(StoredKeys::TermsServiceAccept) == 1; }

void SavedProgress::StoreTermsChoice(bool accepted)
{
    // The answer goes in before the key that HasTermsChoice looks for, so a choice is reported as
    // made only once its answer is stored.
    Store().SetInt(StoredKeys::TermsServiceAccept, accepted ? 1 : 0);
    Store().SetInt(StoredKeys::TermsServiceShow, 1);
}

void SavedProgress::ClearExtraMoney() { Store().SetInt(StoredKeys::ExtraMoney, 0); }

// Empties the whole settings store, so the money balance and the options go along with the
// progress.
void SavedProgress::DeleteAll() { Store().DeleteAll(); }

} // namespace Velk::UI
