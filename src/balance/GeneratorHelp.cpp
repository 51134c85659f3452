// The generator's help: rafts and crew given to the player outside the stage's own spawning.
#include "balance/Generator.h"

#include "ads/AdvertManager.h"
#include "ads/BalanceAdsHelper.h"
#include "balance/StageSetting.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace Velk::Balance {

namespace {
// How far from the origin the start help lands: one raft's width beside the starting raft.
constexpr float kHelpDistance = 2.0f;

void PlaceAtTop(const Engine::PrefabRef& prefab, const Engine::Vector3& position)
{
    Engine::Instantiate(prefab, position, Engine::Quaternion::identity(), nullptr);
}
} // namespace

void Generator::HelpPlayer()
{
    Ads::AdvertManager::OnClose = [this] { OnStartGame.Invoke(); };
    Ads::BalanceAdsHelper::StartUnitBonus(*this);
}

void Generator::SpawnHelp()
{
    if (!_currentStage) return;
    const float u = Engine::Random::value();
    const Engine::Vector3 right = Engine::Vector3::right() * kHelpDistance;
    const Engine::Vector3 forward = Engine::Vector3::forward() * kHelpDistance;
    // Rafts on one axis pair, castaways on the other, mirrored by the draw.
    const bool mirrored = u > 0.5f;
    const Engine::Vector3 raftA = mirrored ? right : -right;
    const Engine::Vector3 raftB = mirrored ? -forward : forward;
    PlaceAtTop(_currentStage->Debris.GetRandom(), raftA);
    PlaceAtTop(_currentStage->Debris.GetRandom(), raftB);
    PlaceAtTop(_currentStage->Drowers.GetRandom(), -raftA);
    PlaceAtTop(_currentStage->Drowers.GetRandom(), -raftB);
}

} // namespace Velk::Balance
