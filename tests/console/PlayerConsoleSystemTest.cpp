/*
 * Runs the player's developer console commands against the ship built from its own template and
 * reads the results back through the ship's stats interface. The fixture instantiates the ship,
 * runs one frame and then looks up the stats, so each test begins with a ship that has had its
 * first step. Commands go in as typed text through the shared console service, which the
 * destructor resets along with the other services.
 */
#include "support/EngineFixture.h"

#include "battle/IUpgradable.h"
#include "console/PlayerConsoleSystem.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/services/DevConsole.h"
#include "platform/services/Services.h"

#include <array>

namespace Velk::Console {
namespace {

// The player's authored ship, whose system list carries the console system.
class PlayerConsoleSystemTest : public Engine::Testing::EngineFixture {
protected:
    PlayerConsoleSystemTest()
    {
        Core::MovementSystem::AreaSize = 100.0f;
        Engine::GameObject* go = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/PlayerShip"), {0, 0, 0},
                                                     Engine::Quaternion::identity());
        ship = go->GetComponent<Core::Ship>();
        Step();
        stats = ship->GetSystem<Upgrades::IUpgradable>();
    }
    ~PlayerConsoleSystemTest() override { Engine::Services::Reset(); }

    // All four stats in one value, so a single comparison shows whether a command touched any of
    // them. The comparison is exact, and a stored NaN would fail it too, since NaN never equals
    // itself.
    std::array<float, 4> Snapshot() const { return {stats->Healty(), stats->Damage(), stats->HealtyMod(), stats->DamageMod()}; }
    static Engine::ConsoleResult Type(const std::string& line) { return Engine::Services::Console().Execute(line); }

    Core::Ship* ship = nullptr;
    Upgrades::IUpgradable* stats = nullptr;
};

TEST_F(PlayerConsoleSystemTest, AddsToTheStatsAndSetsTheMultipliersOutright)
{
    ASSERT_TRUE(ship->HasSystem<PlayerConsoleSystem>());
    const float healty = stats->Healty();
    const float damage = stats->Damage();
    ASSERT_GT(healty, 0.0f) << "the two starting soldiers give the ship health";

    ASSERT_TRUE(Type("player.add.healty 50"));
    ASSERT_TRUE(Type("player.add.damage 2.5"));
    EXPECT_FLOAT_EQ(stats->Healty(), healty + 50.0f);
    EXPECT_FLOAT_EQ(stats->Damage(), damage + 2.5f);

    stats->SetHealtyMod(1.3f);
    // Health is read with the multiplier applied, so dividing by 1.3 recovers the base. A base of
    // 60 reads 78 here and must read 120 once the multiplier is 2; adding the multipliers would
    // give 198.
    const float raw = stats->Healty() / 1.3f;
    ASSERT_TRUE(Type("player.set.healty.mod 2"));
    EXPECT_FLOAT_EQ(stats->HealtyMod(), 2.0f) << "set, not added to the upgrade's 1.3";
    EXPECT_NEAR(stats->Healty(), 2.0f * raw, 1e-3f);
    ASSERT_TRUE(Type("player.set.damage.mod 0.5"));
    EXPECT_FLOAT_EQ(stats->DamageMod(), 0.5f);
}

TEST_F(PlayerConsoleSystemTest, BadArgumentsAreRefusedWithAReasonAndChangeNothing)
{
    const auto before = Snapshot();
    // Covers a missing argument, text, a number too large for a double (1e400), non-finite values,
    // one argument too many, and multipliers that are zero or negative.
    for (const char* line : {"player.add.healty", "player.add.healty abc", "player.add.healty 1e400", "player.add.healty nan",
                             "player.add.damage inf", "player.add.damage 1 2", "player.set.healty.mod 0",
                             "player.set.healty.mod -1", "player.set.damage.mod -0.5", "player.set.damage.mod 0",
                             "player.set.healty.mod nan", "player.set.damage.mod -inf"}) {
        const Engine::ConsoleResult result = Type(line);
        EXPECT_FALSE(result) << line;
        EXPECT_FALSE(result.message.empty()) << line;
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << line;
        EXPECT_EQ(Snapshot(), before) << line;
    }
}

TEST_F(PlayerConsoleSystemTest, CommandsForAShipThatIsGoneAreRefused)
{
    Engine::Object::Destroy(ship->gameObject());
    // A frame passes after the destroy before the command is typed. From here the test reads only
    // the console's answer, as the ship and stats pointers no longer refer to a live ship.
    Step();
    const Engine::ConsoleResult result = Type("player.add.healty 5");
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("gone"), std::string::npos) << result.message;
}

} // namespace
} // namespace Velk::Console
