/*
 * Shows the turret and aims it when a battle starts, and hides it when one ends. The aim is taken
 * once from the positions at that moment and is not followed up during the battle; another battle
 * start aims it anew.
 */
#include "specialization/TowerSpec.h"

#include "battle/BattleSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace Velk::TileSpecialization {

void TowerSpec::SetTurret(Engine::Transform* value)
{
    _turret = Engine::Ref<Engine::Transform>(value);
}

void TowerSpec::OnBattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy)
{
    Engine::Transform* turret = _turret.get();
    // Without an enemy there is no direction to aim in, so the turret is left as it was.
    if (turret == nullptr || self == nullptr || enemy == nullptr) return;
    turret->gameObject()->SetActive(true);
    const Engine::Vector3 d = enemy->WorldPosition() - self->WorldPosition();
    const Engine::Vector3 u = transform()->up();
    const Engine::Vector3 v = Engine::Vector3::RotateTowards(u, d, angle * 180.0f / Engine::Mathf::PI, 0.0f);
    // v gives the facing and world up settles the roll, so the turret stays upright even if the
    // tower itself leans.
    turret->SetRotation(Engine::Quaternion::LookRotation(v, Engine::Vector3::up()));
}

void TowerSpec::OnBattleEnd(Battle::BattleSystem* /*self*/, Battle::BattleSystem* /*enemy*/)
{
    if (Engine::Transform* turret = _turret.get()) turret->gameObject()->SetActive(false);
}

void TowerSpec::AuthoredFields(Engine::ComponentFields<TowerSpec>& fields)
{
    fields.Field("Turret", &TowerSpec::_turret);
    fields.Field("angle", &TowerSpec::angle);
}

} // namespace Velk::TileSpecialization

FLOTSAM_COMPONENT(Velk::TileSpecialization::TowerSpec, "Velk.TileSpecialization.TowerSpec",
                  [](auto& f) { Velk::TileSpecialization::TowerSpec::AuthoredFields(f); });
