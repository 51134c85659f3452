/*
 * Reads the stored date through SavedProgress and writes the day count to the debug log, changing
 * nothing.
 */
#include "ui/NewTerms.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "progress/SavedProgress.h"

#include <chrono>
#include <string>

namespace Velk::UI {

void NewTerms::Time()
{
    const auto days = SavedProgress::DaysSinceLastOpen(std::chrono::system_clock::now());
    // No count means there is no usable stored date, so neither line is logged.
    if (!days) return;
    Engine::Debug::Log("days1 " + std::to_string(*days));
    Engine::Debug::Log("days1 ");
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::NewTerms, "Velk.UI.NewTerms", [](auto& f) { f.Method("Time", &Velk::UI::NewTerms::Time); });
