// A crew member is always on a raft of its ship or in the air between the water and its slot:
// never standing on the open sea beside the ship. Checked on every frame of a ship sailing
// through castaways and taking them aboard, from the templates under real physics.
#include "UnitsFixture.h"

#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"

#include <cmath>

namespace Velk::Units::Testing {
namespace {

// Half a raft's side in its ship's frame: a slot (with its spread) is well inside it.
constexpr float kHalfRaft = Infantry::kRaftHalfSide;

class CrewOnDeckTest : public UnitsFixture {
protected:
    CrewOnDeckTest()
    {
        Engine::Resources::ClearCache();
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
    }
    ~CrewOnDeckTest() override { Engine::Resources::ClearCache(); }

    static Infantry* Castaway(const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate("Units/Soldier"), at, Engine::Quaternion::identity())
            ->GetComponent<Infantry>();
    }
    // Empty when the soldier stands on one of the ship's rafts (or is in its boarding jump,
    // above the deck); otherwise where it is.
    static std::string OffDeck(const Core::Ship& ship, const Infantry& soldier)
    {
        const Engine::Vector3 at = soldier.LocalPosition();
        if (soldier.IsBoarding()) return at.y >= Infantry::kDeckHeight - 0.01f ? std::string() : "below the deck in its jump";
        for (const auto& ref : ship.Rafts) {
            const Core::Raft* raft = ref.get();
            if (raft == nullptr) continue;
            const Engine::Vector3 centre = raft->Position();
            if (std::abs(at.x - centre.x) <= kHalfRaft && std::abs(at.z - centre.z) <= kHalfRaft) return {};
        }
        return "on the water at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + ")";
    }
};

TEST_F(CrewOnDeckTest, BoardingCastawaysJumpOntoTheirSlotsAndNobodyStandsOnTheSea)
{
    Core::Ship* ship = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/CrewShip"))->GetComponent<Core::Ship>();
    Step();
    UnitSystem* crew = Crew(ship);
    // Beside the ship's path, so the raft's edge touches each of them off its deck.
    std::vector<Infantry*> castaways = {Castaway({4.0f, 0.0f, 1.3f}), Castaway({8.0f, 0.0f, -1.3f})};

    auto* movement = ship->GetSystem<Core::MovementSystem>();
    movement->SetDirection({1, 0, 0});
    int jumpFrames = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        for (const auto& ref : crew->Units) {
            const auto* soldier = dynamic_cast<const Infantry*>(ref.get());
            if (soldier == nullptr || !soldier->Enable()) continue;
            if (soldier->IsBoarding()) ++jumpFrames;
            const std::string off = OffDeck(*ship, *soldier);
            EXPECT_TRUE(off.empty()) << soldier->gameObject()->name << " at frame " << frame << ": " << off;
        }
    }
    for (Infantry* boarded : castaways) {
        ASSERT_EQ(boarded->transform()->parent(), ship->transform()) << "the castaway was not taken aboard";
        EXPECT_FALSE(boarded->IsBoarding());
        EXPECT_NEAR(boarded->LocalPosition().y, Infantry::kDeckHeight, 0.05f);
        EXPECT_FLOAT_EQ(boarded->MoveTarget().x, boarded->LocalPosition().x) << "lands where its slot is";
    }
    // Two boardings, each a jump of a few frames in the air.
    EXPECT_GE(jumpFrames, 2 * static_cast<int>(Infantry::kBoardingJumpTime * 60.0f) - 2);
}

} // namespace
} // namespace Velk::Units::Testing
