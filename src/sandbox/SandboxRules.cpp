/*
 * Sets the shared movement and AI switches in Awake, then in Start gives the player's object a
 * helm and ties it to the on-screen stick.
 */
#include "sandbox/SandboxRules.h"

#include "core/GenericAI.h"
#include "core/JoystickToShip.h"
#include "core/MovementSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/OnScreenStick.h"

namespace Flotsam {

void SandboxRules::Awake()
{
    // These are statics shared by all ships, so each is set outright, whatever value it held
    // before.
    Velk::Core::MovementSystem::AreaSize = AreaSize;
    Velk::Core::MovementSystem::GlobalLock = false;
    Velk::AI::GenericAI::Move = true;
}

void SandboxRules::Start()
{
    Engine::GameObject* player = Player.get();
    if (player == nullptr) return;
    auto* helm = player->GetComponent<Velk::Joystiks::JoystickToShip>();
    if (helm == nullptr) helm = player->AddComponent<Velk::Joystiks::JoystickToShip>();
    // A helm that already has a joystick keeps it.
    if (helm->Joystick() == nullptr) helm->SetJoystick(Joystick.get());
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxRules, "Flotsam.SandboxRules", [](auto& f) {
    f.Field("AreaSize", &Flotsam::SandboxRules::AreaSize)
        .Field("Player", &Flotsam::SandboxRules::Player)
        .Field("Joystick", &Flotsam::SandboxRules::Joystick);
});
