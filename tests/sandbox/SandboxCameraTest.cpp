/*
 * Checks where the sandbox camera stands relative to its target. A ship is followed by the centre
 * that ShipCensus computes and any other target by its transform position, with the camera's
 * offset added to either.
 */
#include "support/ExpectNear.h"
#include "support/SandboxFixture.h"

#include "core/ShipCensus.h"
#include "sandbox/SandboxCamera.h"

namespace Flotsam::Testing {
namespace {

using Engine::Testing::ExpectNear;

class SandboxCameraTest : public SandboxFixture {};

TEST_F(SandboxCameraTest, StartsInPlaceAboveAndBehindTheShipsMiddle)
{
    Step();
    auto* camera = Engine::GameObject::Find("Main Camera")->GetComponent<SandboxCamera>();
    const Velk::Core::Ship* player = ShipNamed("Player");
    // Starts at -1 so that the 0 expected below must have been written by Centre.
    float extent = -1.0f;
    const Engine::Vector3 centre = Velk::Core::ShipCensus::Centre(*player, &extent);
    EXPECT_EQ(extent, 0.0f) << "one raft";
    camera->Snap();
    ExpectNear(camera->transform()->position(), centre + camera->offset);
}

TEST_F(SandboxCameraTest, FollowsATargetWithoutAShipByItsPositionEasingAShareOfTheWayEachFrame)
{
    Engine::GameObject* mark = Make("Mark");
    auto* camera = Make("Cam")->AddComponent<SandboxCamera>();
    camera->target = Engine::Ref<Engine::Transform>(mark->transform());
    Step();
    ExpectNear(camera->transform()->position(), camera->offset);

    // A target without a ship is followed by its position, a share `follow * dt` per frame.
    mark->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Step();
    // The expected share assumes a step of 1/60 s. With a follow of 3, for example, k would be
    // 0.05 and the camera would cover 0.5 of the 10 units in this frame.
    const float k = camera->follow / 60.0f;
    ExpectNear(camera->transform()->position(), camera->offset + Engine::Vector3{10.0f * k, 0.0f, 0.0f});

}

} // namespace
} // namespace Flotsam::Testing
