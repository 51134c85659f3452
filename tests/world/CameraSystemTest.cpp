/*
 * Checks which transforms a ship's camera systems keep in the scene's target group, and with what
 * weight and radius. CameraSystem adds the ship, its joined rafts and its battle opponents;
 * BattleCamera narrows the radius of the members while a battle lasts. The fixture creates the
 * group before any ship, and tests then start and end battles through BattleSystem and read the
 * group directly. The order of the systems in a ship's list matters, because it is the order in
 * which they hear of a battle.
 */
#include "WorldFixture.h"

#include "platform/camera/CameraTargetGroup.h"
#include "platform/core/Time.h"
#include "world/BattleCamera.h"
#include "world/CameraSystem.h"

namespace Velk::World {
namespace {

using Battle::BattleSystem;

class CameraSystemTest : public Testing::WorldFixture {
protected:
    CameraSystemTest() { group = Make("CameraRig")->AddComponent<Engine::CameraTargetGroup>(); }

    // A fighting ship with the camera systems after its battle state, in the given order.
    Core::Ship* MakeCameraShip(const std::string& name, std::vector<const Core::ShipSystemType*> camera)
    {
        std::vector<const Core::ShipSystemType*> systems = {TypeOf<Units::UnitSystem>(), TypeOf<Battle::Testing::FixedStats>(),
                                                            TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>()};
        // The camera systems go at the end in the caller's order, which lets a test swap them and
        // see the difference.
        systems.insert(systems.end(), camera.begin(), camera.end());
        return MakeNamedShip(name, systems);
    }
    Core::Ship* MakeEnemy(const std::string& name)
    {
        return MakeNamedShip(name, {TypeOf<Units::UnitSystem>(), TypeOf<Battle::Testing::FixedStats>(),
                                    TypeOf<Battle::Testing::CommanderLog>(), TypeOf<BattleSystem>(),
                                    TypeOf<Battle::Testing::ReciverLog>()});
    }

    const Engine::CameraTargetGroup::Target& Member(const Core::Ship* ship) const
    {
        // FindMember gives -1 for a ship that is not in the group. That is reported as a failure,
        // and slot 0 is used instead so that -1 never becomes a huge index. ASSERT_GE would not
        // compile here, since it returns without a value.
        const int i = group->FindMember(ship->transform());
        EXPECT_GE(i, 0);
        return group->m_Targets.at(static_cast<std::size_t>(i < 0 ? 0 : i));
    }
    std::vector<float> Radii() const
    {
        std::vector<float> out;
        for (const auto& m : group->m_Targets) out.push_back(m.radius);
        return out;
    }

    Engine::CameraTargetGroup* group = nullptr;
};

TEST_F(CameraSystemTest, TheShipIsFramedFromTheStartAndAJoinedRaftFadesInOverHalfASecond)
{
    Core::Ship* ship = MakeCameraShip("Player", {TypeOf<CameraSystem>()});
    // Stops the test if the ship is missing, because the next lines index the group directly.
    ASSERT_EQ(group->FindMember(ship->transform()), 0);
    EXPECT_FLOAT_EQ(group->m_Targets[0].weight, 1.0f);
    EXPECT_FLOAT_EQ(group->m_Targets[0].radius, CameraSystem::kShipRadius);

    Core::Raft* debris = MakeRaft({5, 0, 0}, false);
    ship->GetSystem<CameraSystem>()->ConnectRaftAction(ship->Rafts[0].get(), debris);
    ASSERT_EQ(group->FindMember(debris->transform()), 1);
    EXPECT_FLOAT_EQ(group->m_Targets[1].weight, 0.0f);
    EXPECT_FLOAT_EQ(group->m_Targets[1].radius, CameraSystem::kRaftRadius);

    const float dt = Engine::Time::fixedDeltaTime();
    Step(12, dt); // 0.24 s
    // The weight grows by 2 per second: 12 steps of 0.02 s give 0.24 s and a weight of 0.48.
    EXPECT_NEAR(group->m_Targets[1].weight, 12 * 2 * dt, 1e-4f);
    Step(13, dt); // 0.5 s
    const float full = group->m_Targets[1].weight;
    EXPECT_GE(full, 1.0f - 1e-4f);
    // One step adds 2 * dt, or 0.04, so the bound allows the last step to overshoot full weight by
    // less than one step.
    EXPECT_LT(full, 1.0f + 2 * dt);
    Step(10, dt);
    EXPECT_FLOAT_EQ(group->m_Targets[1].weight, full) << "a member at full weight stays there";
    EXPECT_FLOAT_EQ(group->m_Targets[0].weight, 1.0f);
}

TEST_F(CameraSystemTest, BattleOpponentIsFramedUntilItsBattleEnds)
{
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<CameraSystem>()});
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();

