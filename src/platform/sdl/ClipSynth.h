#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// A synthesised sound: mono samples in [-1, 1] at kSampleRate.
struct SynthClip {
    std::vector<float> samples;
    bool loops = false;
    float seconds() const;
};

// Makes every clip the game names, in code, since the build ships no sound files. The name
// picks the recipe by what it mentions (case does not matter): shot, join/raft, board, refus,
// coin/money/chest, explo/barrel, battle, move/motor, click/ui, win, lose, progress/stage;
// any other name gets a short tone of its own pitch. The same name always gives the same sound.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static SynthClip Make(std::string_view name);
};

} // namespace Engine
