#include "sandbox/SandboxHud.h"

#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "units/UnitSystem.h"

#include <string>

namespace Flotsam {

void SandboxHud::LateUpdate()
{
    auto* text = GetComponent<Engine::Text>();
    if (text == nullptr) return;
    const Velk::Core::Ship* ship = Ship.get();
    const int rafts = ship != nullptr ? Velk::Core::ShipCensus::Rafts(*ship) : 0;
    const int crew = ship != nullptr ? Velk::Units::UnitSystem::LivingCrew(*ship) : 0;
    if (rafts == _rafts && crew == _crew && !text->text().empty()) return;
    _rafts = rafts;
    _crew = crew;
    if (ship == nullptr) {
        text->SetText("Your ship is lost");
        return;
    }
    text->SetText("<b>" + std::to_string(rafts) + "</b> " + (rafts == 1 ? "raft" : "rafts") + "  <b>" +
                  std::to_string(crew) + "</b> crew");
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxHud, "Flotsam.SandboxHud", [](auto& f) { f.Field("Ship", &Flotsam::SandboxHud::Ship); });
