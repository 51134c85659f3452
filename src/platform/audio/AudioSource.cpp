/*
 * Turns play requests into mixer calls and tracks separately, as end times on the real-time clock,
 * how long the sounds last; isPlaying relies on those times and never asks the mixer. Play and
 * PlayOneShot check the clip, then CanPlay, and only then set an end time and call the mixer under
 * this instance's id.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace Engine {

FLOTSAM_COMPONENT(AudioSource, "AudioSource", [](auto& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
});

namespace {
// Sounds run on the wall clock: a paused or slowed game does not stretch them.
double Now() { return Time::realtimeSinceStartupAsDouble(); }
} // namespace

bool AudioSource::CanPlay(const char* what) const
{
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource on \"") + gameObject()->name + "\": " + what +
                          " ignored, the source is disabled or its object inactive; enable it first");
        return false;
    }
    return true;
}

void AudioSource::Play()
{
    if (!clip) {
        Debug::LogWarning("AudioSource on \"" + gameObject()->name + "\": Play has no clip; set `clip` in its template");
        return;
    }
    if (!CanPlay("Play")) return;
    // Captured at the start of playback: changing `loop` afterwards does not affect isPlaying
    // until the next Play.
    looping_ = loop;
    mainEnd_ = Now() + clip->length();
    Services::AudioMixer().Play(GetInstanceID(), clip->name(), Mathf::Clamp01(volume), loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    if (!oneShot) {
        Debug::LogWarning("AudioSource on \"" + gameObject()->name + "\": PlayOneShot was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The later end wins: a 0.5 s one-shot started at 10.0 while another runs until 12.0 leaves
    // 12.0.
    oneShotEnd_ = std::max(oneShotEnd_, Now() + oneShot->length());
    Services::AudioMixer().PlayOneShot(GetInstanceID(), oneShot->name(), Mathf::Clamp01(volume * volumeScale));
}

void AudioSource::Stop()
{
    // Read before the fields are cleared, since isPlaying is computed from them. A source whose
    // sounds have run out sends no Stop.
    const bool wasPlaying = isPlaying();
    looping_ = false;
    mainEnd_ = 0.0;
    oneShotEnd_ = 0.0;
    if (wasPlaying) Services::AudioMixer().Stop(GetInstanceID());
}

bool AudioSource::isPlaying() const
{
    const double now = Now();
    return looping_ || now < mainEnd_ || now < oneShotEnd_;
}

void AudioSource::OnEnable()
{
    // Testing the clip here avoids Play's warning for a source that has none yet.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
