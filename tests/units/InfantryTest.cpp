#include "UnitsFixture.h"

#include "platform/physics/BoxCollider.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace Velk::Units::Testing {
namespace {

using Kind = Engine::Animator::CallKind;

class InfantryTest : public UnitsFixture {
protected:
    // A soldier standing on a ship at deck height, part of its crew.
    Infantry* Crewman(Core::Ship* ship, const Engine::Vector3& local)
    {
        Infantry* soldier = MakeUnit({}, ship->gameObject());
        soldier->transform()->SetLocalPosition(local);
        soldier->Init();
        return soldier;
    }
};

TEST_F(InfantryTest, StartsWithItsFiguresAndIdle)
{
    Infantry* soldier = MakeUnit();
    EXPECT_EQ(soldier->Damage(), 5.0f);
    EXPECT_EQ(soldier->Radious(), 10000.0f);
    EXPECT_EQ(soldier->Speed(), 3.0f);
    EXPECT_EQ(soldier->MaxHealty(), 5.0f);
    EXPECT_EQ(soldier->Healty(), 5.0f);
    EXPECT_EQ(soldier->CurrentAction(), soldier->IdleActionSaved);
    EXPECT_FALSE(soldier->Enable());
    EXPECT_FALSE(soldier->IsInit());
}

TEST_F(InfantryTest, WalksToItsGoalAtDeckHeightAndStopsWithinATenth)
{
    Core::Ship* ship = MakeCrewShip();
    Infantry* soldier = Crewman(ship, {0, 0.2f, 0});
    const Engine::Vector3 goal(3.0f, 0.5f, -2.0f);
    soldier->SetMoveTarget(goal);
    EXPECT_EQ(soldier->CurrentAction(), soldier->IdleActionSaved) << "the idle poll picks the goal up next frame";
    Step();
    EXPECT_EQ(soldier->CurrentAction(), soldier->MoveAction);
    EXPECT_TRUE(soldier->UnitAnimator()->GetBool("Run"));
    RunSeconds(3.0f);
    EXPECT_EQ(soldier->CurrentAction(), soldier->IdleActionSaved);
    EXPECT_FALSE(soldier->UnitAnimator()->GetBool("Run"));
    const Engine::Vector3 at = soldier->LocalPosition();
    EXPECT_LE((at - goal).magnitude(), 0.15f) << at;
    EXPECT_NEAR(at.y, Infantry::kDeckHeight, 0.1f);
}

TEST_F(InfantryTest, EachWalkFrameStepsAlongTheOldHeadingThenTurnsAtMostItsRate)
{
    Core::Ship* ship = MakeCrewShip();
    Infantry* soldier = Crewman(ship, {0, Infantry::kDeckHeight, 0});
    // Far off to the side: the goal stays a little over a quarter turn away for these frames.
    soldier->SetMoveTarget({20.0f, Infantry::kDeckHeight, 0.0f});
    Step(); // the idle poll picks the walk up
    const float stride = soldier->Speed() / 60.0f;
    const float turn = Infantry::kTurnRate * soldier->Speed() / 60.0f;
    Engine::Vector3 expected(0, Infantry::kDeckHeight, 0);
    float heading = 0.0f; // degrees from +z towards +x
    for (int frame = 1; frame <= 3; ++frame) {
        const float rad = heading * 3.14159265f / 180.0f;
        expected = expected + Engine::Vector3(std::sin(rad), 0, std::cos(rad)) * stride;
        heading += turn;
        Step();
        const Engine::Vector3 at = soldier->LocalPosition();
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at.z, expected.z, 1e-4f) << "frame " << frame;
        const Engine::Vector3 facing = soldier->transform()->forward();
        EXPECT_NEAR(std::atan2(facing.x, facing.z) * 180.0f / 3.14159265f, heading, 0.05f) << "frame " << frame;
    }
}

TEST_F(InfantryTest, AGoalWithinATenthStartsNoWalk)
{
    Infantry* soldier = Crewman(MakeCrewShip(), {1, 0.5f, 1});
    soldier->SetMoveTarget({1.05f, 3.0f, 0.95f});
    Step(5);
    EXPECT_EQ(soldier->CurrentAction(), soldier->IdleActionSaved);
    EXPECT_EQ(Count(soldier->UnitAnimator(), Kind::SetBool, "Run"), 0);
    EXPECT_EQ(soldier->LocalPosition(), Engine::Vector3(1, 0.5f, 1));
}

TEST_F(InfantryTest, ShootingComesBeforeAPendingWalk)
{
    Core::Ship* ship = MakeCrewShip();
    Infantry* soldier = Crewman(ship, {0, 0.5f, 0});
    Infantry* enemy = MakeUnit({6, 0, 0});
    soldier->SetMoveTarget({-4, 0.5f, 0});
    soldier->SetAttackTarget(enemy);
    Step(5);
    EXPECT_EQ(soldier->CurrentAction(), soldier->AttackAction);
    EXPECT_EQ(soldier->LocalPosition(), Engine::Vector3(0, 0.5f, 0)) << "no walking while the target is alive and in range";
    EXPECT_GT(soldier->transform()->forward().x, 0.9f) << "it faces its target";

    enemy->SetHealty(0.0f);
    Step(); // the attack fails: idle
    Step(); // the idle poll finds the goal
    EXPECT_EQ(soldier->CurrentAction(), soldier->MoveAction);
}

