/*
 * Colours one ship's raft borders and crew with two materials made from this component's fields.
 * Awake makes the materials that LateUpdate later hands out. LateUpdate repaints the whole ship,
 * but only when its raft count or living crew count has changed.
 */
#include "sandbox/SandboxSkin.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <string>

namespace Flotsam {

void SandboxSkin::Awake()
{
    // One shared pair per ship, named after it, so every raft of the ship draws in one batch.
    const Velk::Core::Ship* ship = Ship.get();
    // Ships with the same name would ask for the same material names, so ships with different
    // colours need different names.
    const std::string name = ship != nullptr ? ship->gameObject()->name : gameObject()->name;
    _border = Engine::Material::Define(name + "/Border", Border);
    _crew = Engine::Material::Define(name + "/Crew", Crew);
}

void SandboxSkin::LateUpdate()
{
    const Velk::Core::Ship* ship = Ship.get();
    if (ship == nullptr) return;
    const int rafts = Velk::Core::ShipCensus::Rafts(*ship);
    const int units = Velk::Units::UnitSystem::LivingCrew(*ship);
    // The stored counts start at -1, so the first frame with a ship always paints.
    if (rafts == _rafts && units == _units) return;
    _rafts = rafts;
    _units = units;
    // A listed raft is painted only while it is a direct child of the ship; one parented elsewhere
    // keeps its look.
    for (const auto& ref : ship->Rafts)
        if (const Velk::Core::Raft* raft = ref.get(); raft != nullptr && raft->transform()->parent() == ship->transform())
            raft->ActionWithBorderRenderer([this](Engine::MeshRenderer* r) {
                if (r != nullptr) r->SetSharedMaterial(_border);
            });
    if (ship->HasSystem<Velk::Units::UnitSystem>())
        for (const auto& ref : ship->GetSystem<Velk::Units::UnitSystem>()->Units)
            if (Velk::Units::Unit* unit = ref.get()) unit->SetUnitMaterial(_crew);
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxSkin, "Flotsam.SandboxSkin", [](auto& f) {
    f.Field("Ship", &Flotsam::SandboxSkin::Ship)
        .Field("Border", &Flotsam::SandboxSkin::Border)
        .Field("Crew", &Flotsam::SandboxSkin::Crew);
});
