/*
 * Keeps a ship's current raft and unit materials and puts them on what the ship owns. ApplySkin
 * looks up both by index and repaints everything, while the connect hooks paint just the raft or
 * unit that joins. DisableShip turns the borders neutral. Init has to run first, since Paint
 * reaches the ship through the references set there. A null material leaves a raft or unit as it
 * looks.
 */
#include "skins/SkinSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "skins/SkinCollector.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <vector>

namespace Velk::Skins {

namespace {
void PaintBorders(const Core::Raft& raft, const std::shared_ptr<Engine::Material>& material)
{
    if (!material) return;
    raft.ActionWithBorderRenderer([&material](Engine::MeshRenderer* renderer) {
        if (renderer != nullptr) renderer->SetSharedMaterial(material);
    });
}

void PaintUnit(Units::Unit& unit, const std::shared_ptr<Engine::Material>& material)
{
    if (material) unit.SetUnitMaterial(material);
}
} // namespace

void SkinSystem::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    // A consumer that is not a Ship leaves this reference null, and the raft loops are then
    // skipped.
    _ship = Engine::Ref<Core::Ship>(dynamic_cast<Core::Ship*>(ship));
}

void SkinSystem::Paint()
{
    if (Core::Ship* ship = _ship.get())
        for (const auto& ref : ship->Rafts)
            if (Core::Raft* raft = ref.get()) PaintRaft(raft);
    // A ship without a crew system has no units to paint.
    Core::SystemConsumer* container = _systemConsumer.get();
    if (container == nullptr || !container->HasSystem<Units::UnitSystem>()) return;
    // The loop walks a copy, so it stays valid even if the live list changes meanwhile.
    const std::vector<Engine::Ref<Units::Unit>> crew = container->GetSystem<Units::UnitSystem>()->Units;
    for (const auto& ref : crew)
        if (Units::Unit* unit = ref.get()) PaintUnit(*unit, UnitMaterial);
}

void SkinSystem::PaintRaft(Core::Raft* raft)
{
    PaintBorders(*raft, RaftMaterial);
}

void SkinSystem::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* otherRaft)
{
    PaintRaft(otherRaft);
}

void SkinSystem::UnitConnect(Units::Unit* unit, Core::Raft* /*raft*/)
{
    PaintUnit(*unit, UnitMaterial);
    // Bound to the unit alone: a unit that falls overboard dies in the neutral colour even if its
    // ship is long gone by then, whatever skin that ship wore.
    unit->OnDie.AddListener(*unit, [](Units::Unit* dead) { PaintUnit(*dead, SkinCollector::GetDefaultSkinUnit()); });
}

void SkinSystem::DisableShip()
{
    Core::Ship* ship = _ship.get();
    if (ship == nullptr) return;
    // RaftMaterial is left alone, so a later Paint would bring the skin back. The crew is not
    // repainted here.
    const std::shared_ptr<Engine::Material> neutral = SkinCollector::GetDefaultSkin();
    for (const auto& ref : ship->Rafts)
        if (Core::Raft* raft = ref.get()) PaintBorders(*raft, neutral);
}

void SkinSystem::ApplySkin(int index)
{
    SkinMaterialID = index;
    // Both materials must be set before Paint reads them. An index outside the table makes them
    // null, so nothing is repainted, yet SkinMaterialID still holds that index.
    RaftMaterial = SkinCollector::GetColor(index);
    UnitMaterial = SkinCollector::GetColorUnit(index);
    Paint();
}

} // namespace Velk::Skins

FLOTSAM_SHIP_SYSTEM(Velk::Skins::SkinSystem, "Velk.Skins.SkinSystem", "Velk.Skins");
