/*
 * Spawns the player's ship from its template and checks, through recorded haptics, recorded
 * one-shot sounds, audio sources and the camera target group, how it responds to joins, boarding,
 * movement, battle and being disabled. The fixture constructor builds the camera rig first, then
 * spawns the ship, steps the engine and empties both recorders. Each test can therefore compare
 * the complete recorded lists with what its own actions should cause.
 */
#include "WorldFixture.h"

#include "battle/CountStats.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "units/Unit.h"
#include "utility/BattleSounder.h"
#include "utility/MoveSounder.h"
#include "world/CameraSystem.h"
#include "world/PlayerActionSoundVibration.h"

namespace Velk::World {
namespace {

using Strings = std::vector<std::string>;

// The player's authored ship in a scene with a camera rig: its feedback and camera systems are
// wired in an order that lets each of them do its job.
class PlayerShipTemplateTest : public Testing::WorldFixture {
protected:
    PlayerShipTemplateTest()
    {
        group = Make("CameraRig")->AddComponent<Engine::CameraTargetGroup>();
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
        player = Spawn("Ships/PlayerShip", {0, 0, 0})->GetComponent<Core::Ship>();
        Step();
        // Reading a recorder also clears it, so anything logged while the ship spawned cannot
        // upset the exact list comparisons in the tests.
        TakeHaptics();
        TakeShots();
    }
    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }

    Engine::CameraTargetGroup* group = nullptr;
    Core::Ship* player = nullptr;
};

TEST_F(PlayerShipTemplateTest, AJoinIsFramedAndHeard)
{
    auto* debris = Spawn("Rafts/Raft", {2.3f, 0, 0})->GetComponent<Core::Raft>();
    // No frame is stepped between this call and the checks, so the framing, the haptic and the
    // sound must all happen within it.
    player->OnRaftConnect(player->Rafts[0].get(), debris);

    EXPECT_GE(group->FindMember(debris->transform()), 0);
    EXPECT_EQ(TakeHaptics(), Strings{"RigidImpact"});
    EXPECT_EQ(TakeShots(), Strings{"RaftJoin"});
}

TEST_F(PlayerShipTemplateTest, TheCrewSystemHasTheBoardingFeedback)
{
    auto* soldier = Spawn("Units/Soldier", player->WorldPosition())->GetComponent<Units::Unit>();
    ASSERT_TRUE(soldier->TryConnectTo(player->GetSystem<Units::UnitSystem>(), player->Rafts[0].get(), true));
    EXPECT_EQ(TakeHaptics(), Strings{"RigidImpact"});
    EXPECT_EQ(TakeShots(), Strings{"CrewBoard"});
}

TEST_F(PlayerShipTemplateTest, TheLoopsFollowTheStickAndTheBattle)
{
    auto* moveLoop = player->transform()->Find("MoveSound")->GetComponent<Engine::AudioSource>();
    auto* battleLoop = player->transform()->Find("BattleSound")->GetComponent<Engine::AudioSource>();
    // Both loops must start switched off, or the isPlaying checks below could pass without the
    // stick or the battle having started them.
    ASSERT_FALSE(moveLoop->enabled());
    ASSERT_FALSE(battleLoop->enabled());

    player->GetSystem<Core::MovementSystem>()->SetDirection({1, 0, 0});
    Step(3);
    EXPECT_TRUE(moveLoop->isPlaying());
    player->GetSystem<Core::MovementSystem>()->SetDirection({});
    Step(3);
    EXPECT_FALSE(moveLoop->enabled());

    Core::Ship* enemy = Spawn("Ships/EnemyShip", {20, 0, 0})->GetComponent<Core::Ship>();
    Step();
    BattleOf(player)->StartBattle(BattleOf(enemy));
    RunSeconds(1.4f);
    EXPECT_TRUE(battleLoop->isPlaying());
    EXPECT_EQ(group->m_Targets[static_cast<std::size_t>(group->FindMember(enemy->transform()))].radius, 1.0f);
}

TEST_F(PlayerShipTemplateTest, AShipThatDiesLeavesNoCrewMemberActive)
{
    for (int i = 0; i < 2; ++i) {
        auto* soldier = Spawn("Units/Soldier", player->WorldPosition())->GetComponent<Units::Unit>();
        ASSERT_TRUE(soldier->TryConnectTo(player->GetSystem<Units::UnitSystem>(), player->Rafts[0].get(), true));
    }
    Step();
    auto* crew = player->GetSystem<Units::UnitSystem>();
    // Copied before the ship is disabled, so the loop below visits the whole crew even if the
    // system's own list changes.
    std::vector<Engine::Ref<Units::Unit>> everyone = crew->Units;
    ASSERT_FALSE(everyone.empty());

    player->Disable();

    for (const auto& unit : everyone) {
        // The reference has to be valid before IsInit is called through it, so the units must
        // outlive the ship's shutdown as objects.
        ASSERT_TRUE(unit);
        EXPECT_FALSE(unit->IsInit());
    }
    EXPECT_TRUE(crew->DeadUnits.empty());
}

} // namespace
} // namespace Velk::World
