/*
 * Binds four console commands, each taking one number, to methods that change the ship's stats. A
 * typed value passes through the handler built in Init, which checks that the ship still exists,
 * then to a method that fetches the stats through Stats and writes the new value.
 */
#include "console/PlayerConsoleSystem.h"

#include "battle/IUpgradable.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "platform/core/GameException.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/services/DevConsole.h"
#include "platform/services/Services.h"

#include <cmath>
#include <sstream>

namespace Velk::Console {

namespace {
// Registered by the ship's system when it starts; declared so that scripts naming them check.
const Engine::SceneConsoleCommand addHealty("player.add.healty");
const Engine::SceneConsoleCommand addDamage("player.add.damage");
const Engine::SceneConsoleCommand setHealtyMod("player.set.healty.mod");
const Engine::SceneConsoleCommand setDamageMod("player.set.damage.mod");

// Both tests are needed: infinity is above 0 and is stopped only by isfinite.
void RequireMultiplier(const char* what, float value)
{
    if (std::isfinite(value) && value > 0.0f) return;
    std::ostringstream reason;
    reason << what << " must be a number above 0, got " << value;
    throw GameException(reason.str());
}
} // namespace

void PlayerConsoleSystem::Init(Core::SystemConsumer* ship)
{
    // Must run first, because it sets the _systemConsumer that is copied into the handlers below.
    AbstractShipSystem::Init(ship);
    Engine::DevConsole& console = Engine::Services::Console();
    // The ship owns this system, so while the ship lives so does the system; a command typed
    // once the ship is gone is refused rather than run on a freed system.
    Engine::Ref<Core::SystemConsumer> owner = _systemConsumer;
    // Builds a handler for any of the four methods. It captures its own copy of the weak
    // reference, so the ship can be checked without touching this system.
    auto on = [this, owner](void (PlayerConsoleSystem::*action)(float)) {
        return std::function<void(float)>([this, owner, action](float value) {
            if (!owner) throw GameException("the player's ship is gone");
            (this->*action)(value);
        });
    };
    console.RegisterCommand(addHealty.name, "", on(&PlayerConsoleSystem::AddHealty));
    console.RegisterCommand(addDamage.name, "", on(&PlayerConsoleSystem::AddDamage));
    console.RegisterCommand(setHealtyMod.name, "", on(&PlayerConsoleSystem::SetHealtyMod));
    console.RegisterCommand(setDamageMod.name, "", on(&PlayerConsoleSystem::SetDamageMod));
}

// Looks the stats up anew on each call instead of keeping a pointer. The ship must hold an
// IUpgradable system.
Upgrades::IUpgradable& PlayerConsoleSystem::Stats() const
{
    Core::SystemConsumer* ship = _systemConsumer.get();
    if (ship == nullptr) throw GameException("the player's ship is gone");
    return *ship->GetSystem<Upgrades::IUpgradable>();
}

// Adds to the current value, so a negative number lowers it: 100 health and -30 sets 70.
void PlayerConsoleSystem::AddHealty(float value)
{
    Upgrades::IUpgradable& stats = Stats();
    stats.SetHealty(stats.Healty() + value);
}

void PlayerConsoleSystem::AddDamage(float value)
{
    Upgrades::IUpgradable& stats = Stats();
    stats.SetDamage(stats.Damage() + value);
}

// Replaces the multiplier rather than adding to it; the check comes first, so a refused value
// never reaches the stats.
void PlayerConsoleSystem::SetHealtyMod(float value)
{
    RequireMultiplier("the health multiplier", value);
    Stats().SetHealtyMod(value);
}

void PlayerConsoleSystem::SetDamageMod(float value)
{
    RequireMultiplier("the damage multiplier", value);
    Stats().SetDamageMod(value);
}

} // namespace Velk::Console

FLOTSAM_SHIP_SYSTEM(Velk::Console::PlayerConsoleSystem, "Velk.Console.PlayerConsoleSystem", "Velk.Console");
