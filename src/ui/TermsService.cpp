/*
 * Shows the terms panel until an answer is stored, and passes that answer to the ad-mediation
 * client. Start replays a stored choice; Accept and Deny send a new one, save it and close the
 * panel.
 */
#include "ui/TermsService.h"

#include "platform/ads/AdMediation.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"

namespace Velk::UI {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& panel, bool shown)
{
    if (Engine::GameObject* go = panel.get()) go->SetActive(shown);
}
} // namespace

void TermsService::Start()
{
    // With no stored answer the client is told nothing yet; it first hears of consent when one of
    // the buttons is pressed.
    if (!SavedProgress::HasTermsChoice()) {
        Show(TargetObject, true);
        return;
    }
    Show(TargetObject, false);
    // Sent on each start, whether the stored answer was yes or no.
    Engine::Services::AdMediation().SetHasUserConsent(SavedProgress::TermsAccepted());
}

void TermsService::Accept()
{
    // The client is told directly because Start, the other place that reports consent, has already
    // run.
    Engine::Services::AdMediation().SetHasUserConsent(true);
    SavedProgress::StoreTermsChoice(true);
    Show(TargetObject, false);
}

void TermsService::Deny()
{
    Engine::Services::AdMediation().SetHasUserConsent(false);
    SavedProgress::StoreTermsChoice(false);
    // Declining is an answer as much as accepting: a panel left up would keep a player who
    // declined out of the game until they accepted.
    Show(TargetObject, false);
}

void TermsService::TermsofService() { Engine::Application::OpenURL(Engine::ProjectSettings::Current().links.privacyPolicy); }

// Exposes the panel reference and the three button handlers under the names authored data uses.
void TermsService::AuthoredFields(Engine::ComponentFields<TermsService>& fields)
{
    fields.Field("TargetObject", &TermsService::TargetObject)
        .Method("Accept", &TermsService::Accept)
        .Method("Deny", &TermsService::Deny)
        .Method("TermsofService", &TermsService::TermsofService);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::TermsService, "Velk.UI.TermsService", [](auto& f) { Velk::UI::TermsService::AuthoredFields(f); });
