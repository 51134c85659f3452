#include "balance/BalanceAdsHelper.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "balance/Generator.h"
#include "platform/core/Debug.h"

namespace Velk::Balance {

using Ads::AdvertManager;
using Ads::AnalyticsEvents;

void BalanceAdsHelper::StartUnitBonus(Generator& generator)
{
    if (!AdvertManager::isConnect()) return;
    AnalyticsEvents::SendVideoAdsAvailable(AnalyticsEvents::Rewarded, AnalyticsEvents::Placement::ReinforcementOnStart,
                                           AdvertManager::AdStatus(AdvertManager::RewardedAdID), AdvertManager::isConnect());
    AdvertManager::OnReward = [&generator](const Engine::AdReward&) {
        Engine::Debug::Log("Reward");
        generator.SpawnHelp();
    };
    AdvertManager::ShowRewardAd(AnalyticsEvents::Placement::ReinforcementOnStart);
}

void BalanceAdsHelper::ShowEndStageInterstitial()
{
    if (!AdvertManager::isConnect()) return;
    AnalyticsEvents::SendVideoAdsAvailable(AnalyticsEvents::Interstitial, AnalyticsEvents::Placement::OnEndStageInterstitial,
                                           AdvertManager::AdStatus(AdvertManager::InterstitialAdID), AdvertManager::isConnect());
    AdvertManager::ShowInterstitial(AnalyticsEvents::Placement::OnEndStageInterstitial);
}

} // namespace Velk::Balance
