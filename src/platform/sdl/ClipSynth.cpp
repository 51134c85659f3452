#include "platform/sdl/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {

namespace {

constexpr float kTau = 6.28318530718f;

class Voice {
public:
    explicit Voice(float seconds) : out_(static_cast<std::size_t>(seconds * ClipSynth::kSampleRate), 0.0f) {}

    float t(std::size_t i) const { return static_cast<float>(i) / ClipSynth::kSampleRate; }
    std::size_t size() const { return out_.size(); }
    float& operator[](std::size_t i) { return out_[i]; }

    // A tone gliding from f0 to f1 over [start, start + length), with a fast attack and an
    // exponential decay of `decay` per second.
    void Tone(float start, float length, float f0, float f1, float gain, float decay, bool square = false)
    {
        float phase = 0.0f;
        for (std::size_t i = 0; i < size(); ++i) {
            float local = t(i) - start;
            if (local < 0.0f || local >= length) continue;
            float f = f0 + (f1 - f0) * (local / length);
            phase += kTau * f / ClipSynth::kSampleRate;
            float wave = square ? (std::sin(phase) >= 0.0f ? 0.6f : -0.6f) : std::sin(phase);
            float env = std::min(1.0f, local * 400.0f) * std::exp(-decay * local);
            out_[i] += wave * env * gain;
        }
    }
    // Filtered noise: `smooth` near 1 gives a dull rumble, near 0 a hiss.
    void Noise(float start, float length, float gain, float decay, float smooth, std::uint32_t seed)
    {
        float low = 0.0f;
        for (std::size_t i = 0; i < size(); ++i) {
            float local = t(i) - start;
            if (local < 0.0f || local >= length) continue;
            seed = seed * 1664525u + 1013904223u;
            float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
            low = low * smooth + white * (1.0f - smooth);
            float env = std::min(1.0f, local * 300.0f) * std::exp(-decay * local);
            out_[i] += low * env * gain * (smooth > 0.5f ? 3.0f : 1.0f);
        }
    }
    std::vector<float> Take()
    {
        // Normalise to a common peak so the recipes mix at comparable loudness.
        float peak = 0.0f;
        for (float s : out_) peak = std::max(peak, std::fabs(s));
        if (peak > 0.0f)
            for (float& s : out_) s = s / peak * 0.8f;
        return std::move(out_);
    }

private:
    std::vector<float> out_;
};

bool Mentions(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

} // namespace

float SynthClip::seconds() const { return static_cast<float>(samples.size()) / ClipSynth::kSampleRate; }

SynthClip ClipSynth::Make(std::string_view rawName)
{
    std::string name(rawName);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;

    SynthClip clip;
    if (Mentions(name, {"explo", "barrel", "boom"})) {
        Voice v(1.2f);
        v.Noise(0.0f, 1.2f, 1.0f, 3.5f, 0.97f, hash);
        v.Tone(0.0f, 0.8f, 90.0f, 35.0f, 0.8f, 4.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"battle", "fight"})) {
        // A two-second drum loop: kick on the beat, snare on the off-beat.
        Voice v(2.0f);
        for (int beat = 0; beat < 8; ++beat) {
            float at = beat * 0.25f;
            if (beat % 2 == 0) v.Tone(at, 0.2f, 120.0f, 45.0f, 0.9f, 14.0f);
            else v.Noise(at, 0.15f, 0.5f, 20.0f, 0.3f, hash + static_cast<std::uint32_t>(beat));
        }
        clip.samples = v.Take();
        clip.loops = true;
    } else if (Mentions(name, {"move", "motor", "engine", "sail"})) {
        // Water rushing past the hull with a slow swell; whole cycles so the loop has no seam.
        Voice v(2.0f);
        v.Noise(0.0f, 2.0f, 0.6f, 0.0f, 0.9f, hash);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] *= 0.7f + 0.3f * std::sin(kTau * v.t(i) * 1.0f);
        clip.samples = v.Take();
        clip.loops = true;
    } else if (Mentions(name, {"shot", "shoot", "gun"})) {
        Voice v(0.25f);
        v.Noise(0.0f, 0.25f, 1.0f, 22.0f, 0.2f, hash);
        v.Tone(0.0f, 0.12f, 400.0f, 120.0f, 0.5f, 25.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"refus", "notconnect", "deny", "fail"})) {
        Voice v(0.35f);
        v.Tone(0.0f, 0.15f, 180.0f, 170.0f, 0.7f, 4.0f, true);
        v.Tone(0.17f, 0.18f, 140.0f, 130.0f, 0.7f, 4.0f, true);
        clip.samples = v.Take();
    } else if (Mentions(name, {"board", "onboat", "crew"})) {
        Voice v(0.3f);
        v.Tone(0.0f, 0.3f, 440.0f, 880.0f, 0.7f, 6.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"join", "raft", "connect"})) {
        // Wood knocking on wood.
        Voice v(0.3f);
        v.Tone(0.0f, 0.3f, 210.0f, 180.0f, 0.8f, 18.0f);
        v.Noise(0.0f, 0.08f, 0.4f, 40.0f, 0.6f, hash);
        clip.samples = v.Take();
    } else if (Mentions(name, {"coin", "money", "chest", "gold"})) {
        Voice v(0.45f);
        v.Tone(0.0f, 0.45f, 988.0f, 988.0f, 0.6f, 9.0f);
        v.Tone(0.08f, 0.37f, 1319.0f, 1319.0f, 0.6f, 7.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"click", "ui", "button", "tap"})) {
        Voice v(0.06f);
        v.Tone(0.0f, 0.06f, 1800.0f, 1200.0f, 0.6f, 60.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"win", "victory"})) {
        Voice v(0.9f);
        const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
        for (int i = 0; i < 4; ++i) v.Tone(i * 0.15f, 0.9f - i * 0.15f, notes[i], notes[i], 0.5f, 3.0f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"lose", "defeat", "death"})) {
        Voice v(1.0f);
        const float notes[] = {392.0f, 330.0f, 262.0f};
        for (int i = 0; i < 3; ++i) v.Tone(i * 0.25f, 1.0f - i * 0.25f, notes[i], notes[i] * 0.97f, 0.6f, 2.5f);
        clip.samples = v.Take();
    } else if (Mentions(name, {"progress", "stage", "level", "upgrade"})) {
        Voice v(0.5f);
        v.Tone(0.0f, 0.5f, 660.0f, 1320.0f, 0.6f, 5.0f);
        v.Tone(0.1f, 0.4f, 990.0f, 1980.0f, 0.3f, 6.0f);
        clip.samples = v.Take();
    } else {
        Voice v(0.2f);
        float pitch = 300.0f + static_cast<float>(hash % 900u);
        v.Tone(0.0f, 0.2f, pitch, pitch, 0.6f, 12.0f);
        clip.samples = v.Take();
    }
    return clip;
}

} // namespace Engine
