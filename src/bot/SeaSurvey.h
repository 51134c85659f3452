#pragma once

#include "bot/FightForecast.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// One look at the sea, as a player sees it: where the free rafts, castaways and chests float, and
// every other ship afloat with what its label shows (health, damage, crew) and its size. Taken a
// few times a second rather than every frame, and only over the objects that can be one of these
// (the scene's roots and the stage generator's children), never over every raft side and unit.
class SeaSurvey {
public:
    enum class Kind { Raft, Castaway, Chest };
    struct Pickup {
        Engine::Ref<Engine::GameObject> object;
        Kind kind = Kind::Raft;
        Engine::Vector3 position;
    };
    struct OtherShip {
        Engine::Ref<Velk::Core::Ship> ship;
        Engine::Vector3 centre;
        float extent = 0.0f;
        // Where the ship's hull stood when it was looked at: its rafts keep their places on the
        // hull, so the middle of the ship moves with it until the next look.
        Engine::Vector3 hullAt;
        FightSide side;
        // The stage's boss: its marker and the warning tell it apart.
        bool boss = false;
    };

    std::vector<Pickup> pickups;
    std::vector<OtherShip> ships;

    // The player's ship as its own label and upgrades show it.
    static FightSide SideOf(const Velk::Core::Ship& ship, float healtyMod);
    // Another ship's side; its health multiplier follows from its damage per crew member.
    static FightSide EnemySideOf(const Velk::Core::Ship& ship);

    static SeaSurvey Take(const Velk::Core::Ship& player);

    // The middle of a ship seen in a survey, where its hull is now.
    static Engine::Vector3 CentreNow(const OtherShip& other);

    // Whether a free raft or a castaway on the sea is still there to be picked up.
    static bool IsFreeRaft(const Engine::GameObject& go);
    static bool IsCastaway(const Engine::GameObject& go);
    static bool IsChest(const Engine::GameObject& go);
    static bool StillThere(const Pickup& pickup);
};

} // namespace Flotsam
