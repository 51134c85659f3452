/*
 * Checks when a ship's crew is shut down: the dead and the living when the ship itself is
 * disabled, and only the dead when its last battle ends. Tests board units, kill one with Die, and
 * then watch the DeadUnits list and each unit's IsInit flag. A unit that has died stays
 * initialised and listed until one of those two events.
 */
#include "WorldFixture.h"

#include "world/DeadUnitSystem.h"

namespace Velk::World {
namespace {

using Battle::BattleSystem;

class DeadUnitSystemTest : public Testing::WorldFixture {
protected:
    Core::Ship* MakeCrewShip(const std::string& name)
    {
        return MakeNamedShip(name, {TypeOf<Units::UnitSystem>(), TypeOf<Battle::Testing::FixedStats>(),
                                    TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>(),
                                    TypeOf<Battle::Testing::ReciverLog>(), TypeOf<Battle::Testing::JoinCount>(),
                                    TypeOf<DeadUnitSystem>()});
    }
    static Units::UnitSystem* Crew(const Core::Ship* ship) { return ship->GetSystem<Units::UnitSystem>(); }
    // Gives one flag per unit in the caller's order, so dead and living units can be compared in a
    // single line.
    static std::vector<bool> Initialised(const std::vector<Units::Unit*>& units)
    {
        std::vector<bool> out;
        for (const Units::Unit* u : units) out.push_back(u->IsInit());
        return out;
    }
};

TEST_F(DeadUnitSystemTest, AShipThatDiesDisablesItsDeadAndLivingCrewAndForgetsTheDead)
{
    Core::Ship* ship = MakeCrewShip("Player");
    Step();
    // These pointers are kept because a cleared unit can no longer be found through DeadUnits.
    std::vector<Units::Unit*> crew = Board(ship, 3);
    crew[0]->Die();
    ASSERT_EQ(Crew(ship)->DeadUnits.size(), 1u);
    // Death alone leaves the unit initialised; without this check the result after Disable would
    // prove nothing.
    ASSERT_EQ(Initialised(crew), (std::vector<bool>{true, true, true}));

    ship->Disable();

    EXPECT_EQ(Initialised(crew), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Crew(ship)->DeadUnits.empty());
    // Three boarded and one died, so two remain, now disabled but not removed.
    EXPECT_EQ(Crew(ship)->Units.size(), 2u) << "the living stay listed";
}

TEST_F(DeadUnitSystemTest, TheDeadAreClearedOnlyWhenTheLastBattleEnds)
{
    Core::Ship* ship = MakeCrewShip("Player");
    Core::Ship* first = MakeCrewShip("Enemy0");
    Core::Ship* second = MakeCrewShip("Enemy1");
    Step();
    std::vector<Units::Unit*> crew = Board(ship, 2);
    BattleOf(ship)->StartBattle(BattleOf(first));
    BattleOf(ship)->StartBattle(BattleOf(second));
    crew[0]->Die();

    // The second battle is still running, so the dead unit must be left alone.
    BattleOf(ship)->EndBattle(BattleOf(first));
    EXPECT_EQ(Crew(ship)->DeadUnits.size(), 1u);
    EXPECT_TRUE(crew[0]->IsInit());

    BattleOf(ship)->EndBattle(BattleOf(second));
    EXPECT_TRUE(Crew(ship)->DeadUnits.empty());
    EXPECT_EQ(Initialised(crew), (std::vector<bool>{false, true})) << "the living crew keeps going";
}

} // namespace
} // namespace Velk::World
