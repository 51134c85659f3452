#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class OnScreenStick;
} // namespace Engine

namespace Flotsam {

// The sandbox's stand-in for a stage start: sets the play area, lets every ship move and puts
// the player's ship (authored from the game's ship template, which carries no steering) under
// the on-screen stick. Authored once in the sandbox scene as "Flotsam.SandboxRules".
class SandboxRules : public Engine::Behaviour {
public:
    // Half the side of the square of sea the ships are kept in.
    float AreaSize = 40.0f;
    Engine::Ref<Engine::GameObject> Player;
    Engine::Ref<Engine::OnScreenStick> Joystick;

    // Runs when the scene is built, before any ship's first step.
    void Awake() override;
    // First frame, once every object of the scene is awake: the helm goes on the player's ship
    // (its own first frame is the next one).
    void Start() override;
};

} // namespace Flotsam
