#pragma once

#include <string>

namespace Velk::UI {

// The one list of keys the game keeps in the settings store. Every other file names a key
// through here, so a typo cannot split one setting into two.
namespace StoredKeys {

inline constexpr const char* Money = "Money";
inline constexpr const char* Level = "Level";
inline constexpr const char* LevelStartCountAllTime = "LevelStartCountAllTime";
inline constexpr const char* StageStartCountAllTime = "StageStartCountAllTime";
inline constexpr const char* ActiveSkin = "ActiveSkin";
inline constexpr const char* UnlockedSkinPrefix = "UnlockedSkin";
inline constexpr const char* Name = "Name";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Vibro = "Vibro";
inline constexpr const char* Water = "Water";
// 1: no camera shake (for players who get queasy); absent or 0: the camera shakes at explosions.
inline constexpr const char* ReduceMotion = "ReduceMotion";
// Music loudness in whole percent (0 to 100), on top of the sound switch and the master volume.
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* LastOpen = "LastOpen";
inline constexpr const char* TermsServiceShow = "TermsServiceShow";
inline constexpr const char* TermsServiceAccept = "TermsServiceAccept";
inline constexpr const char* ExtraMoney = "ExtraMoney";

// "UnlockedSkin" followed by the index in decimal, no separator and no leading zeros.
inline std::string UnlockedSkin(int index) { return UnlockedSkinPrefix + std::to_string(index); }

} // namespace StoredKeys
} // namespace Velk::UI
