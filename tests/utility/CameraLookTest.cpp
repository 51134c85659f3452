/*
 * Checks how a camera glides after a target, and how a transform keeps its world rotation while
 * its parent turns. OneStep() advances exactly one physics step, so the share of the way covered
 * can be read straight from the camera's position. The battle test needs a step before it to store
 * the offset it later relies on.
 */
#include "support/EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "utility/CameraLook.h"
#include "utility/LockRotation.h"

namespace Velk::Utility {
namespace {

using Engine::Vector3;

class CameraLookTest : public Engine::Testing::EngineFixture {
protected:
    CameraLookTest()
    {
        target = Make("Ship")->transform();
        camera = Make("Camera")->transform();
        look = Make("Rig")->AddComponent<CameraLook>();
        look->lookTarget = Engine::Ref<Engine::Transform>(target);
        look->cameraTransform = Engine::Ref<Engine::Transform>(camera);
        look->lookOffset = {0.0f, 10.0f, -5.0f};
        look->angle = {60.0f, 0.0f, 0.0f};
    }

    // One frame of exactly one physics step.
    void OneStep() { Step(1, Engine::Time::fixedDeltaTime()); }

    Engine::Transform* target = nullptr;
    Engine::Transform* camera = nullptr;
    CameraLook* look = nullptr;
};

TEST_F(CameraLookTest, FollowsFifteenPercentPerStepWithTheAuthoredView)
{
    target->SetPosition({20.0f, 0.0f, 0.0f});
    OneStep();

    // Goal (20, 10, -5) from the origin.
    const Vector3 p = camera->position();
    // 15% of the way to (20, 10, -5), which is the target's position plus lookOffset, is (3, 1.5,
    // -0.75).
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_NEAR(p.z, -0.75f, 1e-4f);
    EXPECT_NEAR(camera->eulerAngles().x, 60.0f, 1e-3f);
    EXPECT_EQ(look->BaseLookOffset, look->lookOffset);
}

TEST_F(CameraLookTest, InBattleGlidesSlowerToTheBattlePointKeepingRotationAndFirstOffset)
{
    // This step runs outside battle and stores {0, 10, -5} as the base offset. It also moves the
    // camera, which is why it is put back at the origin next.
    OneStep();
    camera->SetPosition(Vector3::zero());
    // Unlike the authored angle of 60, so a battle step that still applied that angle would show.
    camera->SetEulerAngles({30.0f, 45.0f, 0.0f});
    look->isBattle = true;
    look->battleTarget = {40.0f, 0.0f, 0.0f};
    // A later offset change does not move the battle view.
    look->lookOffset = {0.0f, 99.0f, 0.0f};

    OneStep();

    // Goal (40, 10, -5) from the origin.
    const Vector3 p = camera->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    // 5% of 10. With the edited offset it would be 5% of 99, that is 4.95.
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    EXPECT_NEAR(p.z, -0.25f, 1e-4f);
    EXPECT_NEAR(camera->eulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(camera->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(CameraLookTest, LockRotationHoldsTheWorldRotationUnderATurningParent)
{
    Engine::Transform* label = Make("Label")->transform();
    label->SetParent(target);
    auto* lock = label->gameObject()->AddComponent<LockRotation>();
    lock->lockTransform = Engine::Ref<Engine::Transform>(label);
    lock->startRotation = {90.0f, 0.0f, 0.0f};

    target->SetEulerAngles({0.0f, 70.0f, 0.0f});
    Step();

    EXPECT_NEAR(label->eulerAngles().x, 90.0f, 1e-3f);
    EXPECT_NEAR(label->eulerAngles().y, 0.0f, 1e-3f);
}

} // namespace
} // namespace Velk::Utility
