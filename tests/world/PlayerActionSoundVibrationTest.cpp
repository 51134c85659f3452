/*
 * Checks the haptics and sounds that the player's ship gives for raft joins, boardings, battles
 * and movement. PlayerActionSoundVibration receives these events from the ship's other systems,
 * sends a haptic, and plays a shot on the ship's Sounder or switches a loop on a child object. The
 * battle loop starts only after a delay, while its haptic comes at once, so the battle tests
 * depend on how much time they run. TakeHaptics and TakeShots empty their records as they read
 * them, so each check sees only what is new.
 */
#include "WorldFixture.h"

#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "utility/BattleSounder.h"
#include "utility/MoveSounder.h"
#include "utility/Sounder.h"
#include "world/PlayerActionSoundVibration.h"

namespace Velk::World {
namespace {

using Battle::BattleSystem;
using Strings = std::vector<std::string>;

class PlayerActionSoundVibrationTest : public Testing::WorldFixture {
protected:
    // The player's ship with its sounders: one-shots "Join", "Board", "Alarm" on its own source,
    // the battle and movement loops on children.
    Core::Ship* MakePlayer(const std::string& name = "Player")
    {
        Core::Ship* ship = MakeNamedShip(
            name, {TypeOf<Core::MovementSystem>(), TypeOf<PlayerActionSoundVibration>(), TypeOf<Units::UnitSystem>(),
                   TypeOf<Battle::Testing::FixedStats>(), TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>(),
                   TypeOf<Battle::Testing::ReciverLog>()},
            {Engine::Vector3::zero()}, Engine::Vector3::zero(), true);
        return ship;
    }
    // Sounders go on before the systems are built, as a template lays them out.
    void AddSounders(Engine::GameObject* go)
    {
        go->AddComponent<Engine::AudioSource>();
        auto* sounder = go->AddComponent<Utility::Sounder>();
        // The order is what counts: a join plays index 0, a boarding index 1 and a refused
        // boarding index 2.
        sounder->shot = {Engine::AudioClip::Named("Join"), Engine::AudioClip::Named("Board"),
                         Engine::AudioClip::Named("Alarm")};
        // Each loop gets a source of its own, so switching one cannot stop the other or silence
        // the shots.
        battleLoop = AddLoop(go, "BattleLoop");
        moveLoop = AddLoop(go, "MoveLoop");
        go->AddComponent<Utility::BattleSounder>()->SetAudioSource(battleLoop);
        go->AddComponent<Utility::MoveSounder>()->SetAudioSource(moveLoop);
    }
    Core::Ship* MakeSoundedPlayer()
    {
        Engine::GameObject* root = scene->CreateObject("Player", true);
        root->AddComponent<Engine::Rigidbody>();
        // The ship is put together by hand instead of with MakeNamedShip so that the sounders can
        // go on before the Ship component.
        AddSounders(root);
        auto* ship = root->AddComponent<Core::Ship>();
        for (const auto* type : {TypeOf<Core::MovementSystem>(), TypeOf<PlayerActionSoundVibration>(),
                                 TypeOf<Units::UnitSystem>(), TypeOf<Battle::Testing::FixedStats>(),
                                 TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>(),
                                 TypeOf<Battle::Testing::ReciverLog>()})
            ship->SavedSystems.emplace_back(type);
        scene->FinishBuilding(root);
        Engine::GameObject* raft = MakeRaft({0, 0, 0}, false, root)->gameObject();
        // The raft was made as a child of the root, but the ship has to be told of it; tests read
        // Rafts[0].
        ship->Rafts.emplace_back(raft->GetComponent<Core::Raft>());
        Step();
        // Drops whatever the first frame caused, so the tests start from empty records.
        TakeHaptics();
        TakeShots();
        return ship;
    }
    Core::Ship* MakeEnemy(const std::string& name)
    {
        return MakeNamedShip(name, {TypeOf<Units::UnitSystem>(), TypeOf<Battle::Testing::FixedStats>(),
                                    TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>(),
                                    TypeOf<Battle::Testing::ReciverLog>()});
    }
    PlayerActionSoundVibration* Feedback(const Core::Ship* ship) { return ship->GetSystem<PlayerActionSoundVibration>(); }

