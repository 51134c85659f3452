/*
 * Turns play requests into voices and sums them into stereo float frames. Play and PlayOneShot
 * fetch a clip through ClipFor and append a voice; Stop only starts a fade, and Mix alone advances
 * voices and erases the finished ones. With a device open, SDL calls Mix from its audio thread
 * through Callback, so the voices, the clip cache and the volumes are shared under mutex_.
 */
#include "platform/sdl/SdlAudioMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

SdlAudioMixer::SdlAudioMixer(bool openDevice)
{
    master_ = AudioListener::volume();
    if (!openDevice) return;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no sound: ") + SDL_GetError());
    SDL_AudioSpec want{};
    want.freq = ClipSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no changes to the format, so SDL converts for the hardware and Callback
    // gets the stereo floats at kSampleRate that Mix writes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) throw std::runtime_error(std::string("no sound device: ") + SDL_GetError());
    // A device opens paused; callbacks begin here, once master_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioMixer::~SdlAudioMixer()
{
    // Closing ends the callbacks before the members they use are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

std::shared_ptr<const SynthClip> SdlAudioMixer::ClipFor(const std::string& name)
{
    {
        std::lock_guard lock(mutex_);
        if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    }
    // Synthesised outside the lock so the audio thread never waits on it.
    auto clip = std::make_shared<const SynthClip>(ClipSynth::Make(name));
    if (clip->seconds() > 0.0f) AudioClip::RegisterLength(name, clip->seconds());
    std::lock_guard lock(mutex_);
    // If another thread added the name meanwhile, emplace keeps that clip and this copy is
    // dropped. One pointer per name matters because PlayOneShot compares clips by pointer.
    return clips_.emplace(name, clip).first->second;
}

void SdlAudioMixer::Release(Voice& v)
{
    // A voice already fading keeps its count; restarting it would jump the gain back to full.
    if (v.releasing == 0) v.releasing = kRelease;
}

void SdlAudioMixer::Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop)
{
    auto clip = ClipFor(clipName);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == sourceId && v.main) {
            // No longer main, the old voice fades out underneath the new one, and the next Play
            // passes it by.
            v.main = false;
            Release(v);
        }
    // The values follow the order of Voice's fields, so reordering the struct means changing this
    // and PlayOneShot.
    voices_.push_back({clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, true, sourceId, 0, clip->music ? kMusicFadeIn : 0, 0});
}

void SdlAudioMixer::PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume)
{
    auto clip = ClipFor(clipName);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == sourceId && v.clip == clip && !v.main && v.releasing == 0 && v.position < kSameStart) {
            // The louder request wins: 0.4 followed at once by 0.7 leaves one voice at 0.7. Voices
            // already fading don't count as a match, since they are about to fall silent.
            v.volume = std::max(v.volume, std::clamp(volume, 0.0f, 1.0f));
            return;
        }
    voices_.push_back({clip, 0, std::clamp(volume, 0.0f, 1.0f), false, false, sourceId, 0, clip->music ? kMusicFadeIn : 0, 0});
}

void SdlAudioMixer::Stop(std::int64_t sourceId)
{
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == sourceId) {
            v.main = false;
            Release(v);
        }
}

void SdlAudioMixer::SetMasterVolume(float volume)
{
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioMixer::SetMusicVolume(float volume)
{
    std::lock_guard lock(mutex_);
    music_ = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t SdlAudioMixer::voiceCount() const
{
    // Fading voices are still counted, until the Mix that ends them.
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SdlAudioMixer::Mix(float* out, int frames)
{
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = v.clip->samples;
        if (s.empty()) continue;
        const float gain = v.volume * master_ * (v.clip->music ? music_ : 1.0f);
        for (int i = 0; i < frames && v.position < s.size(); ++i) {
            float x = s[v.position++] * gain;
            // The gain climbs from 0, reaching half after one second of music. It follows played
            // rather than position, so a loop that wraps does not swell in again.
            if (v.played < v.fadeIn) x *= static_cast<float>(v.played++) / static_cast<float>(v.fadeIn);
            if (v.releasing > 0) {
                x *= static_cast<float>(v.releasing) / kRelease;
                if (--v.releasing == 0) {
                    // Jumping to the end and clearing loop stops this voice's frames and lets the
                    // erase below remove it.
                    v.position = s.size();
                    v.loop = false;
                }
            }
            out[2 * i] += x;
            out[2 * i + 1] += x;
            if (v.loop && v.position == s.size()) v.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Peak limiter: the gain drops at once to what keeps the sample under the ceiling and
    // recovers over about 50 ms, so loud moments are turned down instead of squared off.
    constexpr float recovery = 1.0f / (0.05f * ClipSynth::kSampleRate);
    for (int i = 0; i < frames; ++i) {
        const float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
        limiterGain_ = std::min(1.0f, limiterGain_ + recovery);
        // A peak of 1.782 sets the gain to 0.5, which puts the sample at 0.891; climbing back to 1
        // then takes about 25 ms. Both channels share one gain.
        if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        out[2 * i] *= limiterGain_;
        out[2 * i + 1] *= limiterGain_;
    }
}

void SdlAudioMixer::Callback(void* self, unsigned char* stream, int bytes)
{
    // SDL counts bytes and Mix counts frames of two floats: 8192 bytes are 1024 frames.
    static_cast<SdlAudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace Engine
