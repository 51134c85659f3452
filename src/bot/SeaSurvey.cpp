#include "bot/SeaSurvey.h"

#include "battle/IUpgradable.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"
#include "world/DeathEventSystem.h"
#include "world/MoneyDebris.h"
#include "world/Node.h"

#include <algorithm>

namespace Flotsam {

using Velk::Core::ShipCensus;
using Velk::Units::UnitSystem;

namespace {

bool OnAShip(const Engine::GameObject& go) { return go.transform()->GetComponentInParent<Velk::Core::Ship>() != nullptr; }

const Velk::Upgrades::IUpgradable* StatsOf(const Velk::Core::Ship& ship)
{
    return ship.HasSystem<Velk::Upgrades::IUpgradable>() ? ship.GetSystem<Velk::Upgrades::IUpgradable>() : nullptr;
}

} // namespace

bool SeaSurvey::IsFreeRaft(const Engine::GameObject& go)
{
    const auto* raft = go.GetComponent<Velk::Core::Raft>();
    return raft != nullptr && !raft->IsInit() && !OnAShip(go);
}

bool SeaSurvey::IsCastaway(const Engine::GameObject& go)
{
    const auto* unit = go.GetComponent<Velk::Units::Unit>();
    if (unit == nullptr || unit->IsInit() || OnAShip(go)) return false;
    // A gun mounted on a free raft comes with the raft, not on its own.
    if (go.transform()->GetComponentInParent<Velk::Core::Raft>() != nullptr) return false;
    // Mid-fall overboard the boarding trigger is off; it is a castaway once it floats.
    const Engine::Collider* trigger = unit->BoardingTrigger();
    return trigger != nullptr && trigger->enabled();
}

bool SeaSurvey::IsChest(const Engine::GameObject& go)
{
    const auto* chest = go.GetComponent<Velk::World::MoneyDebris>();
    if (chest == nullptr) return false;
    // A chest that was touched stays on the sea for its pop-up animation but has left its node.
    const auto node = chest->MyNode();
    return node == nullptr || node->NodeObject() == &go;
}

bool SeaSurvey::StillThere(const Pickup& pickup)
{
    const Engine::GameObject* go = pickup.object.get();
    if (go == nullptr || !go->activeInHierarchy() || !go->IsAlive()) return false;
    switch (pickup.kind) {
    case Kind::Raft: return IsFreeRaft(*go);
    case Kind::Castaway: return IsCastaway(*go);
    case Kind::Chest: return IsChest(*go);
    }
    return false;
}

FightSide SeaSurvey::SideOf(const Velk::Core::Ship& ship, float healtyMod)
{
    FightSide side;
    if (const auto* stats = StatsOf(ship)) {
        side.healty = stats->Healty();
        side.damage = stats->Damage();
    }
    side.crew = UnitSystem::LivingCrew(ship);
    side.healtyMod = healtyMod;
    return side;
}

FightSide SeaSurvey::EnemySideOf(const Velk::Core::Ship& ship)
{
    FightSide side = SideOf(ship, 1.0f);
    // Every crew member is worth 5 damage before the multiplier, and enemies are strengthened
    // in health and damage alike.
    if (side.crew > 0) side.healtyMod = std::max(1.0f, side.damage / (5.0f * static_cast<float>(side.crew)));
    return side;
}

Engine::Vector3 SeaSurvey::CentreNow(const OtherShip& other)
{
    const Velk::Core::Ship* ship = other.ship.get();
    return ship != nullptr ? other.centre + (ship->transform()->position() - other.hullAt) : other.centre;
}

SeaSurvey SeaSurvey::Take(const Velk::Core::Ship& player)
{
    SeaSurvey survey;
    auto look = [&](Engine::GameObject* go) {
        if (go == nullptr || !go->activeInHierarchy() || !go->IsAlive()) return;
        if (auto* ship = go->GetComponent<Velk::Core::Ship>()) {
            if (ship == &player || !ShipCensus::Afloat(*ship)) return;
            OtherShip other;
            other.ship = Engine::Ref<Velk::Core::Ship>(ship);
            other.centre = ShipCensus::Centre(*ship, &other.extent);
            other.hullAt = ship->transform()->position();
            other.side = EnemySideOf(*ship);
            other.boss = go->GetComponent<Velk::World::DeathEventSystem>() != nullptr;
            survey.ships.push_back(other);
            return;
        }
        Kind kind;
        if (IsFreeRaft(*go)) kind = Kind::Raft;
        else if (IsCastaway(*go)) kind = Kind::Castaway;
        else if (IsChest(*go)) kind = Kind::Chest;
        else return;
        survey.pickups.push_back({Engine::Ref<Engine::GameObject>(go), kind, go->transform()->position()});
    };
    // Scene order is creation order, so ties go the same way on every run. Pickups and ships
    // float at the top level or one level down (under the stage generator, or a sea's holder
    // object); a ship's own rafts and crew are never pickups.
    for (Engine::GameObject* root : Engine::Scene::Active().RootObjects()) {
        if (root->GetComponent<Velk::Core::Ship>() != nullptr) {
            look(root);
            continue;
        }
        look(root);
        if (!root->activeInHierarchy()) continue;
        for (Engine::Transform* child : root->transform()->children()) look(child->gameObject());
    }
    return survey;
}

} // namespace Flotsam