    BattleOf(player)->StartBattle(BattleOf(enemy));
    // No frame has run since the battle began: the opponent joins the group at once, but its
    // weight is still at the start of its fade.
    EXPECT_FLOAT_EQ(Member(enemy).weight, 0.0f);
    EXPECT_FLOAT_EQ(Member(enemy).radius, CameraSystem::kEnemyRadius);

    BattleOf(player)->EndBattle(BattleOf(enemy));
    // Leaving has no fade; the opponent is out of the group as soon as the battle ends.
    EXPECT_EQ(group->FindMember(enemy->transform()), -1);
}

TEST_F(CameraSystemTest, AnOpponentDestroyedBeforeItsBattleEndsLeavesTheGroupAsItIs)
{
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<CameraSystem>()});
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    BattleOf(player)->StartBattle(BattleOf(enemy));
    // Counted while the opponent is a member, so an equal count at the end means its entry was
    // left in place.
    const std::size_t members = group->m_Targets.size();

    Engine::Object::Destroy(enemy->gameObject());
    Step();
    // The enemy can no longer be reached through its own object, so the battle is ended with the
    // handle still held in the player's list.
    BattleOf(player)->EndBattle(BattleOf(player)->BattleList.HandleAt(0));

    EXPECT_TRUE(BattleOf(player)->BattleList.Empty());
    EXPECT_EQ(group->m_Targets.size(), members);
}

TEST_F(CameraSystemTest, BattleCameraTightensEveryMemberUntilTheLastBattleEnds)
{
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<CameraSystem>(), TypeOf<BattleCamera>()});
    Core::Ship* first = MakeEnemy("Enemy0");
    Core::Ship* second = MakeEnemy("Enemy1");
    player->GetSystem<CameraSystem>()->ConnectRaftAction(player->Rafts[0].get(), MakeRaft({5, 0, 0}, false));
    Step();

    // Members: the ship, its joined raft, then the opponents.
    BattleOf(player)->StartBattle(BattleOf(first));
    // The opponent was added before the battle camera was told, so it is tightened too.
    EXPECT_EQ(Radii(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // The second opponent arrives when the view is already tight and must be narrowed like the
    // others.
    BattleOf(player)->StartBattle(BattleOf(second));
    EXPECT_EQ(Radii(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));

    BattleOf(player)->EndBattle(BattleOf(first));
    EXPECT_EQ(Radii(), (std::vector<float>{1.0f, 1.0f, 1.0f})) << "still fighting the second";
    BattleOf(player)->EndBattle(BattleOf(second));
    // With both opponents gone, the ship and the raft remain, and both are widened to 5.
    EXPECT_EQ(Radii(), (std::vector<float>{5.0f, 5.0f}));
}

TEST_F(CameraSystemTest, BattleCameraBeforeTheCameraSystemLeavesTheNewOpponentAtItsOwnRadius)
{
    // BattleCamera hears of the battle first and tightens the members present; CameraSystem adds
    // the opponent after that, with its own radius.
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<BattleCamera>(), TypeOf<CameraSystem>()});
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    BattleOf(player)->StartBattle(BattleOf(enemy));
    EXPECT_FLOAT_EQ(Member(enemy).radius, CameraSystem::kEnemyRadius);
}

TEST_F(CameraSystemTest, BattleCameraWithoutACameraSystemFails)
{
    // Building and stepping this ship works. The missing system is looked up when a battle starts,
    // so only that call sits in the try block.
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<BattleCamera>()});
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    try {
        BattleOf(player)->StartBattle(BattleOf(enemy));
        FAIL() << "expected a failure";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

TEST_F(CameraSystemTest, WithoutARigInTheSceneJoinsAndBattlesStillWork)
{
    // The rig goes before the ship is built, so the ship's CameraSystem never finds a group and
    // every later call has to cope with null.
    Engine::Object::Destroy(group->gameObject());
    Step();
    Core::Ship* player = MakeCameraShip("Player", {TypeOf<CameraSystem>(), TypeOf<BattleCamera>()});
    Core::Ship* enemy = MakeEnemy("Enemy0");
    Step();
    auto* camera = player->GetSystem<CameraSystem>();
    EXPECT_EQ(camera->GetGroup(), nullptr);
    camera->ConnectRaftAction(player->Rafts[0].get(), MakeRaft({5, 0, 0}, false));
    BattleOf(player)->StartBattle(BattleOf(enemy));
    BattleOf(player)->EndBattle(BattleOf(enemy));
    Step(5);
    EXPECT_TRUE(BattleOf(player)->BattleList.Empty());
}

} // namespace
} // namespace Velk::World
