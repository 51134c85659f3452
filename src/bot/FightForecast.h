#pragma once

#include <vector>

namespace Flotsam {

// What one side of a battle looks like from its label: health and damage as shown, and the crew
// standing on its rafts. `healtyMod` is how much shown health one unit is worth per 5 points
// (the player knows its own upgrades; an enemy's follows from damage / (5 x crew)).
struct FightSide {
    float healty = 0.0f;
    float damage = 0.0f;
    int crew = 0;
    float healtyMod = 1.0f;
};

struct FightOutcome {
    bool win = false;
    // The player's side when the fight ends (0 crew on a loss).
    int crewLeft = 0;
    float healtyLeft = 0.0f;
    float seconds = 0.0f;
};

// Plays a battle forward by the game's rules, as a player who knows them would reckon it: each
// second a ship loses a fifth of its enemy's damage, the player's ship a fifth of its own when
// that is larger; every 5 points of health lost (scaled by the health multiplier) cost one unit
// and with it that unit's share of the damage. The player fights every enemy in `enemies` at once.
class FightForecast {
public:
    static constexpr float kStep = 0.05f;
    // Longer than any battle the game can produce; a forecast that runs out is a loss.
    static constexpr float kGiveUpAfter = 600.0f;

    static FightOutcome Predict(const FightSide& player, const std::vector<FightSide>& enemies);
    static FightOutcome Predict(const FightSide& player, const FightSide& enemy)
    {
        return Predict(player, std::vector<FightSide>{enemy});
    }
};

} // namespace Flotsam
