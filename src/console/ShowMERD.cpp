/*
 * Opens the ad mediation debugger from a console command and logs that it did.
 */
#include "console/ShowMERD.h"

#include "platform/ads/AdMediation.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/services/Services.h"
#include "platform/services/ConsoleCommand.h"

namespace Velk::Console {

void ShowMERD::Show()
{
    Engine::Services::AdMediation().ShowMediationDebugger();
    Engine::Debug::Log("Show MediationDebugger");
}

namespace {
// Built during static initialisation and bound to a static method, so the command needs no
// component instance.
const Engine::ConsoleCommand showMerd("show.merd", "Show test ads page", std::function<void()>(&ShowMERD::Show));
}

} // namespace Velk::Console

FLOTSAM_COMPONENT(Velk::Console::ShowMERD, "Velk.Console.ShowMERD");
