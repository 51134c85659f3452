#include "balance/EnemyGenerator.h"

#include "balance/Generator.h"
#include "balance/StageSetting.h"
#include "battle/IUpgradable.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "utility/ShipDisplayer.h"
#include "world/Node.h"

#include <string>

namespace Velk::Balance {

void EnemyGenerator::Generate(Generator& generator)
{
    const StageSetting& stage = *generator.CurrentStage();
    _enemes.clear();
    for (int i = 0; i < stage.EnemesCount; ++i) {
        const std::shared_ptr<World::Node> node = generator.GetNodeOutOfView();
        if (!node) {
            Engine::Debug::LogWarning("No empty node out of view: placed " + std::to_string(i) + " of " +
                                      std::to_string(stage.EnemesCount) + " enemy ships");
            break;
        }
        const int crew = Engine::Random::Range(stage.EnemyInfluence / 2, stage.EnemyInfluence);
        for (int c = 0; c < crew; ++c)
            Engine::Instantiate(stage.Drowers.GetRandom(), node->Position(), Engine::Quaternion::identity());

        const int size = Engine::Random::Range(stage.EnemySize / 3, stage.EnemySize);
        Core::Ship* ship = generator.CreateShip(size, "Enemy" + std::to_string(i), node, _enemyPrefab);
        if (ship == nullptr) continue;
        _enemes.emplace_back(ship);

        auto* stats = ship->GetSystem<Upgrades::IUpgradable>();
        const float bonus = static_cast<float>(generator.EnemyModificator()) * kModPerStep;
        stats->SetHealtyMod(stats->HealtyMod() + bonus);
        stats->SetDamageMod(stats->DamageMod() + bonus);
    }
    Utility::ShipDisplayer::OnClearCheckEvent.Invoke();
}

void EnemyGenerator::AuthoredFields(Engine::ComponentFields<EnemyGenerator>& fields)
{
    fields.Field("_enemyPrefab", &EnemyGenerator::_enemyPrefab);
}

} // namespace Velk::Balance

FLOTSAM_COMPONENT(Velk::Balance::EnemyGenerator, "Velk.Balance.EnemyGenerator",
                  [](auto& f) { Velk::Balance::EnemyGenerator::AuthoredFields(f); });
