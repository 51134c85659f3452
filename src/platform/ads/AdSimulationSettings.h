#pragma once

#include <string>
#include <string_view>

namespace Engine {

// How the simulated network behaves: how long loads take, how often they fill, how long an
// advertisement stays on screen and how the (imaginary) viewer ends it.
struct AdSimulationSettings {
    enum class Outcome {
        Watch, // watched to the end: reward (rewarded only), hidden
        Click, // clicked, then watched: clicked, reward, hidden
        Close, // closed before the end: hidden, no reward
        Fail,  // could not be displayed: display failed, nothing else
    };

    float loadDelay = 1.5f; // seconds of real time
    float fill = 0.9f;      // chance in [0, 1] that a load succeeds
    Outcome outcome = Outcome::Watch;
    float duration = 3.0f; // seconds on screen

    // The command-line form "delay=1.5,fill=0.9,outcome=watch,duration=3": any subset, each key
    // once, on top of the defaults. Throws std::invalid_argument with a one-line reason otherwise.
    static AdSimulationSettings Parse(std::string_view text);
    std::string ToString() const;
};

const char* OutcomeName(AdSimulationSettings::Outcome outcome);

} // namespace Engine
