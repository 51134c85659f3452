#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// A synthesised sound: mono samples in [-1, 1] at kSampleRate.
struct SynthClip {
    std::vector<float> samples;
    bool loops = false;
    // Background music: scaled by the music volume as well as the master volume.
    bool music = false;
    float seconds() const;
};

// Makes every clip the game names, in code, since the build ships no sound files. The name
// picks the recipe by what it mentions (case does not matter): music, explo/barrel, alarm,
// battle/fight, move/sea (the sea's wash), shot, refus, board, join/raft, coin/money/chest,
// click/ui, win, lose, progress/stage; any other name gets a short tone of its own pitch. The
// same name always gives the same sound. Every clip fades in and out (loops are cross-faded
// into themselves) and is scaled to the peak of its role, the loudest below -1 dBFS.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static SynthClip Make(std::string_view name);
};

} // namespace Engine
