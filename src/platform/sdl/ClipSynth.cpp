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
        for (std::size_t i = First(start); i < size(); ++i) {
            float local = t(i) - start;
            if (local < 0.0f) continue;
            if (local >= length) break;
            float f = f0 + (f1 - f0) * (local / length);
            phase += kTau * f / ClipSynth::kSampleRate;
            float wave = square ? (std::sin(phase) >= 0.0f ? 0.6f : -0.6f) : std::sin(phase);
            float env = Edges(local, length) * std::exp(-decay * local);
            out_[i] += wave * env * gain;
        }
    }
    // Filtered noise: `smooth` near 1 gives a dull rumble, near 0 a hiss.
    void Noise(float start, float length, float gain, float decay, float smooth, std::uint32_t seed)
    {
        float low = 0.0f;
        for (std::size_t i = First(start); i < size(); ++i) {
            float local = t(i) - start;
            if (local < 0.0f) continue;
            if (local >= length) break;
            seed = seed * 1664525u + 1013904223u;
            float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
            low = low * smooth + white * (1.0f - smooth);
            float env = Edges(local, length) * std::exp(-decay * local);
            out_[i] += low * env * gain * (smooth > 0.5f ? 3.0f : 1.0f);
        }
    }
    // Finishes a one-shot: scaled to its peak, faded in and out so it neither starts nor ends on
    // a step (a click).
    std::vector<float> Take(float peak)
    {
        Normalise(peak);
        const std::size_t in = std::min(size() / 4, Samples(kFadeIn));
        const std::size_t out = std::min(size() / 4, Samples(kFadeOut));
        for (std::size_t i = 0; i < in; ++i) out_[i] *= Ramp(i, in);
        for (std::size_t i = 0; i < out; ++i) out_[size() - 1 - i] *= Ramp(i, out);
        return std::move(out_);
    }
    // Finishes a loop made `overlap` seconds longer than it plays: the extra tail is cross-faded
    // into the head, so the last sample runs on into the first without a seam.
    std::vector<float> TakeLoop(float peak, float overlap)
    {
        const std::size_t n = std::min(size() / 2, Samples(overlap));
        const std::size_t length = size() - n;
        for (std::size_t i = 0; i < n; ++i) {
            const float w = Ramp(i, n);
            out_[i] = out_[i] * w + out_[length + i] * (1.0f - w);
        }
        out_.resize(length);
        Normalise(peak);
        return std::move(out_);
    }

private:
    std::size_t First(float start) const { return start <= 0.0f ? 0 : static_cast<std::size_t>(start * ClipSynth::kSampleRate); }
    // A note's own attack and release (3 ms each): notes that end mid-clip end without a click.
    static float Edges(float local, float length) { return std::min({1.0f, local * 330.0f, (length - local) * 330.0f}); }

    static constexpr float kFadeIn = 0.005f;
    static constexpr float kFadeOut = 0.02f;
    static std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * ClipSynth::kSampleRate); }
    // Raised cosine from 0 (i = 0) to 1 (i = n).
    static float Ramp(std::size_t i, std::size_t n)
    {
        return 0.5f - 0.5f * std::cos(kTau * 0.5f * static_cast<float>(i) / static_cast<float>(n));
    }
    void Normalise(float peak)
    {
        float loudest = 0.0f;
        for (float s : out_) loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0.0f)
            for (float& s : out_) s = s / loudest * peak;
    }

    std::vector<float> out_;
};

