#include "bot/AutoplayBot.h"

#include "battle/IUpgradable.h"
#include "core/JoystickToShip.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenStick.h"
#include "platform/physics/Collider.h"
#include "platform/ui/PressCommand.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Flotsam {

using Velk::Core::ShipCensus;
using Velk::Units::UnitSystem;

namespace {

bool OnAShip(const Engine::GameObject& go) { return go.transform()->GetComponentInParent<Velk::Core::Ship>() != nullptr; }

bool IsFreeRaft(const Engine::GameObject& go)
{
    const auto* raft = go.GetComponent<Velk::Core::Raft>();
    return raft != nullptr && !raft->IsInit() && !OnAShip(go);
}

bool IsCastaway(const Engine::GameObject& go)
{
    const auto* unit = go.GetComponent<Velk::Units::Unit>();
    if (unit == nullptr || unit->IsInit() || OnAShip(go)) return false;
    // A gun mounted on a free raft comes with the raft, not on its own.
    if (go.transform()->GetComponentInParent<Velk::Core::Raft>() != nullptr) return false;
    // Mid-fall overboard the boarding trigger is off; it is a castaway once it floats.
    const Engine::Collider* trigger = unit->BoardingTrigger();
    return trigger != nullptr && trigger->enabled();
}

// What a battle comes down to: each side's health drains by the other's damage, so the side
// with the larger health x damage outlasts the other. Both figures are on every ship's label.
float Strength(const Velk::Core::Ship& ship)
{
    const auto* stats = ship.HasSystem<Velk::Upgrades::IUpgradable>() ? ship.GetSystem<Velk::Upgrades::IUpgradable>() : nullptr;
    return stats != nullptr ? stats->Healty() * stats->Damage() : 0.0f;
}

// Another ship still afloat that the player's ship should beat with room to spare: a smaller crew
// and clearly less strength.
bool IsWeakerShip(const Engine::GameObject& go, const Velk::Core::Ship& player, int crew)
{
    const auto* ship = go.GetComponent<Velk::Core::Ship>();
    if (ship == nullptr || ship == &player || !ShipCensus::Afloat(*ship) || UnitSystem::LivingCrew(*ship) >= crew) return false;
    return Strength(*ship) * AutoplayBot::kFightMargin < Strength(player);
}

bool HasFreeSlot(const Velk::Core::Ship& ship)
{
    bool free = false;
    ShipCensus::ForEachRaft(ship, [&](const Velk::Core::Raft& raft) { free = free || raft.HasPlace(); });
    return free;
}

bool InsideArea(const Engine::Vector3& p, float margin)
{
    const float area = Velk::Core::MovementSystem::AreaSize;
    return std::fabs(p.x) <= area - margin && std::fabs(p.z) <= area - margin;
}

} // namespace

AutoplayBot* AutoplayBot::Attach()
{
    Engine::GameObject* go = Engine::GameObject::Create("Autoplay");
    Engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<AutoplayBot>();
}

Velk::Core::Ship* AutoplayBot::FindPlayer()
{
    if (Velk::Core::Ship* ship = _player.get()) return ship;
    if (Engine::GameObject* go = Engine::GameObject::Find("Player"))
        _player = Engine::Ref<Velk::Core::Ship>(go->GetComponent<Velk::Core::Ship>());
    return _player.get();
}

bool AutoplayBot::IsIgnored(const Engine::GameObject* go) const
{
    return std::any_of(_ignored.begin(), _ignored.end(),
                       [&](const Ignored& i) { return i.pickup.get() == go && i.until > _played; });
}

bool AutoplayBot::IsWorthChasing(const Engine::GameObject& go, const Velk::Core::Ship& player, bool castaways) const
{
    return IsFreeRaft(go) || (castaways && IsCastaway(go)) || IsWeakerShip(go, player, _crew);
}

