#pragma once

namespace Velk::Balance {

class Generator;

// The game's advertisement offers that pay out through the stage generator. It lives with the
// generator it pays into, so the advertisement wrapper needs nothing from the balance code.
class BalanceAdsHelper {
public:
    BalanceAdsHelper() = delete;

    // The rewarded reinforcement at the level start: its reward places the generator's start help.
    // Offline nothing is shown, reported or called, and a close callback the caller set stays pending.
    static void StartUnitBonus(Generator& generator);
    // The interstitial between stages. Offline nothing is shown or reported; the level flow then
    // starts the next stage itself.
    static void ShowEndStageInterstitial();
};

} // namespace Velk::Balance
