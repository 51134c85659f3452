/*
 * Joining a ship starts one endless coroutine that searches a sphere for units and tries to put
 * each on a random raft of that ship. OnRaftConnect stores the ship and its crew system first,
 * because the coroutine reads both. The ship reference also ends the loop when the ship is gone.
 */
#include "specialization/HarpSpec.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Velk::TileSpecialization {

void HarpSpec::SetTransf(Engine::Transform* value)
{
    _transf = Engine::Ref<Engine::Transform>(value);
}

void HarpSpec::SetUnitLayers(const std::vector<std::string>& layerNames)
{
    _unitLayerMask = Engine::LayerMask(Engine::LayerMask::GetMask(layerNames));
}

// The flag guards the coroutine: a second start would double the passes. It is set before the
// checks, so a join that throws is not tried again on a later notice.
void HarpSpec::OnRaftConnect(Core::Raft* raft)
{
    if (_calledOnce) return;
    _calledOnce = true;
    Core::Ship* ship = raft->GetComponentInParent<Core::Ship>();
    if (ship == nullptr) throw GameException("A harpoon can only pull castaways aboard a Ship");
    _ship = Engine::Ref<Core::Ship>(ship);
    _unitSystem = ship->GetSystem<Units::UnitSystem>();
    StartCoroutine(FindEveryTime());
}

Engine::Routine HarpSpec::FindEveryTime()
{
    const Engine::WaitForSeconds wait(kPassInterval);
    // The crew system lives as long as the ship: once the ship is gone there is nobody to pull for.
    while (Core::Ship* ship = _ship.get()) {
        // Without a Transf the raft's own position serves as the harpoon. The point is read once
        // per pass, so it follows a moving ship while the castaways of one pass share a landing
        // spot.
        const Engine::Transform* point = _transf.get();
        if (point == nullptr) point = transform();
        const Engine::Vector3 harpoon = point->position();
        for (Engine::Collider* collider : Engine::Physics::OverlapSphere(harpoon, _radius, _unitLayerMask)) {
            auto* unit = collider->GetComponent<Units::Unit>();
            const std::vector<Engine::Ref<Core::Raft>>& rafts = ship->Rafts;
            if (unit == nullptr || rafts.empty()) continue;
            // The upper bound is exclusive: with 4 rafts the draw gives 0 to 3. Raft references
            // can be empty, and such a draw skips the unit until the next pass.
            Core::Raft* raft = rafts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(rafts.size())))].get();
            if (raft == nullptr) continue;
            // The castaway lands at the harpoon and walks to its slot from there.
            if (unit->TryConnectTo(_unitSystem, raft, false)) unit->transform()->SetPosition(harpoon);
        }
        co_await wait;
    }
}

void HarpSpec::AuthoredFields(Engine::ComponentFields<HarpSpec>& fields)
{
    fields.Field("Radius", &HarpSpec::_radius);
    fields.Field("Transf", &HarpSpec::_transf);
    // The template gives names while the component keeps a mask, so this goes through the setter,
    // which replaces the whole mask.
    fields.Property<std::vector<std::string>>("UnitLayers", &HarpSpec::SetUnitLayers);
}

} // namespace Velk::TileSpecialization

FLOTSAM_COMPONENT(Velk::TileSpecialization::HarpSpec, "Velk.TileSpecialization.HarpSpec",
                  [](auto& f) { Velk::TileSpecialization::HarpSpec::AuthoredFields(f); });
