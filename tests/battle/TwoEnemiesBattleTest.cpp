#include "BattleFixture.h"

#include "battle/IBattleStats.h"
#include "battle/LegacyCommander.h"
#include "battle/LockableBattleSystem.h"
#include "battle/StandartCommander.h"
#include "core/GenericAI.h"
#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Velk::Battle::Testing {
namespace {

using ::testing::ElementsAre;

// Names the ship in a shared log when it is disabled.
class DisableLog : public Core::AbstractShipSystem, public Core::IDisableSystem {
public:
    DisableLog(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
    void DisableShip() override { _log->push_back(_name); }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

// The player's ship from its template with eight aboard, touched at once by two enemy ships from
// theirs: one to the east with the template's two soldiers, one to the west with three.
class TwoEnemiesBattleTest : public BattleFixture {
protected:
    TwoEnemiesBattleTest()
    {
        Engine::Services::SetSettings(std::make_shared<Engine::MemorySettingsStore>());
        Engine::Resources::ClearCache();
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
        AI::GenericAI::Move = false; // the enemies hold still and let the player come
    }
    ~TwoEnemiesBattleTest() override { Engine::Resources::ClearCache(); }

    Core::Ship* Spawn(const char* path, const std::string& name, const Engine::Vector3& at)
    {
        Engine::GameObject* go =
            Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
        go->name = name;
        auto* ship = go->GetComponent<Core::Ship>();
        ship->AddSystem(std::make_shared<DisableLog>(&disabled, name));
        return ship;
    }
    // Castaways from the soldier template, each boarded onto the first raft with room.
    void Recruit(Core::Ship* ship, int count)
    {
        for (int i = 0; i < count; ++i) {
            Core::Raft* raft = nullptr;
            for (const auto& r : ship->Rafts)
                if (raft == nullptr && r->HasPlace()) raft = r.get();
            ASSERT_NE(raft, nullptr) << "no room aboard";
            auto* soldier = Engine::Instantiate(Engine::Resources::LoadTemplate("Units/Soldier"), ship->WorldPosition(),
                                                Engine::Quaternion::identity())
                                ->GetComponent<Units::Unit>();
            ASSERT_TRUE(soldier->TryConnectTo(Crew(ship), raft, false));
        }
    }
    static Units::UnitSystem* Crew(const Core::Ship* ship) { return ship->GetSystem<Units::UnitSystem>(); }
    static bool InCrew(const Core::Ship* ship, const Units::Unit* unit)
    {
        const auto& units = Crew(ship)->Units;
        return std::any_of(units.begin(), units.end(), [unit](const auto& u) { return u.get() == unit; });
    }
    // How many of the player's crew aim at a member of `enemy`'s crew.
    int AimingAt(const Core::Ship* player, const Core::Ship* enemy) const
    {
        int n = 0;
        for (const auto& unit : Crew(player)->Units)
            n += unit && unit->CurrentTarget() != nullptr && InCrew(enemy, unit->CurrentTarget()) ? 1 : 0;
        return n;
    }

    std::vector<std::string> disabled;
};

TEST_F(TwoEnemiesBattleTest, ThePlayerFightsBothAtOnceBeatsTheWeakerFirstAndThenTheOther)
{
    // A second raft to the north makes room for the player's crew.
    Core::Ship* player = Spawn("Ships/PlayerShip", "Player", {0, 0, 0});
    Step();
    auto* debris = Engine::Instantiate(Engine::Resources::LoadTemplate("Rafts/Raft"), {0.2f, 0, 2.3f},
                                       Engine::Quaternion::identity())
                       ->GetComponent<Core::Raft>();
    player->OnRaftConnect(player->Rafts[0].get(), debris);
    Recruit(player, 6);

    // The player's raft edges reach a little past its deck: both enemy rafts lie in them from
    // the start, their solids clear of the player's.
    Core::Ship* east = Spawn("Ships/EnemyShip", "East", {2.0f, 0, 0});
    Core::Ship* west = Spawn("Ships/EnemyShip", "West", {-2.0f, 0, 0});
    Step(); // the enemy templates' own soldiers board (and the battles begin)
    Recruit(west, 1);
    ASSERT_EQ(Crew(player)->Units.size(), 8u);
    ASSERT_EQ(Crew(east)->Units.size(), 2u);
    ASSERT_EQ(Crew(west)->Units.size(), 3u);
    Step(3);

    // Two battles at once, each noted on both sides; only the player detects.
    EXPECT_THAT(Names(BattleOf(player)->BattleList), ::testing::UnorderedElementsAre("East", "West"));
    EXPECT_THAT(Names(BattleOf(east)->BattleList), ElementsAre("Player"));
    EXPECT_THAT(Names(BattleOf(west)->BattleList), ElementsAre("Player"));
    EXPECT_EQ(player->GetSystem<LockableBattleSystem>()->BattleList.Count(), 2);

    // A second in, the plan has aimed the player's crew at both enemies, and each enemy's at it.
    RunSeconds(1.05f);
    EXPECT_TRUE(player->GetSystem<StandartCommander>()->IsEnabled());
    EXPECT_GE(AimingAt(player, east), 1);
    EXPECT_GE(AimingAt(player, west), 1);
    EXPECT_EQ(AimingAt(player, east) + AimingAt(player, west), 8) << "every crewman has an enemy";
    for (const Core::Ship* enemy : {east, west})
        for (const auto& unit : Crew(enemy)->Units) EXPECT_TRUE(InCrew(player, unit->CurrentTarget()));

    // Once the commanders have the battle (its start's delay), both enemies drain the player at
    // once: each takes its share, by the stronger side's damage.
    RunSeconds(0.3f);
    const IBattleStats* stats = BattleOf(player)->Stats;
    float perSecond = 0.0f;
    for (const Core::Ship* enemy : {east, west})
        perSecond += std::max(stats->Damage(), BattleOf(enemy)->Stats->Damage()) * LegacyCommander::kDamageShare;
    const float before = stats->Healty();
    RunSeconds(0.1f);
    EXPECT_NEAR(before - stats->Healty(), perSecond * 0.1f, perSecond * Engine::Time::fixedDeltaTime() * 1.5f);

    // The weaker east goes first; the player fights on against the west alone.
    int frames = 0;
    while (disabled.empty() && frames++ < 600) Step();
    ASSERT_THAT(disabled, ElementsAre("East"));
    EXPECT_THAT(Names(BattleOf(player)->BattleList), ElementsAre("West"));
    EXPECT_THAT(Names(BattleOf(east)->BattleList), ::testing::IsEmpty());
    EXPECT_TRUE(BattleOf(player)->IsAlive());
    RunSeconds(0.3f); // the per-step targeting comes round the crew
    ASSERT_THAT(disabled, ElementsAre("East")) << "the west holds out a while longer";
    EXPECT_EQ(AimingAt(player, west), static_cast<int>(Crew(player)->Units.size())) << "all turned on the west";

    frames = 0;
    while (disabled.size() < 2 && frames++ < 1200) Step();
    EXPECT_THAT(disabled, ElementsAre("East", "West")) << "the player is never disabled";
    Step(3);
    EXPECT_TRUE(BattleOf(player)->IsAlive());
    EXPECT_THAT(Names(BattleOf(player)->BattleList), ::testing::IsEmpty());
    EXPECT_EQ(player->GetSystem<LockableBattleSystem>()->BattleList.Count(), 0);
    EXPECT_FALSE(player->GetSystem<LegacyCommander>()->IsEnabled());
    EXPECT_FALSE(player->GetSystem<StandartCommander>()->IsEnabled());
    EXPECT_TRUE(Crew(east)->Units.empty());
    EXPECT_TRUE(Crew(west)->Units.empty());
    EXPECT_FALSE(Crew(player)->Units.empty());
    for (const auto& unit : Crew(player)->Units) EXPECT_EQ(unit->CurrentTarget(), nullptr) << "stood down";
}

} // namespace
} // namespace Velk::Battle::Testing