    Engine::AudioSource* battleLoop = nullptr;
    Engine::AudioSource* moveLoop = nullptr;
};

TEST_F(PlayerActionSoundVibrationTest, JoinsAndBoardingsGiveTheirHapticAndSound)
{
    Core::Ship* ship = MakeSoundedPlayer();
    auto* feedback = Feedback(ship);

    feedback->ConnectRaftAction(ship->Rafts[0].get(), MakeRaft({5, 0, 0}, false));
    feedback->OnConnect();
    feedback->OnNotConnect();

    // A join and a boarding feel the same and differ only in sound; the refused boarding gives the
    // lighter haptic.
    EXPECT_EQ(TakeHaptics(), (Strings{"RigidImpact", "RigidImpact", "LightImpact"}));
    EXPECT_EQ(TakeShots(), (Strings{"Join", "Board", "Alarm"}));
}

TEST_F(PlayerActionSoundVibrationTest, TheCrewSystemReportsBoardingsToIt)
{
    Core::Ship* ship = MakeSoundedPlayer();
    auto* crew = ship->GetSystem<Units::UnitSystem>();
    Core::Raft* raft = ship->Rafts[0].get();
    // Each call is a request that reserves nothing, so the fifth gets the same answer as the
    // first.
    for (int i = 0; i < 5; ++i) crew->ConnectPredicator(nullptr, raft, true);
    // Four slots were free the whole time: nothing took them.
    EXPECT_EQ(TakeHaptics(), (Strings(5, "RigidImpact")));
}

TEST_F(PlayerActionSoundVibrationTest, TheBattleLoopStartsAfterTheCommandersDelayAndStopsAfterTheLastBattle)
{
    Core::Ship* ship = MakeSoundedPlayer();
    Core::Ship* first = MakeEnemy("Enemy0");
    Core::Ship* second = MakeEnemy("Enemy1");
    Step();

    BattleOf(ship)->StartBattle(BattleOf(first));
    // No frame has run yet: this haptic is tied to the start of the battle and not to the loop.
    EXPECT_EQ(TakeHaptics(), (Strings{"SoftImpact"}));
    RunSeconds(1.2f);
    EXPECT_FALSE(battleLoop->enabled());
    // The loop is off at 1.2 s and on at 1.35 s, so its delay lies between the two.
    RunSeconds(0.15f);
    EXPECT_TRUE(battleLoop->enabled());
    EXPECT_TRUE(battleLoop->isPlaying());
    EXPECT_EQ(TakeShots(), (Strings{"Alarm"}));

    BattleOf(ship)->StartBattle(BattleOf(second));
    // Waits out the second battle's own delayed start. If it were still pending, it could switch
    // the loop on again after the last EndBattle.
    RunSeconds(1.4f);
    BattleOf(ship)->EndBattle(BattleOf(first));
    EXPECT_TRUE(battleLoop->enabled()) << "still fighting the second";
    BattleOf(ship)->EndBattle(BattleOf(second));
    EXPECT_FALSE(battleLoop->enabled());
    EXPECT_FALSE(battleLoop->isPlaying());
}

TEST_F(PlayerActionSoundVibrationTest, ABattleEndingWithinTheDelayStillStartsTheLoopLater)
{
    Core::Ship* ship = MakeSoundedPlayer();
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    BattleOf(ship)->StartBattle(BattleOf(enemy));
    RunSeconds(0.5f);
    BattleOf(ship)->EndBattle(BattleOf(enemy));
    EXPECT_FALSE(battleLoop->enabled());
    // Now 1.5 s after the start and past the delay. Ending the battle does not cancel the pending
    // start, so the loop comes on although nobody is fighting.
    RunSeconds(1.0f);
    EXPECT_TRUE(battleLoop->enabled());
}

TEST_F(PlayerActionSoundVibrationTest, TheMovementLoopRunsOnlyWhileTheStickIsPushedPastTheThreshold)
{
    Core::Ship* ship = MakeSoundedPlayer();
    auto* move = ship->GetSystem<Core::MovementSystem>();
    struct Case {
        Engine::Vector3 direction;
        bool moving;
    };
    // (0.06, 0, 0.08) squares to exactly 0.01 as floats, which does not count.
    const Engine::Vector3 edge{0.06f, 0.0f, 0.08f};
    // Compared exactly on purpose: if the square were even slightly above the threshold, the row
    // would no longer test the boundary.
    ASSERT_EQ(edge.sqrMagnitude(), PlayerActionSoundVibration::kMoveThreshold);
    // Every row reverses the state left by the one before, so a loop that never changed would
    // fail. 0.11 squares to 0.0121, just over the limit of 0.01, and shows that a push along z
    // alone counts.
    const Case cases[] = {{{0.5f, 0, 0}, true}, {edge, false}, {{0.0f, 0, 0.11f}, true}, {{}, false}};
    for (const Case& c : cases) {
        move->SetDirection(c.direction);
        Step(2);
        EXPECT_EQ(moveLoop->enabled(), c.moving) << c.direction.x << "," << c.direction.z;
    }
}

TEST_F(PlayerActionSoundVibrationTest, WithoutSoundersOnlyTheHapticsRemain)
{
    // MakePlayer adds the systems but no sounders, so every sound request here has nothing to play
    // on.
    Core::Ship* ship = MakePlayer();
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    Feedback(ship)->OnConnect();
    BattleOf(ship)->StartBattle(BattleOf(enemy));
    // Runs past the delayed loop start, which must also cope with the missing BattleSounder.
    RunSeconds(1.5f);
    BattleOf(ship)->EndBattle(BattleOf(enemy));
    // Two haptics for three actions: the end of a battle gives none.
    EXPECT_EQ(TakeHaptics(), (Strings{"RigidImpact", "SoftImpact"}));
    EXPECT_TRUE(TakeShots().empty());
}

TEST_F(PlayerActionSoundVibrationTest, VibroSwitchedOffSilencesEveryHaptic)
{
    Core::Ship* ship = MakeSoundedPlayer();
    // Set once the ship is already running; the switch is read on each haptic, so it applies from
    // the next one.
    Engine::Services::Settings().SetInt("Vibro", 1);
    auto* feedback = Feedback(ship);
    feedback->ConnectRaftAction(ship->Rafts[0].get(), MakeRaft({5, 0, 0}, false));
    feedback->OnConnect();
    feedback->OnNotConnect();
    EXPECT_TRUE(TakeHaptics().empty());
    EXPECT_EQ(TakeShots(), (Strings{"Join", "Board", "Alarm"})) << "sounds do not depend on it";
}

} // namespace
} // namespace Velk::World
