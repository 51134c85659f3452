// The generator's help: rafts and crew given to the player outside the stage's own spawning.
#include "balance/Generator.h"

#include "ads/AdvertManager.h"
#include "balance/BalanceAdsHelper.h"
#include "balance/StageSetting.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace Velk::Balance {

namespace {
// How far from the origin the start help lands: one raft's width beside the starting raft.
constexpr float kHelpDistance = 2.0f;
// Castaways left by the crew help beside a ship that has no raft to take them.
constexpr int kCastawaysWithoutRafts = 4;

void PlaceAtTop(const Engine::PrefabRef& prefab, const Engine::Vector3& position)
{
    Engine::Instantiate(prefab, position, Engine::Quaternion::identity(), nullptr);
}
} // namespace

void Generator::HelpPlayer()
{
    Ads::AdvertManager::OnClose = [this] { OnStartGame.Invoke(); };
    BalanceAdsHelper::StartUnitBonus(*this);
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

void Generator::HelpOnEndStage(int count)
{
    Core::Ship* player = PlayerShip.get();
    if (player == nullptr || !_currentStage) {
        Engine::Debug::LogError("Crew help has no player ship or stage");
        return;
    }
    const std::vector<Engine::Ref<Core::Raft>> rafts = player->Rafts;
    if (rafts.empty()) {
        const Engine::Vector3 at = player->transform()->root()->position();
        for (int i = 0; i < kCastawaysWithoutRafts; ++i) PlaceAtTop(_currentStage->Drowers.GetRandom(), at);
        return;
    }
    Units::UnitSystem* crew = player->GetSystem<Units::UnitSystem>();
    for (int i = 0; i < count; ++i) {
        Core::Raft* raft = rafts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(rafts.size())))].get();
        // A raft sunk or scattered since the list was taken has nowhere to stand the unit.
        if (raft == nullptr) continue;
        Engine::GameObject* clone = Engine::Instantiate(_currentStage->Drowers.GetRandom(), raft->transform()->position(),
                                                        Engine::Quaternion::identity(), nullptr);
        auto* unit = clone != nullptr ? clone->GetComponent<Units::Unit>() : nullptr;
        if (unit != nullptr && crew != nullptr) unit->TryConnectTo(crew, raft, true);
    }
}

} // namespace Velk::Balance
