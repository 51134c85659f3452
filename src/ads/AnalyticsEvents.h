#pragma once

#include <string>

namespace Velk::Ads {

// Every analytics event the game reports, with its payload, on the main client and on the
// engine's channel. Callers pass only what the store and the clock cannot tell: the stage the
// generator is on, the outcome, the advertisement facts. Sending never fails visibly; the
// services' results are ignored on purpose.
class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    inline static constexpr const char* Rewarded = "rewarded";
    inline static constexpr const char* Interstitial = "interstitial";

    // Advertisement placements, also reported as `placement`.
    struct Placement {
        inline static constexpr const char* ReinforcementOnStart = "reinforcement_on_start";
        inline static constexpr const char* UnlockSkinAds = "unlock_skin_ads";
        inline static constexpr const char* CallMoreUnit = "call_more_unit";
        inline static constexpr const char* CallHpUpgrade = "call_hp_upgrade";
        inline static constexpr const char* CallDpUpgrade = "call_dp_upgrade";
        inline static constexpr const char* MoreMoneyOnEndStage = "more_money_on_end_stage";
        inline static constexpr const char* OnEndStageInterstitial = "on_end_stage_interstitial";
    };

    // After "LevelStartCountAllTime" was counted; both channels.
    static void SendLevelStart();
    // After "StageStartCountAllTime" was counted; flushes.
    static void SendStageStart(int currentStageId);
    // When the score menu is left; flushes.
    static void SendStageFinish(int currentStageId, bool isWin);
    // A lost level, both channels; flushes.
    static void SendLevelLose(int currentStageId);
    // A won level, before "Level" grows; both channels, no flush.
    static void SendLevelWin();

    static void SendVideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result, bool connection);
    static void SendVideoAdsStarted(const std::string& adType, const std::string& placement, bool connection);
    static void SendVideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result, bool connection);

    static void SendSkinUnlock(int skinIndex);
    // Both channels.
    static void SendRateUs(int rating);
    // Engine channel only: "Win" while the ship still has crew, "Lose" without.
    static void SendShipStats(int islands, int units);
    // Engine channel only, as a plain event carrying the message.
    static void SendError(const std::string& message);

    // The flush points that do not follow an event of their own.
    static void FlushAfterStageLeft();
    static void FlushBeforeStorePage();
};

} // namespace Velk::Ads
