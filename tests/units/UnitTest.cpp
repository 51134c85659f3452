/*
 * Covers the behaviour shared by units: switching and running action records, dying, holding a
 * slot, attacking and boarding by touch. A unit has one current UnitAction; a switch calls the old
 * record's end and the new one's start at once, while predicates and per-frame work run during
 * Step. Attacks are such a record, so a failed attack returns to idle by the same path as any
 * other. Several tests call setters or OnTriggerEnter directly and check the result without a
 * step, which shows that those effects are immediate.
 */
#include "UnitsFixture.h"

#include "core/Container.h"
#include "platform/core/GameException.h"
#include "platform/physics/BoxCollider.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace Velk::Units::Testing {
namespace {

using ::testing::ElementsAre;
using Kind = Engine::Animator::CallKind;

class UnitTest : public UnitsFixture {};

TEST_F(UnitTest, RecordsAreTheSameExactlyWhenTheyShareTheirCallbacks)
{
    const UnitAction a([] { return true; }, [] {}, nullptr, nullptr);
    const UnitAction copy = a;
    // It spells out the same lambdas again, but equality goes by shared callbacks and not by what
    // they do. Only a copy such as the one above matches, while two records without callbacks are
    // equal to each other.
    const UnitAction lookalike([] { return true; }, [] {}, nullptr, nullptr);
    EXPECT_EQ(copy, a);
    EXPECT_NE(lookalike, a) << "built separately, so not the same record";
    EXPECT_EQ(UnitAction(), UnitAction(nullptr, nullptr, nullptr, nullptr));
    EXPECT_NE(a, UnitAction());
}

TEST_F(UnitTest, SwitchingRecordsEndsTheOldAndStartsTheNewButSettingTheCurrentOneAgainDoesNothing)
{
    Infantry* unit = MakeUnit();
    std::vector<std::string> calls;
    const UnitAction first(nullptr, nullptr, [&] { calls.push_back("first.start"); }, [&] { calls.push_back("first.end"); });
    const UnitAction second(nullptr, nullptr, [&] { calls.push_back("second.start"); }, [&] { calls.push_back("second.end"); });

    unit->SetCurrentAction(first);
    unit->SetCurrentAction(first);
    // A copy shares its callbacks with the original, so setting it counts as setting the current
    // record again and calls neither end nor start.
    const UnitAction again = first;
    unit->SetCurrentAction(again);
    EXPECT_THAT(calls, ElementsAre("first.start"));
    unit->SetCurrentAction(second);
    EXPECT_THAT(calls, ElementsAre("first.start", "first.end", "second.start"));
}

TEST_F(UnitTest, AFailingRecordFallsBackToIdleWithinItsFrameAndIdleWorkBeginsTheNext)
{
    Infantry* unit = MakeUnit();
    std::vector<std::string> log;
    bool holds = true;
    // The returned closure runs long after this call has ended, so it copies the pointer and
    // refers only to the log, which outlives it.
    const auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    // Set before Init, because joining is what makes the idle record current and calls its start.
    unit->IdleActionSaved = UnitAction(nullptr, note("idle.action"), note("idle.start"), note("idle.end"));
    // The predicate reads the flag by reference, so a later row of the script can make the running
    // record fail.
    const UnitAction work(
        [&] {
            log.push_back("work.asked");
            return holds;
        },
        note("work.action"), note("work.start"), note("work.end"));

    // What each step of the script leaves in the log, from an idle, enabled unit.
    const struct {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> logged;
    } script[] = {
        {"joining makes idle current", [&] { unit->Init(); }, {"idle.start", "idle.action"}},
        {"a record without a predicate keeps running", [] {}, {"idle.action"}},
        {"a new record starts and works in its frame", [&] { unit->SetCurrentAction(work); },
         {"idle.end", "work.start", "work.asked", "work.action"}},
        {"it is asked every frame", [] {}, {"work.asked", "work.action"}},
        {"a failing predicate ends it: idle, but no work of either this frame", [&] { holds = false; },
         {"work.asked", "work.end", "idle.start"}},
        {"idle work begins the frame after", [] {}, {"idle.action"}},
        {"a disabled unit runs nothing and asks nothing",
         [&] {
             // The switch itself still calls end and start; what being disabled stops is the
             // predicate and the work in the step that follows.
             unit->SetCurrentAction(work);
             unit->SetEnable(false);
         },
         {"idle.end", "work.start"}},
    };
    for (const auto& s : script) {
        // Cleared before the row's own action, so that callbacks made by the switch are logged
        // along with those of the step.
        log.clear();
        s.before();
        Step();
        EXPECT_EQ(log, s.logged) << s.what;
    }
}

TEST_F(UnitTest, HealthAtOrBelowZeroKills)
{
    // The limit is zero itself, without tolerance: 0.001 survives and 0 does not.
    const struct {
        float health;
        int deaths;
    } cases[] = {{0.0f, 1}, {-2.0f, 1}, {0.001f, 0}, {3.0f, 0}};
    for (const auto& c : cases) {
        Infantry* unit = MakeUnit();
        int deaths = 0;
        unit->OnDie.AddListener([&](Unit* dead) {
            EXPECT_EQ(dead, unit);
            ++deaths;
        });
        // No step follows, so the death has to be reported from inside the setter.
        unit->SetHealty(c.health);
        EXPECT_EQ(unit->Healty(), c.health);
        EXPECT_EQ(deaths, c.deaths) << "health " << c.health;
    }
}

TEST_F(UnitTest, DeathEmptiesTheHeldSlotOnlyAndStillReportsWithoutOne)
{
    Core::Raft* raft = MakeRaft({}, false);
    Infantry* seated = MakeUnit();
    Infantry* loose = MakeUnit();
    // Taking a slot writes both sides, the unit's pointer and the slot's Placable, and death has
    // to clear both again.
    seated->SetCurrentContainer(&raft->Containers[1]);
    ASSERT_EQ(raft->Containers[1].Placable, seated);

    int deaths = 0;
    loose->OnDie.AddListener([&](Unit*) { ++deaths; });
    loose->Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(raft->Containers[1].Placable, seated) << "a unit without a slot touches no container";

    seated->Die();
    EXPECT_EQ(seated->CurrentContainer(), nullptr);
    for (const Core::Container& c : raft->Containers) EXPECT_TRUE(c.IsEmpty());
}

TEST_F(UnitTest, TakingASlotLeavesThePreviousOne)
{
    Core::Raft* raft = MakeRaft({}, false);
    Infantry* unit = MakeUnit();
    unit->SetCurrentContainer(&raft->Containers[0]);
    // Moving from one slot to another must free the old one, or it would stay occupied by a unit
    // that sits elsewhere.
    unit->SetCurrentContainer(&raft->Containers[3]);
    EXPECT_TRUE(raft->Containers[0].IsEmpty());
    EXPECT_EQ(raft->Containers[3].Placable, unit);
    unit->SetCurrentContainer(nullptr);
    EXPECT_TRUE(raft->Containers[3].IsEmpty());
}

TEST_F(UnitTest, MoveToSpreadsTheGoalAroundTheSlot)
{
    Infantry* unit = MakeUnit();
    // One call could hit the right distance by luck. Each of the twenty goals must lie at exactly
    // the spread from the place, not merely within it.
    for (int i = 0; i < 20; ++i) {
        const Engine::Vector3 place(2.0f, 0.0f, -1.5f);
        unit->MoveTo(place);
        EXPECT_NEAR((unit->MoveTarget() - place).magnitude(), Unit::kPlaceSpread, 1e-4f);
    }
}

// An initialised attacker at the origin with two targets at distances 3 and 4. The targets are not
// initialised, so the attacker is the only one with a running action.
class UnitAttackTest : public UnitsFixture {
protected:
    UnitAttackTest()
    {
        attacker = MakeUnit({0, 0, 0});
        attacker->Init();
        first = MakeUnit({3, 0, 0});
        second = MakeUnit({0, 0, 4});
    }
    Infantry* attacker = nullptr;
    Infantry* first = nullptr;
    Infantry* second = nullptr;
};

TEST_F(UnitAttackTest, SwitchingTargetsKeepsShootingWithoutEndingTheAttack)
{
    attacker->SetAttackTarget(first);
    attacker->SetAttackTarget(second);
    EXPECT_EQ(attacker->CurrentTarget(), second);
    EXPECT_EQ(attacker->CurrentAction(), attacker->AttackAction);
    EXPECT_TRUE(attacker->UnitAnimator()->GetBool("Shoot"));
    // Starting the attack sets the flag once. Ending it would write false and a restart would
    // write true again, so a count of 1 proves that the record ran on through the change of
    // target.
    EXPECT_EQ(Count(attacker->UnitAnimator(), Kind::SetBool, "Shoot"), 1) << "no OnEnd, no second OnStart";
}

TEST_F(UnitAttackTest, EachFrameTakesDamageTimesTheStepShareAndTheLastBlowKills)
{
    int deaths = 0;
    first->OnDie.AddListener([&](Unit*) { ++deaths; });
    attacker->SetAttackTarget(first);
    Step(10);
    // The blow scales with the length of the fixed step, so ten steps take ten equal shares.
    const float perFrame = attacker->Damage() * Unit::kDamageFactor * Engine::Time::fixedDeltaTime();
    EXPECT_NEAR(first->Healty(), Infantry::kStartHealty - 10 * perFrame, 1e-4f);
    EXPECT_EQ(deaths, 0);
    Step(200);
    // The last blow need not match the health that is left, so the result may be below zero.
    EXPECT_LE(first->Healty(), 0.0f);
    EXPECT_EQ(deaths, 1) << "a dead target ends the attack, so it dies once";
}

TEST_F(UnitAttackTest, ABlowThatLeavesExactlyNothingKills)
{
    int deaths = 0;
    first->OnDie.AddListener([&](Unit*) { ++deaths; });
    // Health is set to the same product that one blow takes away, so a single step leaves exactly
    // zero and tests the boundary of the death rule.
    first->SetHealty(attacker->Damage() * Unit::kDamageFactor * Engine::Time::fixedDeltaTime());
    attacker->SetAttackTarget(first);
    Step();
    EXPECT_EQ(first->Healty(), 0.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitAttackTest, AFailingAttackIsBackToIdleInTheSameFrameWithTheTargetCleared)
{
    // The target stands at distance 3. A reach of 2 fails clearly, and a reach of exactly 3 fails
    // too, so the distance has to be strictly smaller than the reach.
    const struct {
        const char* what;
        void (*spoil)(Infantry* attacker, Infantry* target);
    } cases[] = {
        {"target dead", [](Infantry*, Infantry* target) { target->SetHealty(0.0f); }},
        {"out of range", [](Infantry* attacker, Infantry*) { attacker->SetRadious(2.0f); }},
        {"exactly at the edge of its reach", [](Infantry* attacker, Infantry*) { attacker->SetRadious(3.0f); }},
    };
    for (const auto& c : cases) {
        Infantry* shooter = MakeUnit({0, 0, 0});
        shooter->Init();
        Infantry* target = MakeUnit({3, 0, 0});
        shooter->SetAttackTarget(target);
        c.spoil(shooter, target);
        // One step has to do all of it: notice the failure, end the attack, clear the target and
        // make idle current.
        Step();
        EXPECT_EQ(shooter->CurrentAction(), shooter->IdleAction()) << c.what;
        EXPECT_EQ(shooter->CurrentTarget(), nullptr) << c.what;
        EXPECT_FALSE(shooter->UnitAnimator()->GetBool("Shoot")) << c.what;
    }
}

TEST_F(UnitAttackTest, ATargetWhoseObjectIsGoneEndsTheAttack)
{
    attacker->SetAttackTarget(first);
    // The object goes away without dying, so its health never reaches zero and the attack has to
    // end because the target itself is gone.
    Engine::Object::Destroy(first->gameObject());
    Step(2);
    EXPECT_EQ(attacker->CurrentAction(), attacker->IdleAction());
    EXPECT_EQ(attacker->CurrentTarget(), nullptr);
}

TEST_F(UnitTest, BoardsOnlyRaftsOfAShipByTouch)
{
    Core::Ship* ship = MakeCrewShip({{0, 0, 0}}, {}, true);
    Step();
    // One raft that belongs to no ship and one collider that is no raft. Both must be ignored
    // silently, without even a refusal being counted.
    Core::Raft* free = MakeRaft({20, 0, 0});
    Engine::GameObject* untagged = Make("Rock");
    auto* rock = untagged->AddComponent<Engine::BoxCollider>();
    Core::Raft* shipRaft = ship->Rafts[0].get();

    // Made after the last step, so no contact is reported by the physics and the calls below are
    // the only touches.
    Infantry* castaway = MakeUnit({20, 0, 0});
    castaway->OnTriggerEnter(*free->GetComponent<Engine::Collider>());
    castaway->OnTriggerEnter(*rock);
    EXPECT_FALSE(castaway->IsInit());
    EXPECT_EQ(castaway->transform()->parent(), nullptr);
    EXPECT_EQ(Feedback(ship)->connects + Feedback(ship)->refusals, 0);

    castaway->OnTriggerEnter(*shipRaft->GetComponent<Engine::Collider>());
    EXPECT_TRUE(castaway->IsInit());
    EXPECT_EQ(castaway->transform()->parent(), ship->transform());
    EXPECT_THAT(Crew(ship)->Units, ElementsAre(Engine::Ref<Unit>(castaway)));

    // A second contact reported in the same step finds the trigger off and boards nothing more.
    castaway->OnTriggerEnter(*shipRaft->GetComponent<Engine::Collider>());
    EXPECT_EQ(Crew(ship)->Units.size(), 1u);
    EXPECT_EQ(Feedback(ship)->connects, 1);
}

TEST_F(UnitTest, TouchingAShipWithoutCrewSystemIsAnError)
{
    Core::Ship* ship = MakeShip({}, {{0, 0, 0}}, {}, true);
    Step();
    Infantry* castaway = MakeUnit({0, 0, 0});
    // A plain try block instead of EXPECT_THROW, because the message is checked as well.
    try {
        castaway->OnTriggerEnter(*ship->Rafts[0]->GetComponent<Engine::Collider>());
        ADD_FAILURE() << "expected an error";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Units::Testing
