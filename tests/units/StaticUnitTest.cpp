/*
 * Runs StaticUnit in a stepped scene and reads its state back: the figures it takes on its first
 * frame, firing on command, death and boarding. The tests step once after building a gun, because
 * its health is zero until that first frame. Later steps give attacks and the delayed deactivation
 * time to play out.
 */
#include "UnitsFixture.h"

#include <gmock/gmock.h>

namespace Velk::Units::Testing {
namespace {

using Kind = Engine::Animator::CallKind;

class StaticUnitTest : public UnitsFixture {
protected:
    // The barrel is a child object of its own, so a test can tell a turn of the rotating part from
    // a turn of the gun itself.
    StaticUnit* MakeGun(const Engine::Vector3& at)
    {
        StaticUnit* gun = MakeUnit<StaticUnit>(at);
        Engine::GameObject* barrel = Make("Barrel");
        barrel->transform()->SetParent(gun->transform(), false);
        gun->SetRotationObject(barrel->transform());
        return gun;
    }
};

TEST_F(StaticUnitTest, TakesItsFiguresOnItsFirstFrame)
{
    StaticUnit* gun = MakeGun({});
    EXPECT_EQ(gun->Healty(), 0.0f);
    Step();
    EXPECT_EQ(gun->Healty(), 5.0f);
    EXPECT_EQ(gun->Damage(), 5.0f);
    EXPECT_EQ(gun->Radious(), 10000.0f);
    EXPECT_EQ(gun->Speed(), 0.0f);
    EXPECT_EQ(gun->MaxHealty(), 0.0f);
    EXPECT_EQ(gun->CurrentAction(), UnitAction());
}

TEST_F(StaticUnitTest, FiresOnlyWhenCommandedAndTurnsItsGun)
{
    StaticUnit* gun = MakeGun({0, 0, 0});
    Infantry* enemy = MakeUnit({0, 0, 5});
    Step();
    gun->Init();
    Step(30);
    EXPECT_EQ(enemy->Healty(), Infantry::kStartHealty) << "an idle gun looks for nobody";

    gun->SetAttackTarget(enemy);
    Step(10);
    EXPECT_LT(enemy->Healty(), Infantry::kStartHealty);
    EXPECT_TRUE(gun->UnitAnimator()->GetBool("Shoot"));
    // The enemy stands straight ahead on z, so a z component above 0.99 means the barrel points
    // within about 8 degrees of it.
    EXPECT_GT(gun->RotationObject()->forward().z, 0.99f);
    EXPECT_EQ(gun->transform()->forward(), Engine::Vector3::forward()) << "only the rotating part turns";
}

TEST_F(StaticUnitTest, AGunKilledMidFightStopsShootingInTheNextFrameThoughItStaysInPlace)
{
    StaticUnit* gun = MakeGun({0, 0, 0});
    Infantry* enemy = MakeUnit({0, 0, 5});
    Step();
    gun->Init();
    gun->SetAttackTarget(enemy);
    Step(3);
    // Sampled after three frames of fire, so the exact comparison further down catches even one
    // more frame of damage.
    const float health = enemy->Healty();
    ASSERT_LT(health, Infantry::kStartHealty);

    gun->SetHealty(0.0f);
    Step();
    EXPECT_EQ(gun->CurrentAction(), UnitAction()) << "back to idle in the first frame after its death";
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
    EXPECT_FALSE(gun->UnitAnimator()->GetBool("Shoot"));
    Step(10);
    EXPECT_EQ(enemy->Healty(), health) << "a dead gun does no more damage";
    EXPECT_TRUE(gun->gameObject()->activeSelf()) << "it only vanishes after its death animation";
}

TEST_F(StaticUnitTest, EachDeathAnimatesReportsAndSchedulesADeactivation)
{
    StaticUnit* gun = MakeGun({});
    Step();
    int deaths = 0;
    gun->OnDie.AddListener([&](Unit*) { ++deaths; });
    gun->Die();
    RunSeconds(1.0f);
    gun->Die();
    EXPECT_EQ(Count(gun->UnitAnimator(), Kind::SetTrigger, "Death"), 2);
    EXPECT_EQ(deaths, 2);
    // The deaths fall at 0 s and 1 s. The gun is still active at 1.9 s and gone at 2.1 s, so the
    // second death does not push back the deactivation scheduled by the first.
    RunSeconds(0.9f);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(gun->gameObject()->activeSelf()) << "2 seconds after the first death";
}

TEST_F(StaticUnitTest, BoardingLeavesTheGunWhereItWasMounted)
{
    Core::Ship* ship = MakeCrewShip({{0, 0, 0}, {2, 0, 0}});
    Step();
    StaticUnit* gun = MakeGun({2.3f, 0.1f, 0.4f});
    Step();
    ASSERT_TRUE(gun->TryConnectTo(Crew(ship), ship->Rafts[1].get(), true));
    Step(30);
    // The gun starts off the raft's centre and the comparison is exact, so any drift towards a
    // slot within the 30 frames would fail here.
    EXPECT_EQ(gun->WorldPosition(), Engine::Vector3(2.3f, 0.1f, 0.4f));
    EXPECT_EQ(gun->transform()->parent(), ship->transform());
    EXPECT_NE(gun->CurrentContainer(), nullptr);
    EXPECT_TRUE(gun->UnitAnimator()->IsTriggerSet("Onboat"));
}

} // namespace
} // namespace Velk::Units::Testing
