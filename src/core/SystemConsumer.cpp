/*
 * Builds a ship's systems, keeps them and routes events to them. Awake installs the raft
 * dispatcher before it creates the saved systems, so their Init already finds it set. Every way of
 * adding ends in Append, which records the system, initialises it and hooks it to the physics step
 * if it is updateable. Raft contacts and debug drawing instead look up the interested systems when
 * they happen.
 */
#include "core/SystemConsumer.h"

#include "core/IConnectInitRaftSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IGizmosDraw.h"
#include "core/IUpdateableSystem.h"
#include "core/Raft.h"
#include "core/ShipSystemRegistry.h"

#include <stdexcept>

namespace Velk::Core {

void SystemConsumer::Awake()
{
    OnRaftConnect = [this](Raft* selfRaft, Raft* otherRaft) { DispatchRaftConnect(selfRaft, otherRaft); };
    AddAllSystem();
}

void SystemConsumer::AddSystem(const ShipSystemType* type)
{
    if (type == nullptr) throw std::invalid_argument("SystemConsumer::AddSystem: no ship system type given");
    // Only an exact class match blocks creation: a derived system does not, nor does one whose
    // scene component is gone.
    for (std::size_t i = 0; i < _shipSystems.size(); ++i)
        if (IShipSystem* system = Live<IShipSystem>(i); system && type->IsExactTypeOf(*system)) return;
    Append(type->Create());
}

void SystemConsumer::AddSystem(std::shared_ptr<IShipSystem> system)
{
    if (!system) throw std::invalid_argument("SystemConsumer::AddSystem: null system");
    Append(std::move(system));
}

void SystemConsumer::AddSystem(IShipSystem& sceneComponentSystem)
{
    // An aliasing pointer with no owner: the component belongs to its object, not to us.
    const auto* component = dynamic_cast<const Engine::Object*>(&sceneComponentSystem);
    Append(std::shared_ptr<IShipSystem>(std::shared_ptr<void>(), &sceneComponentSystem),
           component != nullptr ? component->Life() : nullptr);
}

void SystemConsumer::Append(std::shared_ptr<IShipSystem> system, std::shared_ptr<Engine::LifeToken> componentLife)
{
    // Refers to the object itself, so it stays valid after the pointer is moved and when Init
    // appends more systems and the vectors grow.
    IShipSystem& added = *system;
    // The three vectors are parallel: Live reads them all at one index, so they must grow
    // together.
    _typeIds.push_back(Engine::TypeIdOf(typeid(added)));
    _shipSystems.push_back(std::move(system));
    _componentLives.push_back(componentLife);
    // Init runs after the append so that the system (and whatever it adds in turn) can already
    // be found by the typed queries.
    added.Init(this);
    if (auto* updateable = dynamic_cast<IUpdateableSystem*>(&added)) {
        // Prepending makes later additions tick first: adding A, then B, ticks B, A. If A's Init
        // adds B, B is hooked first and the order is A, B. The token is checked at each step
        // because a scene component can die while its hook remains.
        OnUpdateSystem.Prepend([updateable, componentLife] {
            if (!componentLife || componentLife->alive) updateable->SystemUpdateAction();
        });
    }
}

void SystemConsumer::AddAllSystem()
{
    // Indexed: a system's Init may append entries to the list while we walk it.
    for (std::size_t i = 0; i < SavedSystems.size(); ++i) {
        // Copied out as a string, since the entry may move if Init grows SavedSystems. An unknown
        // name throws here, so the lookup below finds a type. A class listed twice is built once.
        const std::string key = SavedSystems[i].NameToCreate();
        AddSystem(ShipSystemRegistry::Find(std::string_view(key)));
    }
}

void SystemConsumer::CheckMainDelegates() const
{
    if (!OnRaftConnect) throw GameException("No action on raft connect");
}

void SystemConsumer::OnDrawGizmosSelected()
{
    // GetSystems throws when nothing matches, so having no drawer must be ruled out first.
    if (!HasSystem<IGizmosDraw>()) return;
    for (IGizmosDraw* drawer : GetSystems<IGizmosDraw>()) drawer->OnGizmos();
}

void SystemConsumer::AddSystemToSave(const ShipSystemType* type)
{
    if (SavedSystems.capacity() == 0) SavedSystems.reserve(10);
    SavedSystems.emplace_back(type);
}

bool SystemConsumer::ContainType(const ShipSystemType* type) const
{
    for (const SavableSystem& entry : SavedSystems) {
        const ShipSystemType* saved = entry.SavedType();
        // An unresolved entry ends the search before the comparison, so a null type is never
        // reported as contained.
        if (saved == nullptr) return false;
        if (saved == type) return true;
    }
    return false;
}

void SystemConsumer::DispatchRaftConnect(Raft* selfRaft, Raft* otherRaft)
{
    if (otherRaft == nullptr) throw GameException("Other raft is null");
    if (!otherRaft->IsInit()) {
        // The guard lets a ship without such systems pass, where GetSystems would throw. The
        // returned vector is a snapshot, so systems added during the loop do not disturb it.
        if (HasSystem<IConnectNonInitRaftSystem>())
            for (IConnectNonInitRaftSystem* system : GetSystems<IConnectNonInitRaftSystem>())
                system->ConnectRaftAction(selfRaft, otherRaft);
        // Even with no joining system the raft goes live, so its free sides start listening.
        otherRaft->Init();
        // The raft is live by now; returning keeps this same contact from also reaching the
        // systems for initialised rafts.
        return;
    }
    if (HasSystem<IConnectInitRaftSystem>())
        for (IConnectInitRaftSystem* system : GetSystems<IConnectInitRaftSystem>())
            system->ConnectRaftAction(selfRaft, otherRaft);
}

} // namespace Velk::Core
