#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Velk::UI {

// Typed access to everything the game keeps between launches, for the screens and flows that
// read and write it. Nothing is cached: each call goes to the settings store, where every write
// is durable at once, so there is no save step and a full reset leaves nothing stale behind.
class SavedProgress {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    SavedProgress() = delete;

    // Levels completed so far; the player sees Level() + 1.
    static int Level();
    static int LevelNumber() { return Level() + 1; }
    // A won level: "Level" + 1.
    static void CompleteLevel();

    static int LevelStartCountAllTime();
    // One more level start; returns the new count.
    static int CountLevelStart();
    static int StageStartCountAllTime();
    // One more stage start (the first one ever writes 1); returns the new count.
    static int CountStageStart();

    static int ActiveSkin();
    // ActiveSkin when it names one of `skinCount` skins; otherwise 0, with a warning (the store
    // keeps what it holds).
    static int ActiveSkinOf(int skinCount);
    static void SetActiveSkin(int index);
    // Only a stored 1 unlocks; any other value reads as locked.
    static bool IsSkinUnlocked(int index);
    static void UnlockSkin(int index);

    static bool HasName();
    static std::string Name();
    static void SetName(const std::string& name);
    // "Player" and four digits, each drawn from 0 to 8.
    static std::string RandomDefaultName();
    // The longest name the start screen takes, in characters.
    static constexpr int kNameLimit = 16;
    // The stored name as it may be shown: cut to kNameLimit characters, and "Player" when it is
    // not UTF-8 text or holds control characters; either case is logged as a warning and the
    // stored value is left alone. Empty when no name is stored.
    static std::string ShownName();
    // Whether `name` is text a name may be: valid UTF-8 without control characters.
    static bool IsPrintableText(const std::string& name);
    // Stores a fresh default name when none is stored yet; returns the stored name.
    static std::string EnsureName();

    // The three settings toggles keep inverted flags: a stored 1 means the feature is off, 0
    // (or no key) on. A value with no meaning for the toggle (a "Sound" of 7, text where a number
    // belongs) reads as the default, on, with a warning; the store is not rewritten on a guess.
    // Haptics are still held back by any non-zero "Vibro" (HapticsSuppressed).
    static bool SoundOff();
    static void SetSoundOff(bool off);
    static bool VibroOff();
    static void SetVibroOff(bool off);
    // Haptics are held back by any non-zero "Vibro", not only by 1.
    static bool HapticsSuppressed();
    static bool WaterToggleOff();
    static void SetWaterToggleOff(bool off);
    // Unlike the toggles above, a stored 1 means the option is on (less motion).
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    // 0..1, kept as a whole percentage; kDefaultMusicVolume when absent; stored values outside
    // 0..100 are clamped when read.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static constexpr float kDefaultMusicVolume = 0.6f;

    static bool RateUsDone();
    static void SetRateUsDone();

    static bool HasLastOpen();
    // Nothing when the key is absent or its text cannot be read.
    static std::optional<TimePoint> LastOpen();
    static void SetLastOpen(TimePoint when);
    // Whole days since the stored "LastOpen", truncated; nothing when it cannot be read.
    static std::optional<int> DaysSinceLastOpen(TimePoint now);

    // Present once the player has answered the terms panel.
    static bool HasTermsChoice();
    static bool TermsAccepted();
    static void StoreTermsChoice(bool accepted);

    static void ClearExtraMoney();

    // The full reset: every key goes, including those other features wrote.
    static void DeleteAll();
};

} // namespace Velk::UI
