/*
 * Puts recording probes on rafts and checks which of them the specialization system tells about
 * joins, battles and boarding, and in what order. The probes append to one shared journal, so the
 * sequence across components can be compared as a whole. Tests clear it between phases to keep
 * join entries out of later checks.
 */
#include "SpecFixture.h"

#include "specialization/IBattleSpecialization.h"
#include "specialization/IConnectSpecialization.h"
#include "specialization/IUnitConnectSpecialization.h"

#include <gmock/gmock.h>

namespace Velk::TileSpecialization::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all probes and outlives a single test, so the fixture's constructor empties it.
std::vector<std::string> journal;

// Writes "<label> <event>" for everything it is told.
class Probe : public Engine::Behaviour,
              public IConnectSpecialization,
              public IBattleSpecialization,
              public IUnitConnectSpecialization {
public:
    std::string label;
    Core::Raft* toldRaft = nullptr;
    void OnRaftConnect(Core::Raft* raft) override
    {
        // Kept so a test can tell which raft was passed: the one touched on the ship, not the
        // probe's own.
        toldRaft = raft;
        journal.push_back(label + " join");
    }
    void OnBattleStart(Battle::BattleSystem*, Battle::BattleSystem*) override { journal.push_back(label + " start"); }
    void OnBattleEnd(Battle::BattleSystem*, Battle::BattleSystem*) override { journal.push_back(label + " end"); }
    void OnUnitConnect(Units::Unit*) override { journal.push_back(label + " unit"); }
};

class SpecializationSystemTest : public SpecFixture {
protected:
    SpecializationSystemTest() { journal.clear(); }
    Probe* AddProbe(Core::Raft* raft, const std::string& label)
    {
        auto* probe = raft->gameObject()->AddComponent<Probe>();
        probe->label = label;
        return probe;
    }
};

TEST_F(SpecializationSystemTest, AJoiningRaftsComponentsAreRegisteredInOrderAndToldOfTheJoin)
{
    Core::Ship* ship = JoiningShip({{0, 0, 0}, {2, 0, 0}});
    // This probe must stay silent; a single entry from it would break the exact lists below.
    AddProbe(ship->Rafts[0].get(), "starting");
    Core::Raft* debris = MakeRaft({-2.2f, 0, 0}, false);
    Probe* first = AddProbe(debris, "a");
    AddProbe(debris, "b");

    Join(ship, debris, 0);
    EXPECT_THAT(journal, ElementsAre("a join", "b join"));
    EXPECT_EQ(first->toldRaft, ship->Rafts[0].get()) << "told the ship's raft it touched";
    EXPECT_EQ(debris->transform()->parent(), ship->transform()) << "joined before being told";
    EXPECT_EQ(Specials(ship)->Battles.size(), 2u);
    EXPECT_EQ(Specials(ship)->UnitConnects.size(), 2u);

    journal.clear();
    // Null arguments are enough here because the probes never look at them.
    Specials(ship)->BattleStart(nullptr, nullptr);
    Specials(ship)->BattleEnd(nullptr, nullptr);
    // Ending twice shows that the registrations outlast a battle: both probes are told again.
    Specials(ship)->BattleEnd(nullptr, nullptr);
    Specials(ship)->UnitConnect(nullptr, nullptr);
    EXPECT_THAT(journal, ElementsAre("a start", "b start", "a end", "b end", "a end", "b end", "a unit", "b unit"))
        << "a raft the ship started with is never told";
}

TEST_F(SpecializationSystemTest, ARaftDestroyedAfterJoiningIsSkipped)
{
    Core::Ship* ship = JoiningShip();
    Core::Raft* debris = MakeRaft({2.2f, 0, 0}, false);
    AddProbe(debris, "gone");
    Join(ship, debris);
    Engine::Object::Destroy(debris->gameObject());
    // Lets the destruction take effect; the journal is cleared only afterwards, which also drops
    // the entry from the join.
    Step();
    journal.clear();
    Specials(ship)->BattleStart(nullptr, nullptr);
    Specials(ship)->UnitConnect(nullptr, nullptr);
    EXPECT_THAT(journal, IsEmpty());
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
