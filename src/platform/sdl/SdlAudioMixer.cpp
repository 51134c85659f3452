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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) throw std::runtime_error(std::string("no sound device: ") + SDL_GetError());
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioMixer::~SdlAudioMixer()
{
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
    return clips_.emplace(name, clip).first->second;
}

void SdlAudioMixer::Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop)
{
    auto clip = ClipFor(clipName);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == sourceId && v.main; });
    voices_.push_back({clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, true, sourceId});
}

void SdlAudioMixer::PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume)
{
    auto clip = ClipFor(clipName);
    std::lock_guard lock(mutex_);
    voices_.push_back({clip, 0, std::clamp(volume, 0.0f, 1.0f), false, false, sourceId});
}

void SdlAudioMixer::Stop(std::int64_t sourceId)
{
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == sourceId; });
}

void SdlAudioMixer::SetMasterVolume(float volume)
{
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t SdlAudioMixer::voiceCount() const
{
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
        const float gain = v.volume * master_;
        for (int i = 0; i < frames && v.position < s.size(); ++i) {
            const float x = s[v.position++] * gain;
            out[2 * i] += x;
            out[2 * i + 1] += x;
            if (v.loop && v.position == s.size()) v.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    // Soft limit: transparent at normal levels, rounding off the peaks when many voices stack.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

void SdlAudioMixer::Callback(void* self, unsigned char* stream, int bytes)
{
    static_cast<SdlAudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace Engine
