/*
 * Each enable restarts a countdown of `seconds` that ends by deactivating the object.
 */
#include "utility/HideAfter.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace Velk::Utility {

void HideAfter::OnEnable()
{
    // A call left from an earlier enable would otherwise hide the object before its new time is
    // up.
    CancelInvoke();
    Invoke([this] { gameObject()->SetActive(false); }, seconds);
}

void HideAfter::AuthoredFields(Engine::ComponentFields<HideAfter>& fields)
{
    fields.Field("seconds", &HideAfter::seconds);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::HideAfter, "Velk.Utility.HideAfter", [](auto& f) { Velk::Utility::HideAfter::AuthoredFields(f); });
