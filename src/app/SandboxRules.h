#pragma once

#include "platform/core/Behaviour.h"

namespace Flotsam {

// The sandbox's stand-in for a stage start: sets the play area and lets every ship move.
// Authored once in the sandbox scene as "Flotsam.SandboxRules".
class SandboxRules : public Engine::Behaviour {
public:
    // Half the side of the square of sea the ships are kept in.
    float AreaSize = 40.0f;

    // Runs when the scene is built, before any ship's first step.
    void Awake() override;
};

} // namespace Flotsam
