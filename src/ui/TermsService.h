#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::UI {

// Asks once, on the first launch, whether the player accepts the terms, and tells the
// ad-mediation client the answer on every launch after that. Declining is remembered as well:
// the panel closes, is not shown again, and the client hears that the user does not consent.
class TermsService : public Engine::Behaviour {
public:
    // The terms panel.
    Engine::Ref<Engine::GameObject> TargetObject;

    void Start() override;
    void Accept();
    void Deny();
    // Opens the privacy policy in the browser (http and https only; headless runs log it).
    void TermsofService();

    // Template field: "TargetObject"; authored calls may name "Accept", "Deny", "TermsofService".
    static void AuthoredFields(Engine::ComponentFields<TermsService>& fields);
};

} // namespace Velk::UI
