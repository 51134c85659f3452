/*
 * Joins debris that carries a static gun to a ship and checks that the gun enters the crew in a
 * slot of its own raft, or is refused when that raft is full. GunRaft builds the debris, the
 * fixture's Join reports the contact, and the outcome is read from the crew list and the feedback
 * counters.
 */
#include "SpecFixture.h"

#include "core/Container.h"
#include "specialization/SpecWithStaticUnit.h"

#include <algorithm>

namespace Velk::TileSpecialization::Testing {
namespace {

class SpecWithStaticUnitTest : public SpecFixture {
protected:
    // Debris carrying a gun.
    SpecWithStaticUnit* GunRaft(const Engine::Vector3& at)
    {
        Core::Raft* raft = MakeRaft(at, false);
        auto* gun = MakeUnit<Units::StaticUnit>(at + Engine::Vector3(0.5f, 0, 0.5f), raft->gameObject());
        auto* special = raft->gameObject()->AddComponent<SpecWithStaticUnit>();
        special->SetStaticInf(gun);
        Step(); // the gun's figures come on its first frame
        return special;
    }
    static bool InCrew(const Core::Ship* ship, const Units::Unit* unit)
    {
        const auto& units = ship->GetSystem<Units::UnitSystem>()->Units;
        return std::any_of(units.begin(), units.end(), [unit](const auto& u) { return u.get() == unit; });
    }
};

TEST_F(SpecWithStaticUnitTest, TheGunJoinsTheCrewOnItsOwnRaftOnce)
{
    Core::Ship* ship = JoiningShip();
    SpecWithStaticUnit* special = GunRaft({2.3f, 0, 0});
    Units::StaticUnit* gun = special->StaticInf();
    Core::Raft* raft = special->GetComponent<Core::Raft>();
    Join(ship, raft);

    EXPECT_TRUE(InCrew(ship, gun));
    const auto& slots = raft->Containers;
    // Slots are matched by address, so an equal-looking slot on the ship's own raft would not
    // count.
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [gun](const Core::Container& c) { return &c == gun->CurrentContainer(); }))
        << "on the raft that carried it";
    EXPECT_EQ(ship->GetSystem<FeedbackCount>()->connects, 1);

    // Calling the component directly bypasses the ship's joining system, so the component itself
    // must ignore the second join.
    special->OnRaftConnect(ship->Rafts[0].get());
    EXPECT_EQ(ship->GetSystem<Units::UnitSystem>()->Units.size(), 1u) << "only the first join counts";
    EXPECT_EQ(ship->GetSystem<FeedbackCount>()->connects, 1);
}

TEST_F(SpecWithStaticUnitTest, AGunWhoseRaftIsFullStaysOutWithTheRefusalFeedback)
{
    Core::Ship* ship = JoiningShip();
    SpecWithStaticUnit* special = GunRaft({2.3f, 0, 0});
    Core::Raft* raft = special->GetComponent<Core::Raft>();
    // Every slot is taken before the join, by units placed well away from the rafts that are not
    // in the crew.
    for (Core::Container& c : raft->Containers) c.Placable = MakeUnit({0, 0, -30});
    Join(ship, raft);
    EXPECT_FALSE(InCrew(ship, special->StaticInf()));
    EXPECT_EQ(ship->GetSystem<FeedbackCount>()->refusals, 1);
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
