/*
 * Joins vent rafts to a ship and checks the speed they add and the way their rotator follows the
 * steering. Vent builds the debris with its rotator already set, and the tests then act through
 * the ship's movement system.
 */
#include "SpecFixture.h"

#include "specialization/VentSpec.h"

namespace Velk::TileSpecialization::Testing {
namespace {

class VentSpecTest : public SpecFixture {
protected:
    // A debris vent with its rotator child.
    VentSpec* Vent(const Engine::Vector3& at)
    {
        Core::Raft* debris = MakeRaft(at, false);
        Engine::GameObject* rotator = Make("Rotator");
        rotator->transform()->SetParent(debris->transform(), false);
        auto* vent = debris->gameObject()->AddComponent<VentSpec>();
        vent->SetRotator(rotator->transform());
        return vent;
    }
};

TEST_F(VentSpecTest, EachVentAddsOneToTheShipsSpeed)
{
    Core::Ship* ship = JoiningShip();
    auto* movement = ship->GetSystem<Core::MovementSystem>();
    // Taken before any vent joins; two vents on opposite sides must then add 1 each.
    const float base = movement->Speed();
    Join(ship, Vent({2.2f, 0, 0})->GetComponent<Core::Raft>());
    Join(ship, Vent({-2.2f, 0, 0})->GetComponent<Core::Raft>());
    EXPECT_FLOAT_EQ(movement->Speed(), base + 2.0f);
}

TEST_F(VentSpecTest, TheRotatorFacesTheHeadingWhileTheShipIsSteered)
{
    Core::Ship* ship = JoiningShip();
    auto* movement = ship->GetSystem<Core::MovementSystem>();
    VentSpec* vent = Vent({2.2f, 0, 0});
    Join(ship, vent->GetComponent<Core::Raft>());
    Engine::Transform* rotator = vent->Rotator();

    // The heading is only 0.5 long, yet the rotator must face it fully after one frame of 0.02 s.
    movement->SetDirection({0.0f, 0.0f, -0.5f});
    Step(1, 0.02f);
    EXPECT_NEAR((rotator->forward() - Engine::Vector3(0, 0, -1)).magnitude(), 0.0f, 1e-4f) << rotator->forward();
    // A heading shorter than 0.1 is too small to turn it.
    movement->SetDirection({0.09f, 0.0f, 0.0f});
    // Had the 0.09 heading been followed, the rotator would now face (1, 0, 0); it must keep its
    // earlier direction.
    Step(1, 0.02f);
    EXPECT_NEAR((rotator->forward() - Engine::Vector3(0, 0, -1)).magnitude(), 0.0f, 1e-4f) << rotator->forward();
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
