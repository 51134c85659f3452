#pragma once

#include "core/IShipSystem.h"
#include "core/RaftConnect.h"
#include "core/SavableSystem.h"
#include "core/SystemUpdate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameException.h"
#include "platform/core/TypeCast.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Velk::Core {

class Raft;
struct ShipSystemType;

// The ship-system container: a ship is this component plus the systems it holds. Systems are
// created from SavedSystems when the component wakes, may be added later by anyone, are never
// removed, and get three ship-wide events routed to them by the interfaces they implement: a
// raft touching the ship (OnRaftConnect), the physics step (OnUpdateSystem) and the ship's death
// (Ship::Disable).
//
// Ownership: the container owns its systems through std::shared_ptr. The typed queries hand out
// plain, non-owning T* pointers, valid for as long as the container lives (systems are never
// removed); a system may keep another system's pointer, since both die with the same ship.
class SystemConsumer : public Engine::Behaviour {
public:
    // The raft-contact dispatcher; set when the component wakes.
    RaftConnect OnRaftConnect;
    // Every updateable system, most recently added first. Empty until one is added.
    SystemUpdate OnUpdateSystem;
    // The systems to create when the ship is made, in order (authored with the ship's template).
    // An empty list means there is nothing to build.
    std::vector<SavableSystem> SavedSystems;

    // Runs when the ship object is created, before its first frame: installs the dispatcher and
    // builds SavedSystems. A failing entry aborts the build and reaches whoever made the object.
    void Awake() override;

    // The first system that is a T (its class is T, derives from T or implements T).
    template <class T>
    T* GetSystem() const
    {
        if (T* found = FindSystem<T>()) return found;
        throw GameException("No such system in ship");
    }

    // Every system that is a T, in order of addition; never empty.
    template <class T>
    std::vector<T*> GetSystems() const
    {
        std::vector<T*> out;
        out.reserve(3);
        for (std::size_t i = 0; i < _shipSystems.size(); ++i)
            if (T* t = Live<T>(i)) out.push_back(t);
        if (out.empty()) throw GameException("Now such systems in ship");
        return out;
    }

    template <class T>
    bool HasSystem() const
    {
        return FindSystem<T>() != nullptr;
    }

    // The present system that is a T, or a new T added to the ship.
    template <class T>
    T* AddSystem()
    {
        static_assert(std::is_base_of_v<IShipSystem, T>, "AddSystem<T> needs a ship system type");
        if (T* existing = FindSystem<T>()) return existing;
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T> ||
                      std::is_base_of_v<Engine::Component, T>) {
            throw GameException("Cannot create a ship system of this type: it is abstract, has no "
                                "parameterless constructor or is a scene component");
        } else {
            auto created = std::make_shared<T>();
            T* raw = created.get();
            Append(std::move(created));
            return raw;
        }
    }

    // Creates a registered system unless one of exactly that class is already present.
    void AddSystem(const ShipSystemType* type);
    // Appends the given system, even if it is already held (it is then initialised again and,
    // if updateable, ticked once per copy).
    void AddSystem(std::shared_ptr<IShipSystem> system);
    // For systems that are scene components on the ship's object or below it: they are held
    // without being owned, and once their component is destroyed the queries and the per-step
    // update pass over them.
    void AddSystem(IShipSystem& sceneComponentSystem);

    // The creation-time build from SavedSystems (Awake calls it).
    void AddAllSystem();

    // Throws "No action on raft connect" when the dispatcher is missing.
    void CheckMainDelegates() const;

    // Debug drawing while the ship is selected: every IGizmosDraw system, in order of addition.
    void OnDrawGizmosSelected();

    // Authoring: appends an entry for `type` to SavedSystems (duplicates allowed).
    void AddSystemToSave(const ShipSystemType* type);
    // Authoring: whether SavedSystems names `type`. The walk gives up (false) at the first entry
    // that names a class that no longer exists.
    bool ContainType(const ShipSystemType* type) const;

    // All systems in order of addition.
    const std::vector<std::shared_ptr<IShipSystem>>& Systems() const { return _shipSystems; }

private:
    template <class T>
    T* FindSystem() const
    {
        for (std::size_t i = 0; i < _shipSystems.size(); ++i)
            if (T* t = Live<T>(i)) return t;
        return nullptr;
    }

    // The i-th system as a T, unless it is not one or its scene component is gone.
    template <class T>
    T* Live(std::size_t i) const
    {
        const auto& life = _componentLives[i];
        if (life && !life->alive) return nullptr;
        return Engine::CachedCast<T>(_shipSystems[i].get(), _typeIds[i]);
    }

    void Append(std::shared_ptr<IShipSystem> system, std::shared_ptr<Engine::LifeToken> componentLife = nullptr);
    void DispatchRaftConnect(Raft* selfRaft, Raft* otherRaft);

    std::vector<std::shared_ptr<IShipSystem>> _shipSystems;
    // Beside each system: the life token of the scene component it is, or null for owned systems.
    std::vector<std::shared_ptr<Engine::LifeToken>> _componentLives;
    // Beside each system: the id of its class, so the typed queries need no dynamic_cast.
    std::vector<Engine::TypeId> _typeIds;
};

} // namespace Velk::Core
