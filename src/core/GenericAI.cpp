/*
 * Steers a ship by handing its movement system a random direction every kTurnInterval seconds,
 * while each physics step puts zero there instead as long as Move is off.
 */
#include "core/GenericAI.h"

#include "core/MovementSystem.h"
#include "core/SystemConsumer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace Velk::AI {

void GenericAI::Start()
{
    if (auto* ship = GetComponent<Velk::Core::SystemConsumer>())
        _movement = ship->GetSystem<Velk::Core::MovementSystem>();
    if (_movement != nullptr) StartCoroutine(Wander());
}

Engine::Routine GenericAI::Wander()
{
    const Engine::WaitForSeconds turn(kTurnInterval);
    while (true) {
        // The point's length is the throttle: (0.3, 0.4) gives half speed along that heading.
        const Engine::Vector2 p = Engine::Random::insideUnitCircle();
        _movement->SetDirection(Engine::Vector3(p.x, 0.0f, p.y));
        co_await turn;
    }
}

void GenericAI::FixedUpdate()
{
    if (!Move && _movement != nullptr) _movement->SetDirection(Engine::Vector3::zero());
}

} // namespace Velk::AI

FLOTSAM_COMPONENT(Velk::AI::GenericAI, "Velk.AI.GenericAI");
