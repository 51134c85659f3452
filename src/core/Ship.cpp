/*
 * Drives a ship from its first frame to its destruction. Start makes the rafts live and wires
 * their collisions to the dispatcher before it opens the update pump; FixedUpdate runs that pump
 * while isEnable holds, and Disable closes it.
 */
#include "core/Ship.h"

#include "core/IDisableSystem.h"
#include "core/Raft.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Velk::Core {

void Ship::Start()
{
    for (const auto& ref : Rafts) {
        Raft* raft = ref.get();
        if (raft == nullptr) continue;
        raft->Init();
        WireRaft(*raft);
    }
    CheckMainDelegates();
    isEnable = true;
}

void Ship::WireRaft(Raft& raft)
{
    // Clearing first keeps one forwarder per raft, however often the raft is wired.
    raft.OnRaftCollide.Clear();
    // OnRaftConnect is read at call time, so a later replacement of the dispatcher is honoured.
    raft.OnRaftCollide.Add(*this, [this](Raft* selfRaft, Raft* otherRaft) { OnRaftConnect(selfRaft, otherRaft); });
}

void Ship::FixedUpdate()
{
    if (!gameObject()->IsAlive() || !gameObject()->activeInHierarchy()) return;
    // Runs ahead of the isEnable test, so walls are still updated after Disable.
    _walls.Update(*this);
    if (!isEnable || !OnUpdateSystem) return;
    OnUpdateSystem();
}

void Ship::Disable()
{
    if (!isEnable) return;
    // Cleared before the systems are told, so a nested call to Disable returns at once.
    isEnable = false;
    for (IDisableSystem* system : GetSystems<IDisableSystem>()) system->DisableShip();
}

Engine::Vector3 Ship::WorldPosition() const
{
    return transform()->position();
}

} // namespace Velk::Core

FLOTSAM_COMPONENT(Velk::Core::Ship, "Velk.Core.Ship", [](auto& f) {
    f.Field("Rafts", &Velk::Core::Ship::Rafts);
    f.Field("SavedSystems", &Velk::Core::Ship::SavedSystems);
});
