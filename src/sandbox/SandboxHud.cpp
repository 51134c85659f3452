/*
 * Counts the ship's rafts and living crew after each frame's updates and rewrites the texts only
 * when a count has changed. The numbers go to the two labels when both are there, otherwise into
 * words on the object's own Text. A missing ship counts as 0 and 0.
 */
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
    auto* line = GetComponent<Engine::Text>();
    Engine::Text* rafts = Rafts.get();
    Engine::Text* crew = Crew.get();
    const bool counters = rafts != nullptr && crew != nullptr;
    if (line == nullptr && !counters) return;
    const Velk::Core::Ship* ship = Ship.get();
    const int raftCount = ship != nullptr ? Velk::Core::ShipCensus::Rafts(*ship) : 0;
    const int crewCount = ship != nullptr ? Velk::Units::UnitSystem::LivingCrew(*ship) : 0;
    // Losing a ship last shown with 3 rafts and 4 crew compares 0 and 0 with 3 and 4, so the loss
    // gets past this check.
    if (_shown && raftCount == _rafts && crewCount == _crew) return;
    _shown = true;
    _rafts = raftCount;
    _crew = crewCount;
    // Done before the return below, so the icons are hidden when the ship is lost.
    if (Engine::GameObject* row = Counters.get()) row->SetActive(ship != nullptr);
    if (ship == nullptr) {
        if (line != nullptr) line->SetText("Your ship is lost");
        return;
    }
    if (counters) {
        rafts->SetText(std::to_string(raftCount));
        crew->SetText(std::to_string(crewCount));
        if (line != nullptr) line->SetText("");
        return;
    }
    // The line cannot be null here: without counters, the first check has already returned for a
    // null line.
    line->SetText("<b>" + std::to_string(raftCount) + "</b> " + (raftCount == 1 ? "raft" : "rafts") + "  <b>" +
                  std::to_string(crewCount) + "</b> crew");
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxHud, "Flotsam.SandboxHud", [](auto& f) {
    f.Field("Ship", &Flotsam::SandboxHud::Ship)
        .Field("Counters", &Flotsam::SandboxHud::Counters)
        .Field("Rafts", &Flotsam::SandboxHud::Rafts)
        .Field("Crew", &Flotsam::SandboxHud::Crew);
});