bool Mentions(const std::string& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// Peaks by role, so that one-shots sit over the beds and nothing reaches full scale: the
// loudest clip stays below -1 dBFS and everything heard often stays below -12 dBFS.
constexpr float kPeakLoud = 0.7f;   // explosions
constexpr float kPeakCue = 0.35f;   // joins, shots, alarms, results
constexpr float kPeakSoft = 0.2f;   // frequent small cues (-14 dBFS)
constexpr float kPeakBed = 0.3f;    // battle drums
constexpr float kPeakSea = 0.16f;   // the sea under everything
constexpr float kPeakMusic = 0.28f;
constexpr float kLoopOverlap = 0.05f;

// Waves washing against the rafts: low rumbling noise that swells and ebbs with each wave,
// a softer brighter wash on the crests. Four seconds, two wave periods of unequal size so it
// does not pulse like a metronome.
std::vector<float> SeaLoop(std::uint32_t seed)
{
    Voice v(4.0f + kLoopOverlap);
    float low = 0.0f, lower = 0.0f, wash = 0.0f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
        low = low * 0.985f + white * 0.015f;
        lower = lower * 0.985f + low * 0.015f;
        wash = wash * 0.8f + white * 0.2f;
        const float t = v.t(i);
        const float swell = 0.55f + 0.3f * std::sin(kTau * t * 0.25f) + 0.15f * std::sin(kTau * t * 0.75f + 1.0f);
        const float crest = std::pow(std::max(0.0f, std::sin(kTau * t * 0.5f)), 6.0f);
        v[i] = lower * 12.0f * swell + wash * 0.05f * crest;
    }
    return v.TakeLoop(kPeakSea, kLoopOverlap);
}

