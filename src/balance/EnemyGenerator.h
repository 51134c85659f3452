#pragma once

#include "balance/IGeneratorComponent.h"
#include "platform/content/Template.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
}
namespace Velk::Core {
class Ship;
}

namespace Velk::Balance {

// The stage's enemy ships, each around a node off screen: a crew of castaways standing where its
// rafts will float (they board by touch), then the ship with its scattered rafts, strengthened
// by the generator's EnemyModificator. Fewer ships, with a warning, when no empty node is off
// screen.
class EnemyGenerator : public Engine::Behaviour, public IGeneratorComponent {
public:
    // Strength bonus per EnemyModificator step, on both health and damage multipliers.
    static constexpr float kModPerStep = 0.1f;

    void Generate(Generator& generator) override;

    // The enemies of the current stage, in creation order.
    const std::vector<Engine::Ref<Core::Ship>>& Enemes() const { return _enemes; }

    // Template field: "_enemyPrefab".
    static void AuthoredFields(Engine::ComponentFields<EnemyGenerator>& fields);

private:
    Engine::PrefabRef _enemyPrefab;
    std::vector<Engine::Ref<Core::Ship>> _enemes;
};

} // namespace Velk::Balance
