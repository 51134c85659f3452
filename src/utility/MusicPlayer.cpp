/*
 * Carries the music volume from saved progress to the audio mixer, once at start and again after
 * each SetVolume.
 */
#include "utility/MusicPlayer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"

namespace Velk::Utility {

void MusicPlayer::Start() { ApplyStoredVolume(); }

void MusicPlayer::SetVolume(float volume)
{
    // Stored first, because ApplyStoredVolume reads the value back from saved progress instead of
    // taking it as an argument.
    UI::SavedProgress::SetMusicVolume(volume);
    ApplyStoredVolume();
}

void MusicPlayer::ApplyStoredVolume() { Engine::Services::AudioMixer().SetMusicVolume(UI::SavedProgress::MusicVolume()); }

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::MusicPlayer, "Velk.Utility.MusicPlayer",
                  [](auto& f) { f.StaticMethod("SetVolume", &Velk::Utility::MusicPlayer::SetVolume); });
