/*
 * On the first join the carried unit is handed to the crew system of the ship that was touched,
 * with this component's own raft as its place. Later joins do nothing.
 */
#include "specialization/SpecWithStaticUnit.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "units/StaticUnit.h"
#include "units/UnitSystem.h"

namespace Velk::TileSpecialization {

void SpecWithStaticUnit::SetStaticInf(Units::StaticUnit* unit)
{
    _staticInf = Engine::Ref<Units::StaticUnit>(unit);
}

// The raft argument serves to find the ship; the gun's place comes from GetComponent on this
// object. The flag is set before anything can fail, so neither a missing unit nor a refused one is
// tried again.
void SpecWithStaticUnit::OnRaftConnect(Core::Raft* raft)
{
    if (_connectOnce) return;
    _connectOnce = true;
    Core::Ship* ship = raft->GetComponentInParent<Core::Ship>();
    if (ship == nullptr) throw GameException("A gun raft can only join the crew of a Ship");
    Units::StaticUnit* unit = _staticInf.get();
    if (unit == nullptr) {
        Engine::Debug::LogError("Gun raft '" + gameObject()->name + "' carries no static unit");
        return;
    }
    unit->TryConnectTo(ship->GetSystem<Units::UnitSystem>(), GetComponent<Core::Raft>(), true);
}

void SpecWithStaticUnit::AuthoredFields(Engine::ComponentFields<SpecWithStaticUnit>& fields)
{
    fields.Field("StaticInf", &SpecWithStaticUnit::_staticInf);
}

} // namespace Velk::TileSpecialization

FLOTSAM_COMPONENT(Velk::TileSpecialization::SpecWithStaticUnit, "Velk.TileSpecialization.SpecWithStaticUnit",
                  [](auto& f) { Velk::TileSpecialization::SpecWithStaticUnit::AuthoredFields(f); });
