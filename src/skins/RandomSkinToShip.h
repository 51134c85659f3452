#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Skins {

// On an enemy ship's root: dresses the ship, on its first frame, in one of the skins the player is
// not wearing, each of the others equally likely. Authored as "Velk.Skins.RandomSkinToShip";
// the ship needs a SkinSystem ("No such system in ship" otherwise), and an object without a Ship
// only logs an error.
class RandomSkinToShip : public Engine::Behaviour {
public:
    void Start() override;

    // The skin for an enemy of a player who wears `playerSkin`, for a draw in [1, kSkinCount).
    static int EnemySkin(int playerSkin, int draw);
};

} // namespace Velk::Skins
