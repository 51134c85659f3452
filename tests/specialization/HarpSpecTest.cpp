#include "SpecFixture.h"

#include "specialization/HarpSpec.h"

#include <algorithm>

namespace Velk::TileSpecialization::Testing {
namespace {

// A ship of two one-slot rafts (one of them taken) and a harpoon raft with no slots of its own:
// room for one castaway in all.
class HarpSpecTest : public SpecFixture {
protected:
    HarpSpecTest()
    {
        ship = JoiningShip({{0, 0, 0}, {2, 0, 0}});
        for (const auto& raft : ship->Rafts) raft->Containers.resize(1);
        ship->Rafts[1]->Containers[0].Placable = MakeUnit({0, 0, -40});
        harpRaft = MakeRaft({-2.2f, 0, 0});
        harpRaft->Containers.clear();
        Engine::GameObject* point = Make("Point");
        point->transform()->SetParent(harpRaft->transform(), false);
        point->transform()->SetLocalPosition({-1, 0, 0});
        harp = harpRaft->gameObject()->AddComponent<HarpSpec>();
        harp->SetTransf(point->transform());
        harp->SetUnitLayers({"Unit"});
    }
    int Aboard(const std::vector<Units::Unit*>& castaways) const
    {
        return static_cast<int>(std::count_if(castaways.begin(), castaways.end(),
                                              [](const Units::Unit* u) { return u->IsInit(); }));
    }

    Core::Ship* ship = nullptr;
    Core::Raft* harpRaft = nullptr;
    HarpSpec* harp = nullptr;
};

TEST_F(HarpSpecTest, EveryHalfSecondCastawaysInReachArePulledAboardWhileThereIsRoom)
{
    // In reach of the harpoon (near x = -3) but clear of the rafts.
    const std::vector<Units::Unit*> castaways = {MakeUnit({-9, 0, 4}), MakeUnit({-8, 0, -5}), MakeUnit({-11, 0, 0})};
    Units::Unit* farAway = MakeUnit({-25, 0, 0});
    Join(ship, harpRaft);

    // Passes draw rafts at random; within a few seconds the single free slot is taken.
    Units::Unit* pulled = nullptr;
    for (int frame = 0; frame < 180 && pulled == nullptr; ++frame) {
        Step();
        for (Units::Unit* u : castaways)
            if (u->IsInit()) pulled = u;
    }
    ASSERT_NE(pulled, nullptr);
    // At most a frame's walk away from the harpoon (which still moves with the join's pop).
    const Engine::Vector3 harpoon = harp->Transf()->position();
    const Engine::Vector3 offset = pulled->WorldPosition() - harpoon;
    EXPECT_LT(Engine::Vector3(offset.x, 0, offset.z).magnitude(), 0.2f) << "lands at the harpoon and walks from there";
    EXPECT_EQ(pulled->CurrentContainer(), &ship->Rafts[0]->Containers[0]);

    RunSeconds(3.0f);
    EXPECT_EQ(Aboard(castaways), 1) << "no room for more";
    EXPECT_EQ(ship->GetSystem<FeedbackCount>()->refusals, 0) << "refusals are silent";

    pulled->SetHealty(0.0f); // frees the slot
    RunSeconds(3.0f);
    EXPECT_EQ(Aboard(castaways), 2) << "the next castaway comes aboard once there is room";
    EXPECT_FALSE(farAway->IsInit()) << "out of reach";
}

TEST_F(HarpSpecTest, OnlyTheFirstJoinCounts)
{
    Join(ship, harpRaft);
    Core::Ship* other = JoiningShip({{0, 0, 0}}, {0, 0, 60});
    harp->OnRaftConnect(other->Rafts[0].get());
    const std::vector<Units::Unit*> castaways = {MakeUnit({-9, 0, 4}), MakeUnit({-8, 0, -5})};
    ship->Rafts[0]->Containers.resize(4);
    RunSeconds(4.0f);
    EXPECT_EQ(Aboard(castaways), 2);
    EXPECT_EQ(ship->GetSystem<Units::UnitSystem>()->Units.size(), 2u) << "pulled aboard the ship it joined";
    EXPECT_TRUE(other->GetSystem<Units::UnitSystem>()->Units.empty());
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
