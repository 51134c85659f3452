#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "specialization/IBattleSpecialization.h"

namespace Engine {
template <class T>
class ComponentFields;
class Transform;
} // namespace Engine

namespace Velk::TileSpecialization {

// A tower: from each battle start to the next battle end its turret is shown, aimed at the
// enemy. The aim turns the tower's up vector toward the enemy by at most `angle` (read as
// degrees and converted the other way round, so the default 90 allows any turn).
class TowerSpec : public Engine::Behaviour, public IBattleSpecialization {
public:
    float angle = 90.0f;

    void OnBattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    // At every battle end, also while other battles go on.
    void OnBattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;

    Engine::Transform* Turret() const { return _turret.get(); }
    void SetTurret(Engine::Transform* value);

    // Template fields: "Turret" (object path, may be left out) and "angle".
    static void AuthoredFields(Engine::ComponentFields<TowerSpec>& fields);

private:
    Engine::Ref<Engine::Transform> _turret;
};

} // namespace Velk::TileSpecialization
