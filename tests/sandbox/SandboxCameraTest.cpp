#include "support/SandboxFixture.h"

#include "core/ShipCensus.h"
#include "sandbox/SandboxCamera.h"

namespace Flotsam::Testing {
namespace {

class SandboxCameraTest : public SandboxFixture {
protected:
    static void ExpectNearPoint(const Engine::Vector3& a, const Engine::Vector3& b)
    {
        EXPECT_LT(Engine::Vector3::Distance(a, b), 1e-3f) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
    }
};

TEST_F(SandboxCameraTest, StartsInPlaceAboveAndBehindTheShipsMiddle)
{
    Step();
    auto* camera = Engine::GameObject::Find("Main Camera")->GetComponent<SandboxCamera>();
    const Velk::Core::Ship* player = ShipNamed("Player");
    float extent = -1.0f;
    const Engine::Vector3 centre = Velk::Core::ShipCensus::Centre(*player, &extent);
    EXPECT_EQ(extent, 0.0f) << "one raft";
    camera->Snap();
    ExpectNearPoint(camera->transform()->position(), centre + camera->offset);
}

TEST_F(SandboxCameraTest, FollowsATargetWithoutAShipByItsPositionEasingAShareOfTheWayEachFrame)
{
    Engine::GameObject* mark = Make("Mark");
    auto* camera = Make("Cam")->AddComponent<SandboxCamera>();
    camera->target = Engine::Ref<Engine::Transform>(mark->transform());
    Step();
    ExpectNearPoint(camera->transform()->position(), camera->offset);

    // A target without a ship is followed by its position, a share `follow * dt` per frame.
    mark->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Step();
    const float k = camera->follow / 60.0f;
    ExpectNearPoint(camera->transform()->position(), camera->offset + Engine::Vector3{10.0f * k, 0.0f, 0.0f});

}

} // namespace
} // namespace Flotsam::Testing
