/*
 * Registers CloseAd as a method callable by name and passes each call straight to AdvertManager,
 * keeping no state itself.
 */
#include "ui/CloseAdScreenButton.h"

#include "ads/AdvertManager.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::UI {

void CloseAdScreenButton::CloseAd()
{
    Ads::AdvertManager::CloseWaitingAd();
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::CloseAdScreenButton, "Velk.UI.CloseAdScreenButton",
                  [](auto& f) { f.Method("CloseAd", &Velk::UI::CloseAdScreenButton::CloseAd); });
