#include "app/SandboxSkin.h"

#include "app/ShipCensus.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Flotsam {

void SandboxSkin::Awake()
{
    // One shared pair per ship, named after it, so every raft of the ship draws in one batch.
    _border = Engine::Material::Define(gameObject()->name + "/Border", Border);
    _crew = Engine::Material::Define(gameObject()->name + "/Crew", Crew);
}

void SandboxSkin::LateUpdate()
{
    const auto* ship = GetComponent<Velk::Core::Ship>();
    if (ship == nullptr) return;
    const int rafts = ShipCensus::Rafts(*ship);
    const int units = ShipCensus::Crew(*ship);
    if (rafts == _rafts && units == _units) return;
    _rafts = rafts;
    _units = units;
    for (const auto& ref : ship->Rafts)
        if (const Velk::Core::Raft* raft = ref.get(); raft != nullptr && raft->transform()->parent() == transform())
            raft->ActionWithBorderRenderer([this](Engine::MeshRenderer* r) {
                if (r != nullptr) r->SetSharedMaterial(_border);
            });
    if (ship->HasSystem<Velk::Units::UnitSystem>())
        for (const auto& ref : ship->GetSystem<Velk::Units::UnitSystem>()->Units)
            if (Velk::Units::Unit* unit = ref.get()) unit->SetUnitMaterial(_crew);
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxSkin, "Flotsam.SandboxSkin", [](auto& f) {
    f.Field("Border", &Flotsam::SandboxSkin::Border).Field("Crew", &Flotsam::SandboxSkin::Crew);
});
