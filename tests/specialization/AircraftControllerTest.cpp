/*
 * Drives an aircraft controller through simulated time and checks when it idles, flies and shows
 * its guns. The fixture wires all references and timings before the first frame; the tests then
 * change the fight fields and read the result. The root stands away from the origin, so local and
 * world positions differ.
 */
#include "SpecFixture.h"

#include "specialization/AircraftController.h"

namespace Velk::TileSpecialization::Testing {
namespace {

class AircraftControllerTest : public SpecFixture {
protected:
    AircraftControllerTest()
    {
        Engine::GameObject* root = Make("Hangar");
        root->transform()->SetPosition({10, 0, 10});
        Engine::GameObject* aircraft = Make("Aircraft");
        Engine::GameObject* target = Make("Target");
        Engine::GameObject* bullets = Make("Bullets");
        // Without keeping world positions, the children start at local zero, which is (10, 0, 10)
        // in the world.
        for (Engine::GameObject* child : {aircraft, target, bullets}) child->transform()->SetParent(root->transform(), false);
        animator = root->AddComponent<Engine::Animator>();
        controller = root->AddComponent<AircraftController>();
        controller->Aircraft = Engine::Ref<Engine::Transform>(aircraft->transform());
        controller->Target = Engine::Ref<Engine::Transform>(target->transform());
        controller->anim = Engine::Ref<Engine::Animator>(animator);
        controller->Bullets = Engine::Ref<Engine::GameObject>(bullets);
        controller->time = 1.0f;
        controller->Range = 5.0f;
        controller->speed = 10.0f;
    }
    Engine::Animator* animator = nullptr;
    AircraftController* controller = nullptr;
};

TEST_F(AircraftControllerTest, IdlesThenFliesToAPointInItsSquareAndIdlesAgain)
{
    RunSeconds(0.9f);
    EXPECT_FALSE(controller->IsFlying());
    EXPECT_EQ(controller->Aircraft->localPosition(), Engine::Vector3::zero());
    // The runs add up to 1.1 s, just past the idle time of 1 s.
    RunSeconds(0.2f);
    ASSERT_TRUE(controller->IsFlying());
    EXPECT_TRUE(animator->GetBool("Run"));
    const Engine::Vector3 goal = controller->Target->localPosition();
    EXPECT_LE(std::abs(goal.x), 5.0f);
    EXPECT_LE(std::abs(goal.z), 5.0f);
    EXPECT_EQ(goal.y, 0.0f);
    EXPECT_FALSE(controller->Bullets->activeSelf()) << "guns hidden while not fighting";

    // At 10 units a second no point of the square is more than about 0.75 s away.
    RunSeconds(0.8f);
    EXPECT_FALSE(controller->IsFlying());
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_EQ(controller->Aircraft->localPosition(), goal);
}

TEST_F(AircraftControllerTest, FightingShowsTheGunsAndFacesTheEnemy)
{
    controller->fight = true;
    // From the aircraft at (10, 0, 10) the enemy lies (0, 0, 20) away, hence the expected forward
    // of (0, 0, 1).
    controller->Enemy = {10, 0, 30};
    RunSeconds(3.0f);
    EXPECT_TRUE(controller->Bullets->activeSelf());
    EXPECT_FALSE(controller->IsFlying());
    EXPECT_NEAR((controller->Aircraft->forward() - Engine::Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-4f);
    controller->fight = false;
    Step();
    EXPECT_FALSE(controller->Bullets->activeSelf());
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
