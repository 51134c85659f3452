/*
 * Turns a trigger contact into a single pick-up. OnTriggerEnter filters the collider, latches
 * _taken, starts the animation and calls the virtual Deactivate, around which derived kinds add
 * their own effect.
 */
#include "world/Deactivator.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "world/Node.h"

namespace Velk::World {

void Deactivator::Deactivate()
{
    // An object that was not placed on a grid node has none to free.
    if (_myNode) _myNode->SetObject(nullptr);
    Engine::Object::Destroy(gameObject(), kDestroyDelay);
}

void Deactivator::OnTriggerEnter(Engine::Collider& other)
{
    if (_taken || !IsPlayerRaft(other)) return;
    _taken = true;
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetTrigger("Enter");
    Deactivate();
}

bool Deactivator::IsPlayerRaft(const Engine::Collider& other)
{
    if (!other.gameObject()->CompareTag("Raft")) return false;
    // Only the direct parent counts; a raft nested deeper under the player is not recognised.
    const Engine::Transform* parent = other.transform()->parent();
    return parent != nullptr && parent->gameObject()->name == kPlayerName;
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::Deactivator, "Velk.World.Deactivator");
