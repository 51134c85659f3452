/*
 * Feeds two input axes to the ship's movement system every frame, using the pointer looked up in
 * Start.
 */
#include "core/SimpleMove.h"

#include "core/MovementSystem.h"
#include "core/SystemConsumer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Velk::Core::Utility {

void SimpleMove::Start()
{
    // Without a SystemConsumer the pointer stays null and Update does nothing; a consumer lacking
    // a MovementSystem makes GetSystem throw.
    if (auto* ship = GetComponent<SystemConsumer>()) _movement = ship->GetSystem<MovementSystem>();
}

void SimpleMove::Update()
{
    if (_movement == nullptr) return;
    const float h = Engine::Input::GetAxis("Horizontal");
    const float v = Engine::Input::GetAxis("Vertical");
    _movement->SetDirection(Engine::Vector3::right() * h + Engine::Vector3::forward() * v);
}

} // namespace Velk::Core::Utility

FLOTSAM_COMPONENT(Velk::Core::Utility::SimpleMove, "Velk.Core.Utility.SimpleMove");