Engine::GameObject* AutoplayBot::NearestTarget(const Velk::Core::Ship& player, const Engine::Vector3& from, bool castaways) const
{
    Engine::GameObject* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    // Scene order is creation order, so ties go the same way on every run.
    for (const auto& object : Engine::Scene::Active().objects()) {
        Engine::GameObject* go = object.get();
        if (!go->activeInHierarchy() || !go->IsAlive()) continue;
        if (!IsWorthChasing(*go, player, castaways)) continue;
        const auto* ship = go->GetComponent<Velk::Core::Ship>();
        const Engine::Vector3 p = ship != nullptr ? ShipCensus::Centre(*ship) : go->transform()->position();
        if (!InsideArea(p, kEdgeMargin) || IsIgnored(go)) continue;
        const float sqr = (Engine::Vector3(p.x, 0.0f, p.z) - Engine::Vector3(from.x, 0.0f, from.z)).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = go;
        }
    }
    return best;
}

void AutoplayBot::CountOtherShips(const Velk::Core::Ship& player)
{
    int seen = 0, afloat = 0;
    _threats.clear();
    for (const auto& object : Engine::Scene::Active().objects()) {
        auto* ship = object->GetComponent<Velk::Core::Ship>();
        if (ship == nullptr || ship == &player || !object->IsAlive()) continue;
        ++seen;
        if (!ShipCensus::Afloat(*ship)) continue;
        ++afloat;
        if (!IsWeakerShip(*object, player, _crew)) _threats.emplace_back(ship);
    }
    // A sunk ship may be swept away later; the largest fleet seen is the one that set out.
    _otherShips = std::max(_otherShips, seen);
    _otherShipsAfloat = afloat;
}

void AutoplayBot::PressScreenControls()
{
    // What a player taps between stages: play on the start screen, continue on the score menu.
    for (const char* control : {kPlayControl, kContinueControl})
        if (Engine::PressCommand::CanPress(control)) {
            Engine::PressCommand::Press(control);
            ++_pressed;
        }
}

void AutoplayBot::Update()
{
    const float dt = Engine::Time::deltaTime();
    _played += dt;
    PressScreenControls();
    Velk::Core::Ship* ship = FindPlayer();
    if (ship == nullptr) {
        _playerAfloat = false;
        Release();
        return;
    }
    _sawPlayer = true;
    _playerAfloat = ShipCensus::Afloat(*ship);
    _rafts = ShipCensus::Rafts(*ship);
    _crew = UnitSystem::LivingCrew(*ship);
    if (_startRafts < 0) {
        _startRafts = _rafts;
        _startCrew = _crew;
    }
    const Engine::Vector3 centre = ShipCensus::Centre(*ship);

    _chasing += dt;
    if (_target && _chasing > kGiveUpAfter) {
        _ignored.push_back({_target, _played + kIgnoreFor});
        _target = nullptr;
        ++_givenUp;
    }
    _untilSearch -= dt;
    const Engine::GameObject* current = _target.get();
    // A pickup taken by anyone, gone, or a ship grown as strong as ours is no longer worth chasing.
    const bool castaways = HasFreeSlot(*ship);
    if (current != nullptr && !IsWorthChasing(*current, *ship, castaways)) current = nullptr;
    if (current == nullptr || _untilSearch <= 0.0f) {
        _untilSearch = kSearchInterval;
        std::erase_if(_ignored, [&](const Ignored& i) { return !i.pickup || i.until <= _played; });
        CountOtherShips(*ship);
        Engine::GameObject* next = NearestTarget(*ship, centre, castaways);
        if (next != _target.get()) {
            _target = Engine::Ref<Engine::GameObject>(next);
            _chasing = 0.0f;
        }
        current = next;
    }

    Engine::Vector3 direction;
    if (current != nullptr) {
        const auto* enemy = current->GetComponent<Velk::Core::Ship>();
        const Engine::Vector3 at = enemy != nullptr ? ShipCensus::Centre(*enemy) : current->transform()->position();
        const Engine::Vector3 to = at - centre;
        direction = Engine::Vector3(to.x, 0.0f, to.z).normalized();
    } else if (!InsideArea(centre, Velk::Core::MovementSystem::AreaSize * 0.5f)) {
        // Nothing left to pick up: wait near the middle, where new debris is most likely seen.
        direction = Engine::Vector3(-centre.x, 0.0f, -centre.z).normalized();
    }
    direction = AvoidThreats(centre, direction);
    // Never steer across the edge; the ship would only be pushed back.
    const float limit = Velk::Core::MovementSystem::AreaSize - kEdgeMargin;
    if ((centre.x > limit && direction.x > 0.0f) || (centre.x < -limit && direction.x < 0.0f)) direction.x = 0.0f;
    if ((centre.z > limit && direction.z > 0.0f) || (centre.z < -limit && direction.z < 0.0f)) direction.z = 0.0f;
    Steer(*ship, direction);
}

