/*
 * Builds figure poses from a FigureState and checks where single parts end up, using the y and z
 * of their centres. Each call to Pose starts from an empty list, so poses can be compared without
 * one affecting another.
 */
#include "platform/render/FigurePose.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kHeight = 1.0f;

std::vector<FigurePart> Pose(const FigureState& s)
{
    std::vector<FigurePart> parts;
    FigurePose::Build(s, kHeight, parts);
    return parts;
}

// Parts in build order: legs, torso, head, arms, rifle.
Vector3 Centre(const std::vector<FigurePart>& parts, std::size_t i) { return parts.at(i).local.GetPosition(); }
// The two legs take 0 and 1 and the torso 2, which puts the head at 3.
constexpr std::size_t kLeftLeg = 0, kHead = 3;

TEST(FigurePoseTest, StandingFigureIsAsTallAsAsked)
{
    auto parts = Pose({});
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_NEAR(Centre(parts, kHead).y, 0.88f * kHeight, 0.1f * kHeight);
    // A leg 0.45 of the height long, standing on the ground, has its centre at half that, 0.225.
    EXPECT_NEAR(Centre(parts, kLeftLeg).y, 0.45f * kHeight * 0.5f, 0.05f);
}

TEST(FigurePoseTest, RunningSwingsTheLegsOverTimeWhileIdleLegsStay)
{
    FigureState run;
    run.run = true;
    FigureState idle;
    auto legZ = [](FigureState s, float t) {
        s.time = t;
        return Centre(Pose(s), kLeftLeg).z;
    };
    // Only the size of the swing counts, so either leg may lead.
    EXPECT_GT(std::fabs(legZ(run, 0.11f) - legZ(run, 0.34f)), 0.05f);
    EXPECT_NEAR(legZ(idle, 0.11f), legZ(idle, 0.34f), 1e-4f);
}

TEST(FigurePoseTest, BoardingHopsAndDeathLiesFlat)
{
    FigureState hop;
    hop.onboatTime = FigurePose::kOnboatDuration * 0.5f;
    EXPECT_GT(Centre(Pose(hop), kHead).y, Centre(Pose({}), kHead).y + 0.3f * kHeight);

    FigureState dead;
    // Far past the end of the fall, so the pose must settle and hold there.
    dead.deathTime = FigurePose::kDeathDuration * 3.0f;
    EXPECT_LT(Centre(Pose(dead), kHead).y, 0.25f * kHeight) << "lying down, the head is near the deck";
    FigureState dying;
    dying.deathTime = FigurePose::kDeathDuration * 0.3f;
    EXPECT_GT(Centre(Pose(dying), kHead).y, Centre(Pose(dead), kHead).y);
}

TEST(FigurePoseTest, AimingPutsTheRifleInFront)
{
    FigureState aim;
    aim.shoot = true;
    // The rifle is built last, hence back().
    EXPECT_GT(Pose(aim).back().local.GetPosition().z, 0.2f * kHeight);
}

} // namespace
} // namespace Engine