TEST_F(InfantryTest, BoardingLiftsToDeckHeightAndJoinsTheCrew)
{
    Core::Ship* ship = MakeCrewShip();
    Step();
    // Castaways bob on the swell, so they come aboard from any height.
    for (const float floating : {0.0f, 0.3f, -0.2f}) {
        Infantry* castaway = MakeUnit({0.5f, floating, 0.5f});
        ASSERT_TRUE(castaway->TryConnectTo(Crew(ship), ship->Rafts[0].get(), true));
        EXPECT_TRUE(castaway->UnitAnimator()->IsTriggerSet("Onboat"));
        EXPECT_FLOAT_EQ(castaway->LocalPosition().y, 0.5f) << "from " << floating;
        EXPECT_TRUE(castaway->Enable());
        EXPECT_FALSE(castaway->BoardingTrigger()->enabled());
    }
}

TEST_F(InfantryTest, DeathWithoutAFallMakesTheSoldierVanish)
{
    Core::Ship* ship = MakeCrewShip();
    Infantry* soldier = Crewman(ship, {0, 0.5f, 0});
    int deaths = 0;
    soldier->OnDie.AddListener([&](Unit*) { ++deaths; });
    ArrangeDeath(false);
    soldier->Die();
    EXPECT_FALSE(soldier->gameObject()->activeSelf());
    EXPECT_FALSE(soldier->Enable());
    EXPECT_EQ(deaths, 1);
}

// Falls overboard from a one-raft ship at the origin; the killer stands to the west, so the
// soldier is thrown east (+x).
class InfantryFallTest : public InfantryTest {
protected:
    InfantryFallTest()
    {
        ship = MakeCrewShip({{0, 0, 0}}, {}, true);
        Step();
        soldier = Crewman(ship, {0, 0.5f, 0});
        soldier->SetDeadOverlapLayers({"Default", "Unit"});
        killer = MakeUnit({-5, 0.5f, 0});
        soldier->SetCurrentTarget(killer);
        soldier->OnDie.AddListener([this](Unit*) { ++deaths; });
        Step(); // the idle poll takes the target up: the soldier is shooting when it dies
    }

    void Fall()
    {
        ArrangeDeath(true);
        soldier->Die();
    }
    // Runs frames until the soldier (the fixture's one by default) is floating again, or the
    // limit, noting the highest point.
    int FlyUntilLanded(Infantry* who = nullptr, int limit = 600)
    {
        if (who == nullptr) who = soldier;
        int frames = 0;
        while (frames < limit && !who->BoardingTrigger()->enabled()) {
            Step();
            ++frames;
            peak = std::max(peak, who->WorldPosition().y);
        }
        return frames;
    }

    Core::Ship* ship = nullptr;
    Infantry* soldier = nullptr;
    Infantry* killer = nullptr;
    int deaths = 0;
    float peak = 0.0f;
};

TEST_F(InfantryFallTest, AFreeProbeAtOnceLandsOneUnitAway)
{
    // Nothing of the mask near: the ship's raft is on a layer the soldier does not avoid.
    soldier->SetDeadOverlapLayers({"Water"});
    Fall();
    EXPECT_EQ(soldier->transform()->parent(), nullptr) << "off the ship at once";
    EXPECT_FALSE(soldier->BoardingTrigger()->enabled());
    EXPECT_EQ(soldier->CurrentTarget(), nullptr) << "the attack record's end ran";
    EXPECT_FALSE(soldier->UnitAnimator()->GetBool("Shoot"));
    EXPECT_TRUE(soldier->UnitAnimator()->IsTriggerSet("Fall"));
    FlyUntilLanded();
    EXPECT_EQ(soldier->WorldPosition(), Engine::Vector3(1, 0, 0)) << soldier->WorldPosition();
}

TEST_F(InfantryFallTest, TenBlockedProbesLandTenUnitsAwayAndTheSoldierFloatsAsACastaway)
{
    auto* reef = Make("Reef")->AddComponent<Engine::BoxCollider>();
    reef->SetSize({40, 1, 40});
    Fall();
    const int frames = FlyUntilLanded();
    EXPECT_EQ(soldier->WorldPosition(), Engine::Vector3(10, 0, 0)) << soldier->WorldPosition();
    // 10 probe frames, then a 10-unit flight of 2 seconds.
    EXPECT_NEAR(frames, 10 + 120, 3);
    EXPECT_GT(peak, 4.0f) << "an arc about half the fall high";
    EXPECT_LT(peak, 5.5f);

    EXPECT_EQ(soldier->transform()->rotation(), Engine::Quaternion::identity());
    EXPECT_EQ(soldier->Healty(), soldier->MaxHealty());
    EXPECT_FALSE(soldier->Enable()) << "a castaway until a ship takes it";
    EXPECT_FALSE(soldier->UnitAnimator()->IsTriggerSet("Onboat"));
    EXPECT_EQ(soldier->UnitAnimator()->GetCurrentStateName(0), "DummyAnimation");
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Crew(ship)->Units.empty());
}