Engine::Vector3 AutoplayBot::AvoidThreats(const Engine::Vector3& centre, const Engine::Vector3& direction) const
{
    Engine::Vector3 away;
    for (const auto& threat : _threats) {
        const Velk::Core::Ship* ship = threat.get();
        if (ship == nullptr || !ShipCensus::Afloat(*ship)) continue;
        const Engine::Vector3 from = centre - ShipCensus::Centre(*ship);
        const float distance = Engine::Vector3(from.x, 0.0f, from.z).magnitude();
        if (distance >= kAvoidRadius || distance <= 0.0f) continue;
        // The closer, the harder it pushes: a nearby stronger ship outweighs any pickup.
        away += Engine::Vector3(from.x, 0.0f, from.z) * ((kAvoidRadius - distance) / (kAvoidRadius * distance)) * 3.0f;
    }
    if (away.sqrMagnitude() == 0.0f) return direction;
    return (direction + away).normalized();
}

void AutoplayBot::Steer(const Velk::Core::Ship& ship, const Engine::Vector3& direction)
{
    const auto* helm = ship.GetComponent<Velk::Joystiks::JoystickToShip>();
    if (Engine::OnScreenStick* stick = helm != nullptr ? helm->Joystick() : nullptr) {
        stick->SetDirection({direction.x, direction.z});
        return;
    }
    Engine::Input::SetAxisOverride("Horizontal", direction.x);
    Engine::Input::SetAxisOverride("Vertical", direction.z);
    _steeringAxes = true;
}

void AutoplayBot::Release()
{
    if (const Velk::Core::Ship* ship = _player.get())
        if (const auto* helm = ship->GetComponent<Velk::Joystiks::JoystickToShip>())
            if (Engine::OnScreenStick* stick = helm->Joystick()) stick->ClearDirection();
    if (_steeringAxes) {
        Engine::Input::SetAxisOverride("Horizontal", std::nullopt);
        Engine::Input::SetAxisOverride("Vertical", std::nullopt);
        _steeringAxes = false;
    }
}

std::string AutoplayBot::Summary() const
{
    char line[256];
    if (!_sawPlayer) {
        std::snprintf(line, sizeof line, "Autoplay: no ship named \"Player\" in %.1f s", static_cast<double>(_played));
        return line;
    }
    std::snprintf(line, sizeof line,
                  "Autoplay: %d %s, %d crew after %.1f s (started with %d %s, %d crew); %d of %d other ships afloat; "
                  "%d %s given up%s",
                  _rafts, _rafts == 1 ? "raft" : "rafts", _crew, static_cast<double>(_played), _startRafts,
                  _startRafts == 1 ? "raft" : "rafts", _startCrew, _otherShipsAfloat, _otherShips, _givenUp,
                  _givenUp == 1 ? "target" : "targets", _playerAfloat ? "" : "; the ship was lost");
    return line;
}

void AutoplayBot::LogSummary()
{
    if (_logged) return;
    _logged = true;
    Engine::Debug::Log(Summary());
}

void AutoplayBot::OnDestroy()
{
    LogSummary();
    Release();
}

} // namespace Flotsam
