/*
 * Applies the stored skin choice through the ship's SkinSystem during Init, painting the rafts and
 * crew the ship has by then.
 */
#include "skins/PlayerSkin.h"

#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "skins/SkinSystem.h"
#include "progress/SavedProgress.h"

namespace Velk::Skins {

void PlayerSkin::Init(Core::SystemConsumer* ship)
{
    ship->GetSystem<SkinSystem>()->ApplySkin(UI::SavedProgress::ActiveSkin());
}

} // namespace Velk::Skins

FLOTSAM_SHIP_SYSTEM(Velk::Skins::PlayerSkin, "Velk.Skins.PlayerSkin", "Velk.Skins");
