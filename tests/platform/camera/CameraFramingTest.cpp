/*
 * Checks that the framing component moves a camera rig until the members of a target group fit in
 * view. The fixture puts the group, camera and framing on one object, so moving that object's
 * transform moves the camera. DesiredPosition gives the goal for the members as they stand, and
 * stepping frames eases the rig toward it; the tests compare the two and project members back
 * through the camera.
 */
#include "platform/camera/CameraFraming.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CameraFramingTest : public Testing::EngineFixture {
protected:
    CameraFramingTest()
    {
        GameObject* rig = Make("Rig");
        group = rig->AddComponent<CameraTargetGroup>();
        camera = rig->AddComponent<Camera>();
        framing = rig->AddComponent<CameraFraming>();
        framing->angles = {60.0f, 0.0f, 0.0f};
        framing->minDistance = 1.0f;
        rig->transform()->SetPosition({0.0f, 80.0f, -40.0f});
    }

    // Creates and places the object but does not add it to the group, so the caller chooses weight
    // and radius.
    Transform* Member(const Vector3& p)
    {
        Transform* t = Make("Ship")->transform();
        t->SetPosition(p);
        return t;
    }

    // Viewport coordinates run from 0 to 1 across the screen. The depth test is needed as well,
    // because a point behind the camera can project into that range too.
    bool InView(const Transform* t) const
    {
        const Vector3 v = camera->WorldToViewportPoint(t->position());
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }

    CameraTargetGroup* group = nullptr;
    Camera* camera = nullptr;
    CameraFraming* framing = nullptr;
};

TEST_F(CameraFramingTest, EasesTowardAPoseThatFitsBothMembers)
{
    Transform* player = Member({-30.0f, 0.0f, 0.0f});
    Transform* enemy = Member({30.0f, 0.0f, 10.0f});
    group->AddMember(player, 1.0f, 3.0f);
    group->AddMember(enemy, 1.0f, 3.0f);
    // The members stay put, so this goal holds for the whole test and the gap to it can be
    // measured at different times.
    const Vector3 goal = framing->DesiredPosition();
    const float startGap = Vector3::Distance(framing->transform()->position(), goal);

    Step();
    const float gapAfterOneFrame = Vector3::Distance(framing->transform()->position(), goal);
    EXPECT_LT(gapAfterOneFrame, startGap);
    EXPECT_GT(gapAfterOneFrame, 0.5f * startGap) << "damped, not a jump";

    RunSeconds(5.0f);
    EXPECT_LT(Vector3::Distance(framing->transform()->position(), goal), 0.05f);
    EXPECT_TRUE(InView(player));
    EXPECT_TRUE(InView(enemy));
    EXPECT_EQ(framing->transform()->rotation(), Quaternion::Euler(60.0f, 0.0f, 0.0f));
    // The portrait screen is the narrow way: the pair spans most of its width.
    const float leftX = camera->WorldToViewportPoint(player->position()).x;
    // The left member must land in the leftmost fifth of the screen. Being in view alone would
    // also be true of a camera placed much too far away.
    EXPECT_LT(leftX, 0.2f);
}

// A member with no weight gives nothing to frame, so the rig must hold its exact position. Once a
// weighted member at the origin joins, the goal lies at the distance for radius 5 from that
// origin.
TEST_F(CameraFramingTest, ZeroWeightMembersAndAnEmptyGroupLeaveTheRigAlone)
{
    group->AddMember(Member({500.0f, 0.0f, 500.0f}), 0.0f, 5.0f);
    const Vector3 start = framing->transform()->position();
    RunSeconds(1.0f);
    EXPECT_EQ(framing->transform()->position(), start);

    group->AddMember(Member({0.0f, 0.0f, 0.0f}), 1.0f, 5.0f);
    const Vector3 goal = framing->DesiredPosition();
    RunSeconds(5.0f);
    EXPECT_LT(Vector3::Distance(framing->transform()->position(), goal), 0.05f);
    EXPECT_NEAR(Vector3::Distance(goal, Vector3::zero()), framing->DistanceToFit(5.0f), 1e-3f)
        << "the far zero-weight member did not move the centre";
}

TEST_F(CameraFramingTest, BiggerGroupsNeedMoreDistanceWithinTheLimits)
{
    framing->maxDistance = 100.0f;
    EXPECT_LT(framing->DistanceToFit(5.0f), framing->DistanceToFit(10.0f));
    // A radius of 0 falls back to the lower limit, and one of 1000 is held at the upper limit of
    // 100.
    EXPECT_FLOAT_EQ(framing->DistanceToFit(0.0f), framing->minDistance);
    EXPECT_FLOAT_EQ(framing->DistanceToFit(1000.0f), 100.0f);
}

} // namespace
} // namespace Engine