// Eight bars of a calm sea shanty feel at 100 beats a minute: soft chords, a plucked bass on
// the beat and a small arpeggio above, all sines so it stays under the game's cues.
std::vector<float> MusicLoop()
{
    constexpr float beat = 0.6f;
    constexpr int bars = 8;
    Voice v(bars * 4 * beat + kLoopOverlap);
    // Am, F, C, G, Am, F, G, Em, as roots in Hz.
    const float roots[bars] = {110.0f, 87.31f, 130.81f, 98.0f, 110.0f, 87.31f, 98.0f, 82.41f};
    const bool minor[bars] = {true, false, false, false, true, false, false, true};
    for (int bar = 0; bar < bars; ++bar) {
        const float root = roots[bar];
        const float third = root * (minor[bar] ? 1.1892f : 1.2599f);
        const float fifth = root * 1.4983f;
        const float at = static_cast<float>(bar) * 4.0f * beat;
        for (float f : {root * 2.0f, third * 2.0f, fifth * 2.0f}) v.Tone(at, 4.0f * beat, f, f, 0.12f, 0.5f);
        for (int b = 0; b < 4; ++b) v.Tone(at + static_cast<float>(b) * beat, beat, root, root, 0.35f, 5.0f);
        const float arp[4] = {root * 4.0f, third * 4.0f, fifth * 4.0f, third * 4.0f};
        for (int n = 0; n < 8; ++n)
            v.Tone(at + static_cast<float>(n) * beat * 0.5f, beat * 0.5f, arp[n % 4], arp[n % 4], 0.1f, 7.0f);
    }
    return v.TakeLoop(kPeakMusic, kLoopOverlap);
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
    if (Mentions(name, {"music"})) {
        clip.samples = MusicLoop();
        clip.loops = true;
        clip.music = true;
    } else if (Mentions(name, {"explo", "barrel", "boom"})) {
        Voice v(1.2f);
        v.Noise(0.0f, 1.2f, 1.0f, 3.5f, 0.97f, hash);
        v.Tone(0.0f, 0.8f, 90.0f, 35.0f, 0.8f, 4.0f);
        clip.samples = v.Take(kPeakLoud);
    } else if (Mentions(name, {"alarm", "warn"})) {
        // A ship's horn, two falling blasts: heard over the battle drums, not shrill.
        Voice v(0.6f);
        v.Tone(0.0f, 0.26f, 330.0f, 320.0f, 0.5f, 3.0f, true);
        v.Tone(0.0f, 0.26f, 165.0f, 160.0f, 0.5f, 3.0f);
        v.Tone(0.3f, 0.3f, 294.0f, 280.0f, 0.5f, 3.0f, true);
        v.Tone(0.3f, 0.3f, 147.0f, 140.0f, 0.5f, 3.0f);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"battle", "fight"})) {
        // A two-second drum loop: kick on the beat, snare on the off-beat.
        Voice v(2.0f + kLoopOverlap);
        for (int beat = 0; beat < 9; ++beat) {
            float at = beat * 0.25f;
            if (beat % 2 == 0) v.Tone(at, 0.2f, 120.0f, 45.0f, 0.9f, 14.0f);
            else v.Noise(at, 0.15f, 0.5f, 20.0f, 0.3f, hash + static_cast<std::uint32_t>(beat % 8));
        }
        clip.samples = v.TakeLoop(kPeakBed, kLoopOverlap);
        clip.loops = true;
    } else if (Mentions(name, {"move", "motor", "engine", "sail", "sea", "wave"})) {
        clip.samples = SeaLoop(hash);
        clip.loops = true;
    } else if (Mentions(name, {"shot", "shoot", "gun"})) {
        Voice v(0.25f);
        v.Noise(0.0f, 0.25f, 1.0f, 22.0f, 0.2f, hash);
        v.Tone(0.0f, 0.12f, 400.0f, 120.0f, 0.5f, 25.0f);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"refus", "notconnect", "deny", "fail"})) {
        Voice v(0.35f);
        v.Tone(0.0f, 0.15f, 180.0f, 170.0f, 0.7f, 4.0f, true);
        v.Tone(0.17f, 0.18f, 140.0f, 130.0f, 0.7f, 4.0f, true);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"board", "onboat", "crew"})) {
        // A soft rising "hup", rounded at both ends: crew boarding is frequent, and the first
        // crew board at every launch.
        Voice v(0.3f);
        v.Tone(0.0f, 0.3f, 440.0f, 660.0f, 0.7f, 6.0f);
        v.Tone(0.0f, 0.3f, 880.0f, 1320.0f, 0.15f, 10.0f);
        clip.samples = v.Take(kPeakSoft);
    } else if (Mentions(name, {"join", "raft", "connect"})) {
        // Wood knocking on wood.
        Voice v(0.3f);
        v.Tone(0.0f, 0.3f, 210.0f, 180.0f, 0.8f, 18.0f);
        v.Noise(0.0f, 0.08f, 0.4f, 40.0f, 0.6f, hash);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"coin", "money", "chest", "gold"})) {
        Voice v(0.45f);
        v.Tone(0.0f, 0.45f, 988.0f, 988.0f, 0.6f, 9.0f);
        v.Tone(0.08f, 0.37f, 1319.0f, 1319.0f, 0.6f, 7.0f);
        clip.samples = v.Take(kPeakSoft);
    } else if (Mentions(name, {"click", "ui", "button", "tap"})) {
        Voice v(0.06f);
        v.Tone(0.0f, 0.06f, 1800.0f, 1200.0f, 0.6f, 60.0f);
        clip.samples = v.Take(kPeakSoft);
    } else if (Mentions(name, {"win", "victory"})) {
        Voice v(0.9f);
        const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
        for (int i = 0; i < 4; ++i) v.Tone(i * 0.15f, 0.9f - i * 0.15f, notes[i], notes[i], 0.5f, 3.0f);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"lose", "defeat", "death"})) {
        Voice v(1.0f);
        const float notes[] = {392.0f, 330.0f, 262.0f};
        for (int i = 0; i < 3; ++i) v.Tone(i * 0.25f, 1.0f - i * 0.25f, notes[i], notes[i] * 0.97f, 0.6f, 2.5f);
        clip.samples = v.Take(kPeakCue);
    } else if (Mentions(name, {"progress", "stage", "level", "upgrade"})) {
        Voice v(0.5f);
        v.Tone(0.0f, 0.5f, 660.0f, 1320.0f, 0.6f, 5.0f);
        v.Tone(0.1f, 0.4f, 990.0f, 1980.0f, 0.3f, 6.0f);
        clip.samples = v.Take(kPeakCue);
    } else {
        Voice v(0.2f);
        float pitch = 300.0f + static_cast<float>(hash % 900u);
        v.Tone(0.0f, 0.2f, pitch, pitch, 0.6f, 12.0f);
        clip.samples = v.Take(kPeakSoft);
    }
    return clip;
}

} // namespace Engine
