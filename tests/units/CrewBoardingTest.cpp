#include "UnitsFixture.h"

#include "core/Container.h"
#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"

#include <gmock/gmock.h>

#include <set>

namespace Velk::Units::Testing {
namespace {

// The whole boarding path from the templates under real physics: a crewed ship sails through
// castaways; raft collider → castaway trigger → ship → crew system → slot → walk.
class CrewBoardingTest : public UnitsFixture {
protected:
    CrewBoardingTest()
    {
        Engine::Resources::ClearCache();
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
    }
    ~CrewBoardingTest() override { Engine::Resources::ClearCache(); }

    Infantry* Castaway(const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate("Units/Soldier"), at, Engine::Quaternion::identity())
            ->GetComponent<Infantry>();
    }
};

TEST_F(CrewBoardingTest, CastawaysTouchedBySailingRaftsBoardWalkToTheirSlotsAndWaitWhileTheRaftIsFull)
{
    Core::Ship* ship =
        Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/CrewShip"))->GetComponent<Core::Ship>();
    // The template's own crew listeners come with the battle systems; here one that records.
    ship->AddSystem(std::make_shared<JoinLog>());
    Step();
    UnitSystem* crew = Crew(ship);
    Core::Raft* raft = ship->Rafts[0].get();
    ASSERT_EQ(crew->Units.size(), 2u) << "the template's two soldiers are aboard after the first frame";

    Infantry* first = Castaway({5.0f, 0.0f, 0.3f});
    Infantry* second = Castaway({9.0f, 0.0f, -0.4f});
    Infantry* third = Castaway({13.0f, 0.0f, 0.2f});

    auto* movement = ship->GetSystem<Core::MovementSystem>();
    movement->SetDirection({1, 0, 0});
    RunSeconds(3.6f);
    movement->SetDirection({0, 0, 0});
    RunSeconds(2.0f); // time to walk

    for (Infantry* boarded : {first, second}) {
        EXPECT_EQ(boarded->transform()->parent(), ship->transform());
        EXPECT_TRUE(boarded->IsInit());
        EXPECT_EQ(Count(boarded->UnitAnimator(), Engine::Animator::CallKind::SetTrigger, "Onboat"), 1);
        const Core::Container* slot = boarded->CurrentContainer();
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot >= raft->Containers.data() && slot < raft->Containers.data() + raft->Containers.size());
        const Engine::Vector3 spot = raft->Position() + slot->Offeset;
        const Engine::Vector3 at = boarded->LocalPosition();
        EXPECT_LE(Engine::Vector3::Distance(Engine::Vector3(at.x, spot.y, at.z), spot), 0.5f) << at << " vs " << spot;
        EXPECT_NEAR(at.y, 0.5f, 0.05f);
    }
    std::set<const Core::Container*> slots;
    for (const auto& unit : crew->Units) slots.insert(unit->CurrentContainer());
    EXPECT_EQ(slots.size(), 4u) << "four crew, four different slots";
    EXPECT_FALSE(raft->HasPlace());

    // The raft was full when it swept over the third one: still in the sea, where it floated.
    EXPECT_EQ(third->transform()->parent(), nullptr);
    EXPECT_FALSE(third->IsInit());
    EXPECT_EQ(third->WorldPosition(), Engine::Vector3(13.0f, 0.0f, 0.2f));
    EXPECT_TRUE(third->BoardingTrigger()->enabled());
    EXPECT_EQ(Joins(ship)->joined.size(), 4u);

    // A crewman is lost; sailing back over the castaway now takes it aboard.
    ArrangeDeath(false);
    crew->Units[0]->Die();
    ASSERT_TRUE(raft->HasPlace());
    movement->SetDirection({-1, 0, 0});
    RunSeconds(2.0f);
    EXPECT_EQ(third->transform()->parent(), ship->transform());
    EXPECT_TRUE(third->IsInit());
    EXPECT_EQ(crew->Units.size(), 4u);
    EXPECT_EQ(crew->Units.back().get(), third);
}

} // namespace
} // namespace Velk::Units::Testing
