#pragma once

namespace Velk::Balance {
class Generator;
}

namespace Velk::Ads {

// The game's advertisement offers that pay out through the stage generator.
class BalanceAdsHelper {
public:
    BalanceAdsHelper() = delete;

    // The rewarded reinforcement at the level start: its reward places the generator's start help.
    // Offline nothing is shown, reported or called, and a close callback the caller set stays pending.
    static void StartUnitBonus(Balance::Generator& generator);
    // The interstitial between stages. Offline nothing is shown or reported; the level flow then
    // starts the next stage itself.
    static void ShowEndStageInterstitial();
};

} // namespace Velk::Ads
