#include "bot/AutoplayBot.h"

#include "balance/Generator.h"
#include "balance/LevelManager.h"
#include "battle/IUpgradable.h"
#include "core/JoystickToShip.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenStick.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PressCommand.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "ui/ScoreMenu.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Flotsam {

using Velk::Core::ShipCensus;
using Velk::Units::UnitSystem;

namespace {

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

Engine::Vector3 Flat(const Engine::Vector3& v) { return Engine::Vector3(v.x, 0.0f, v.z); }

float PlayerHealtyMod(const Velk::Core::Ship& ship)
{
    // The ship's own health upgrades, which the player bought and saw captioned.
    if (!ship.HasSystem<Velk::Upgrades::IUpgradable>()) return 1.0f;
    return ship.GetSystem<Velk::Upgrades::IUpgradable>()->HealtyMod();
}

// A deal's button and what its children show: whether it needs an advertisement, its price.
struct DealView {
    bool pressable = false;
    bool needsAd = false;
    int cost = 0;
};

DealView ViewDeal(const char* name)
{
    DealView view;
    view.pressable = Engine::PressCommand::CanPress(name);
    if (!view.pressable) return view;
    if (const Engine::GameObject* button = Engine::GameObject::Find(name)) {
        if (const Engine::Transform* icon = button->transform()->Find("AdIcon")) view.needsAd = icon->gameObject()->activeInHierarchy();
        if (const Engine::Transform* cost = button->transform()->Find("Cost"))
            if (const auto* text = cost->gameObject()->GetComponent<Engine::Text>()) view.cost = std::atoi(text->text().c_str());
    }
    return view;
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

bool AutoplayBot::TryPress(const char* control)
{
    if (!Engine::PressCommand::CanPress(control)) return false;
    Engine::PressCommand::Press(control);
    ++_pressed;
    NoteProgress();
    return true;
}

void AutoplayBot::Update()
{
    // Screens and stall detection follow the unscaled clock: a defeat freezes the game.
    const float dt = Engine::Time::unscaledDeltaTime();
    _played += dt;
    TrackStage();
    PlayScreens(dt);
    Velk::Core::Ship* ship = FindPlayer();
    if (ship == nullptr) {
        _playerAfloat = false;
        Release();
        return;
    }
    _sawPlayer = true;
    if (_onMenu) {
        Release();
        return;
    }
    Sail(*ship, dt);
}

void AutoplayBot::TrackStage()
{
    const auto* flow = Velk::Balance::LevelManager::Instance.get();
    const Velk::Balance::Generator* generator = flow != nullptr ? flow->generatorComponent() : nullptr;
    const Velk::UI::ScoreMenu* menu = flow != nullptr ? flow->menu.get() : nullptr;
    if (generator == nullptr || menu == nullptr) return;
    const bool menuUp = menu->gameObject()->activeInHierarchy();
    if (!_inStage && !menuUp && !Velk::Core::MovementSystem::GlobalLock) {
        _inStage = true;
        _current = StageRecord();
        _current.level = generator->CurrentLevelId + 1;
        _current.stage = generator->CurrentStageId + 1;
        _stageStart = _played;
        _moneyAtStart = Velk::UI::Money::SoftCurrency();
        NoteProgress();
    } else if (_inStage && menuUp) {
        _inStage = false;
        _onMenu = true;
        _menuAdTaken = false;
        // The title reads "DEFEAT" on a loss.
        _current.won = !menu->Lose;
        if (!_current.won) Engine::Debug::Log(FightReport());
        _fight = Fight();
        _current.seconds = _played - _stageStart;
        if (const Velk::Core::Ship* ship = _player.get()) {
            _current.rafts = ShipCensus::Rafts(*ship);
            _current.crew = UnitSystem::LivingCrew(*ship);
        }
        NoteProgress();
    }
}

void AutoplayBot::PlayScreens(float unscaledDt)
{
    // Screens are only up while the ship is held; nothing to look for at sea.
    if (!Velk::Core::MovementSystem::GlobalLock && !_onMenu) return;
    _untilScreens -= unscaledDt;
    if (Engine::PressCommand::CanPress(kAdClose)) {
        _adWaiting += unscaledDt;
        if (_adWaiting >= kAdPatience && _untilScreens <= 0.0f) {
            TryPress(kAdClose);
            _adWaiting = 0.0f;
        }
        return;
    }
    _adWaiting = 0.0f;
    if (_untilScreens > 0.0f) return;
    _untilScreens = kScreenInterval;
    if (_onMenu) {
        PlayScoreMenu();
        return;
    }
    // A player answers the terms of a first launch before anything else; in the same look, so
    // that play starts when it would have.
    TryPress(kAcceptTerms);
    TryPress(kPlayControl);
}

void AutoplayBot::PlayScoreMenu()
{
    if (_current.won) {
        // The crew deal is never sold for money; an advertisement pays for it.
        if (!_menuAdTaken) {
            const DealView units = ViewDeal(kUnitDeal);
            if (units.pressable && units.needsAd) {
                _menuAdTaken = true;
                if (TryPress(kUnitDeal)) ++_current.upgrades;
                return;
            }
            if (Engine::PressCommand::CanPress(kRewardMoney)) {
                _menuAdTaken = true;
                TryPress(kRewardMoney);
                return;
            }
        }
        // Then every health or damage deal the money covers, the one it is short of first.
        const char* first = _shortOfDamage ? kDpDeal : kHpDeal;
        const char* second = _shortOfDamage ? kHpDeal : kDpDeal;
        for (const char* deal : {first, second}) {
            const DealView view = ViewDeal(deal);
            if (view.pressable && !view.needsAd && TryPress(deal)) {
                ++_current.upgrades;
                _current.money += view.cost;  // spent, counted back into what the stage earned
                return;
            }
        }
    }
    if (!Engine::PressCommand::CanPress(kContinueControl)) return;
    _current.money += Velk::UI::Money::SoftCurrency() - _moneyAtStart;
    TryPress(kContinueControl);
    _onMenu = false;
    _stages.push_back(_current);
    Engine::Debug::Log(_current.Line());
    if (!_current.won) ++_levelsLost;
    else if (_current.stage >= Velk::Balance::LevelManager::kStagesPerLevel) ++_levelsWon;
}

void AutoplayBot::Survey(const Velk::Core::Ship& ship)
{
    _sea = SeaSurvey::Take(ship);
    const int rafts = ShipCensus::Rafts(ship);
    const int crew = UnitSystem::LivingCrew(ship);
    const FightSide self = SeaSurvey::SideOf(ship, PlayerHealtyMod(ship));
    if (rafts != _rafts || crew != _crew || self.healty != _healty || static_cast<int>(_sea.ships.size()) != _otherShipsAfloat) NoteProgress();
    if (self.healty < _healty) NoteFight(self);
    _rafts = rafts;
    _crew = crew;
    _healty = self.healty;
    _playerAfloat = ShipCensus::Afloat(ship);
    if (_startRafts < 0) {
        _startRafts = _rafts;
        _startCrew = _crew;
    }
    _otherShipsAfloat = static_cast<int>(_sea.ships.size());
    _otherShips = std::max(_otherShips, _otherShipsAfloat);
}

void AutoplayBot::NoteFight(const FightSide& self)
{
    // Health only falls in battle, and a battle is against the nearest ship.
    const SeaSurvey::OtherShip* nearest = nullptr;
    float nearestSqr = std::numeric_limits<float>::max();
    for (const SeaSurvey::OtherShip& other : _sea.ships) {
        const float sqr = (Flat(other.centre) - Flat(_player ? _player->transform()->position() + _centreOnHull : Engine::Vector3())).sqrMagnitude();
        if (sqr < nearestSqr) {
            nearestSqr = sqr;
            nearest = &other;
        }
    }
    if (nearest == nullptr || _fight.enemy.get() == nearest->ship.get()) return;
    _fight.enemy = nearest->ship;
    _fight.boss = nearest->boss;
    _fight.self = self;
    _fight.other = nearest->side;
    _fight.forecastWin = FightForecast::Predict(self, nearest->side).win;
}

std::string AutoplayBot::FightReport() const
{
    if (!_fight.enemy && _fight.self.crew == 0) return "Autoplay: the ship was lost outside any battle";
    char line[320];
    std::snprintf(line, sizeof line,
                  "Autoplay: sunk fighting %s (crew %d, health %.0f, damage %.0f) with crew %d, health %.0f, damage %.0f; "
                  "the forecast was a %s",
                  _fight.boss ? "the boss" : "an enemy ship", _fight.other.crew, static_cast<double>(_fight.other.healty),
                  static_cast<double>(_fight.other.damage), _fight.self.crew, static_cast<double>(_fight.self.healty),
                  static_cast<double>(_fight.self.damage), _fight.forecastWin ? "win" : "loss");
    return line;
}

bool AutoplayBot::NearThreat(const Engine::Vector3& p) const
{
    for (std::size_t i : _threats) {
        const SeaSurvey::OtherShip& threat = _sea.ships[i];
        if ((Flat(p) - Flat(threat.centre)).magnitude() < threat.extent + kAvoidRadius * 0.5f) return true;
    }
    return false;
}

void AutoplayBot::ChooseTarget(const Velk::Core::Ship& ship, const Engine::Vector3& centre)
{
    const FightSide self = SeaSurvey::SideOf(ship, PlayerHealtyMod(ship));
    const bool room = HasFreeSlot(ship);

    // Which ships to fight: an ordinary enemy only when it costs next to nothing, the boss when
    // the forecast leaves a margin, or as a last stand.
    _threats.clear();
    const SeaSurvey::OtherShip* fight = nullptr;
    float fightSqr = std::numeric_limits<float>::max();
    const SeaSurvey::OtherShip* boss = nullptr;
    bool bossBeatable = false;
    for (std::size_t i = 0; i < _sea.ships.size(); ++i) {
        const SeaSurvey::OtherShip& other = _sea.ships[i];
        // A hulk with no health left (its crew never came aboard) cannot be fought: touching
        // it starts nothing, so sailing for it would hold the ship against it for good.
        if (other.side.healty <= 0.0f) continue;
        const FightOutcome outcome = FightForecast::Predict(self, other.side);
        bool worth = false;
        if (other.boss) {
            boss = &other;
            bossBeatable = outcome.win && outcome.crewLeft >= kBossMargin;
            _shortOfDamage = other.side.damage > self.damage;
            worth = bossBeatable;
        } else {
            worth = outcome.win && self.crew - outcome.crewLeft <= kAffordableLoss;
        }
        if (!worth) {
            _threats.push_back(i);
            continue;
        }
        const float sqr = (Flat(other.centre) - Flat(centre)).sqrMagnitude();
        if (!other.boss && sqr < fightSqr) {
            fightSqr = sqr;
            fight = &other;
        }
    }

    // The nearest pickup not lying by a ship it avoids; none once the wait for the boss is over,
    // nor once the ship has stopped growing while a boss it can beat is out: a grown ship keeps
    // so far from the ships it avoids that the pickups among them are never reached, and beating
    // the boss ends the stage.
    const bool lastStand = boss != nullptr && !bossBeatable && _idle >= kLastStandAfter;
    const bool bossNow = boss != nullptr && bossBeatable && _idle >= kLastStandAfter;
    const SeaSurvey::Pickup* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    for (const SeaSurvey::Pickup& pickup : _sea.pickups) {
        if (lastStand || bossNow) break;
        if (pickup.kind == SeaSurvey::Kind::Castaway && !room) continue;
        if (!InsideArea(pickup.position, kEdgeMargin) || IsIgnored(pickup.object.get()) || NearThreat(pickup.position)) continue;
        const float sqr = (Flat(pickup.position) - Flat(centre)).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = &pickup;
        }
    }

    const Engine::GameObject* previous = _target.get();
    _targetShip = nullptr;
    _target = nullptr;
    // A boss it can beat is sailed for at once; pickups are taken only when they are nearer.
    if (boss != nullptr && bossBeatable) {
        const float bossSqr = (Flat(boss->centre) - Flat(centre)).sqrMagnitude();
        if (bossSqr < fightSqr) {
            fight = boss;
            fightSqr = bossSqr;
        }
    }
    if (best != nullptr && (fight == nullptr || bestSqr <= fightSqr)) {
        _target = best->object;
    } else if (fight != nullptr) {
        _targetShip = fight->ship;
    } else if (boss != nullptr && (bossBeatable || _idle >= kLastStandAfter)) {
        _targetShip = boss->ship;
        if (!bossBeatable) {
            // The boss is fought whatever the odds: it is no longer a ship to keep clear of.
            std::erase_if(_threats, [&](std::size_t i) { return &_sea.ships[i] == boss; });
        }
    }
    // A boss that cannot be reached without touching another ship (an escort that keeps by it,
    // two ships locked together) is reached anyway in the end: the stage has to be finished.
    if (boss != nullptr && _targetShip.get() == boss->ship.get() && _idle >= 2.0f * kLastStandAfter) _threats.clear();
    Engine::GameObject* now = _targetShip ? _targetShip->gameObject() : _target.get();
    if (now != previous) _chasing = 0.0f;
    if (!_targetShip) _target = Engine::Ref<Engine::GameObject>(now);
}

void AutoplayBot::Sail(Velk::Core::Ship& ship, float dt)
{
    _chasing += dt;
    if (_target && !_targetShip && _chasing > kGiveUpAfter) {
        _ignored.push_back({_target, _played + kIgnoreFor});
        _target = nullptr;
        ++_givenUp;
    }
    _untilSearch -= dt;
    const bool surveying = _untilSearch <= 0.0f;
    if (surveying) {
        // The rafts keep their places on the hull between looks: counting them every frame
        // would cost more than the rest of the bot.
        const Engine::Vector3 exact = ShipCensus::Centre(ship, &_extent);
        _centreOnHull = exact - ship.transform()->position();
    }
    const Engine::Vector3 centre = ship.transform()->position() + _centreOnHull;
    const float extent = _extent;
    if (surveying) {
        _untilSearch = kSearchInterval;
        std::erase_if(_ignored, [&](const Ignored& i) { return !i.pickup || i.until <= _played; });
        const int rafts = _rafts;
        const int crew = _crew;
        Survey(ship);
        // Chasing is not progress: a pickup it cannot reach is chased, given up and chased again.
        _idle = _rafts > rafts || _crew > crew ? 0.0f : _idle + kSearchInterval;
        ChooseTarget(ship, centre);
    }

    Engine::Vector3 direction;
    Engine::Vector3 at;
    bool haveTarget = false;
    if (const SeaSurvey::OtherShip* enemy = SeenShip(_targetShip.get()); enemy != nullptr && Afloat(*enemy)) {
        at = SeaSurvey::CentreNow(*enemy);
        haveTarget = true;
    } else if (const Engine::GameObject* pickup = _target.get(); pickup != nullptr && pickup->activeInHierarchy()) {
        at = pickup->transform()->position();
        haveTarget = true;
    }
    if (haveTarget) {
        direction = Flat(at - centre).normalized();
    } else if (!InsideArea(centre, Velk::Core::MovementSystem::AreaSize * 0.5f)) {
        // Nothing to pick up: wait near the middle, where new debris is most likely seen.
        direction = Flat(-centre).normalized();
    }
    direction = AvoidThreats(centre, extent, direction);
    direction = BackOffWhenBlocked(ship, direction, dt);
    // Never steer across the edge; the ship would only be pushed back.
    const float limit = Velk::Core::MovementSystem::AreaSize - kEdgeMargin;
    if ((centre.x > limit && direction.x > 0.0f) || (centre.x < -limit && direction.x < 0.0f)) direction.x = 0.0f;
    if ((centre.z > limit && direction.z > 0.0f) || (centre.z < -limit && direction.z < 0.0f)) direction.z = 0.0f;
    Steer(ship, direction);
}

Engine::Vector3 AutoplayBot::BackOffWhenBlocked(const Velk::Core::Ship& ship, const Engine::Vector3& direction, float dt)
{
    if (_backingOff > 0.0f) {
        _backingOff -= dt;
        return _backOff;
    }
    const Engine::Vector3 at = ship.transform()->position();
    // Battles and screens hold every ship; only a ship that is free to sail can be caught.
    if (Velk::Core::MovementSystem::GlobalLock || direction.sqrMagnitude() < 0.25f || (Flat(at - _heldAt)).sqrMagnitude() > 0.01f) {
        _heldAt = at;
        _held = 0.0f;
        return direction;
    }
    _held += dt;
    if (_held < kBlockedAfter) return direction;
    _held = 0.0f;
    _backOff = -direction;
    _backingOff = kBackOffFor;
    if (_target && !_targetShip) {
        _ignored.push_back({_target, _played + kIgnoreFor});
        _target = nullptr;
        ++_givenUp;
    }
    return _backOff;
}

Engine::Vector3 AutoplayBot::AvoidThreats(const Engine::Vector3& centre, float extent, const Engine::Vector3& direction) const
{
    Engine::Vector3 away;
    for (std::size_t i : _threats) {
        const SeaSurvey::OtherShip& threat = _sea.ships[i];
        const Velk::Core::Ship* ship = threat.ship.get();
        if (ship == nullptr) continue;
        // Where it is now and where it is heading, not where the last survey saw it: a ship
        // that has turned toward us is a threat before it is close.
        Engine::Vector3 at = SeaSurvey::CentreNow(threat);
        if (const auto* body = ship->GetComponent<Engine::Rigidbody>()) at += Flat(body->velocity()) * kLookAhead;
        Engine::Vector3 from = Flat(centre - at);
        float distance = from.magnitude();
        const float radius = kAvoidRadius + extent + threat.extent;
        if (distance >= radius) continue;
        if (distance <= 0.01f) {
            // Dead ahead of its course: step aside, always to the same side so runs replay.
            from = Engine::Vector3(1.0f, 0.0f, 0.0f);
            distance = 1.0f;
        }
        // The closer, the harder it pushes: a nearby stronger ship outweighs any pickup.
        away += from * ((radius - distance) / (radius * distance)) * 4.0f;
    }
    if (away.sqrMagnitude() == 0.0f) return direction;
    return (direction + away).normalized();
}

const SeaSurvey::OtherShip* AutoplayBot::SeenShip(const Velk::Core::Ship* ship) const
{
    if (ship == nullptr) return nullptr;
    for (const SeaSurvey::OtherShip& other : _sea.ships)
        if (other.ship.get() == ship) return &other;
    return nullptr;
}

bool AutoplayBot::Afloat(const SeaSurvey::OtherShip& other)
{
    // Rafts were counted at the survey; going down shows at once.
    const Velk::Core::Ship* ship = other.ship.get();
    return ship != nullptr && ship->transform()->position().y > ShipCensus::kSunkHeight;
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
    char line[320];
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
    std::string summary = line;
    if (!_stages.empty()) {
        int won = 0;
        for (const StageRecord& r : _stages) won += r.won ? 1 : 0;
        std::snprintf(line, sizeof line, "; %d stages won of %zu played; levels: %d won, %d lost", won, _stages.size(), _levelsWon,
                      _levelsLost);
        summary += line;
    }
    return summary;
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