TEST_F(InfantryFallTest, TheSearchAvoidsTheMaskedLayersTriggersIncluded)
{
    // The ship's own raft fills the probes at 0 to 2 (its edge strips are no fixtures and block
    // nothing); a reef from x = 4 to 12 would fill every later one.
    struct Case {
        const char* what;
        const char* layer;
        bool trigger;
        float landing;
    };
    const Case cases[] = {
        {"solid on a masked layer", "Default", false, 10.0f},
        {"trigger on a masked layer", "Unit", true, 10.0f},
        {"solid off the mask", "Water", false, 4.0f},
        {"trigger off the mask", "Water", true, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject* reefObject = Make("Reef");
        reefObject->SetLayer(Engine::LayerMask::NameToLayer(c.layer));
        reefObject->transform()->SetPosition({8.0f, 0.0f, 0.0f});
        auto* reef = reefObject->AddComponent<Engine::BoxCollider>();
        reef->SetSize({8.0f, 1.0f, 1.0f});
        reef->SetIsTrigger(c.trigger);

        Infantry* faller = Crewman(ship, {0, 0.5f, 0});
        faller->SetDeadOverlapLayers({"Default", "Unit"});
        faller->StartCoroutine(faller->OutOfBoatProcess({1, 0, 0}));
        FlyUntilLanded(faller);
        EXPECT_EQ(faller->WorldPosition(), Engine::Vector3(c.landing, 0, 0)) << faller->WorldPosition();
        Engine::Object::Destroy(reefObject);
        Engine::Object::Destroy(faller->gameObject());
        Step();
    }
}

TEST_F(InfantryFallTest, EachProbeSeesTheSeaAsItIsInItsOwnFrame)
{
    // Probes step out one unit a frame from the soldier's spot; the ship's raft fills the first
    // three while it stays.
    Core::Raft* drifter = MakeRaft({50.0f, 0.0f, 0.0f});
    const struct {
        const char* what;
        // Run before the frame of probe n (probe 0 is made at the death itself).
        std::function<void(int n)> before;
        float landing;
    } cases[] = {
        {"nothing moves", [](int) {}, 4.0f},
        {"the ship sails off after the first probe",
         [this](int n) {
             if (n == 1) ship->transform()->SetPosition({-40.0f, 0.0f, 0.0f});
         },
         2.0f},
        {"debris drifts across the fourth probe only",
         [drifter](int n) {
             drifter->transform()->SetPosition(n == 3 ? Engine::Vector3(3.5f, 0.0f, 0.0f) : Engine::Vector3(50.0f, 0.0f, 0.0f));
         },
         5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ship->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        Step();
        Infantry* faller = Crewman(ship, {0, 0.5f, 0});
        faller->SetDeadOverlapLayers({"Default", "Unit"});
        faller->StartCoroutine(faller->OutOfBoatProcess({1, 0, 0}));
        for (int n = 1; n <= Infantry::kMaxFallProbes && !faller->BoardingTrigger()->enabled(); ++n) {
            c.before(n);
            Step();
        }
        FlyUntilLanded(faller);
        EXPECT_EQ(faller->WorldPosition(), Engine::Vector3(c.landing, 0, 0)) << faller->WorldPosition();
        Engine::Object::Destroy(faller->gameObject());
    }
}

TEST_F(InfantryFallTest, KilledAgainWhileFallingReportsTheDeathButFallsOnlyOnce)
{
    Fall();
    Step(3);
    soldier->SetHealty(0.0f);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(soldier->gameObject()->activeSelf());
    FlyUntilLanded();
    EXPECT_EQ(Count(soldier->UnitAnimator(), Kind::SetTrigger, "Fall"), 1);
    EXPECT_EQ(soldier->Healty(), soldier->MaxHealty()) << "it still recovers on landing";
}

TEST_F(InfantryFallTest, AFallThatEndsWhereItStartsLandsAtOnce)
{
    soldier->transform()->SetLocalPosition({0.3f, 0.0f, 0.2f});
    soldier->SetDeadOverlapLayers({"Water"});
    // Straight up: the landing point is the soldier's own spot on the sea.
    soldier->StartCoroutine(soldier->OutOfBoatProcess(Engine::Vector3::up()));
    EXPECT_EQ(FlyUntilLanded(), 1) << "one probe frame and no flight";
    EXPECT_EQ(soldier->WorldPosition(), Engine::Vector3(0.3f, 0.0f, 0.2f));
    EXPECT_EQ(peak, 0.0f);
}

TEST_F(InfantryFallTest, ASoldierWithoutMaxHealthDiesAgainOnLanding)
{
    soldier->SetMaxHealty(0.0f);
    Fall();
    FlyUntilLanded();
    EXPECT_EQ(deaths, 2);
}

} // namespace
} // namespace Velk::Units::Testing
