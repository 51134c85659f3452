/*
 * Steps a battle forward in fixed slices of kStep until the player falls, no enemy is left or
 * kGiveUpAfter is reached. Each side is copied into a Fighter, whose Lose turns lost health into
 * lost crew and damage, so later slices hit more weakly.
 */
#include "bot/FightForecast.h"

#include <algorithm>

namespace Flotsam {

namespace {

constexpr float kDamageShare = 0.2f;
constexpr float kHealtyPerUnit = 5.0f;

struct Fighter {
    FightSide side;
    float perUnitDamage = 0.0f;
    float lostSinceUnit = 0.0f;

    explicit Fighter(const FightSide& s) : side(s)
    {
        // Fixed at the start, so each lost unit takes the same amount: 40 damage with 8 crew is 5
        // per unit.
        perUnitDamage = s.crew > 0 ? s.damage / static_cast<float>(s.crew) : 0.0f;
        // The floor keeps the division in Lose finite when the multiplier is zero or negative.
        side.healtyMod = std::max(s.healtyMod, 0.01f);
    }
    bool Alive() const { return side.healty > 0.0f && side.crew > 0; }
    void Lose(float amount)
    {
        side.healty -= amount;
        // Scaled back to raw points: with a multiplier of 2, a unit goes only after more than 10
        // shown health.
        lostSinceUnit += amount / side.healtyMod;
        // Strictly more than 5 raw points cost one unit, and the excess is dropped.
        if (lostSinceUnit > kHealtyPerUnit && side.crew > 0) {
            --side.crew;
            side.damage = std::max(0.0f, side.damage - perUnitDamage);
            lostSinceUnit = 0.0f;
        }
    }
};

} // namespace

FightOutcome FightForecast::Predict(const FightSide& player, const std::vector<FightSide>& enemies)
{
    Fighter self(player);
    std::vector<Fighter> others;
    for (const FightSide& e : enemies)
        if (e.crew > 0 && e.healty > 0.0f) others.emplace_back(e);

    FightOutcome outcome;
    float t = 0.0f;
    while (self.Alive() && t < kGiveUpAfter) {
        bool anyAlive = false;
        float ownLoss = 0.0f;
        for (Fighter& other : others) {
            if (!other.Alive()) continue;
            anyAlive = true;
            // Read before this enemy's own loss below. With 50 against 30 damage, one slice costs
            // the player 50 x 0.05 x 0.2 = 0.5.
            ownLoss += std::max(self.side.damage, other.side.damage) * kStep * kDamageShare;
            other.Lose(self.side.damage * kStep * kDamageShare);
        }
        if (!anyAlive) break;
        // Applied after the loop, so every enemy in this slice meets the same player damage.
        self.Lose(ownLoss);
        t += kStep;
    }
    const bool enemiesDown = std::none_of(others.begin(), others.end(), [](const Fighter& f) { return f.Alive(); });
    // Falling together with the last enemy is a loss; an empty enemy list is a win at 0 seconds
    // for a living player.
    outcome.win = self.Alive() && enemiesDown;
    outcome.crewLeft = outcome.win ? self.side.crew : 0;
    outcome.healtyLeft = outcome.win ? self.side.healty : 0.0f;
    outcome.seconds = t;
    return outcome;
}

} // namespace Flotsam
