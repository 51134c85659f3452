/*
 * Dresses a ship through its SkinSystem in a random skin, using the draw as a distance from the
 * player's skin instead of redrawing on a match.
 */
#include "skins/RandomSkinToShip.h"

#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "skins/ShipSkin.h"
#include "skins/SkinCollector.h"
#include "skins/SkinSystem.h"
#include "progress/SavedProgress.h"

namespace Velk::Skins {

void RandomSkinToShip::Start()
{
    const Core::Ship* ship = GetComponent<Core::Ship>();
    if (ship == nullptr) {
        Engine::Debug::LogError("RandomSkinToShip on " + gameObject()->name + " has no ship to dress");
        return;
    }
    SkinSystem* skin = ShipSkin::GetSkin(*ship);
    skin->ApplySkin(EnemySkin(UI::SavedProgress::ActiveSkin(), Engine::Random::Range(1, SkinCollector::kSkinCount)));
}

int RandomSkinToShip::EnemySkin(int playerSkin, int draw)
{
    // For a player skin from 0 to 7, a draw of 1 to 7 never comes back round to it: 6 with a draw
    // of 3 gives 9 % 8 = 1.
    return (playerSkin + draw) % SkinCollector::kSkinCount;
}

} // namespace Velk::Skins

FLOTSAM_COMPONENT(Velk::Skins::RandomSkinToShip, "Velk.Skins.RandomSkinToShip");
