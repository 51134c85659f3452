/*
 * Checks that a tower shows its turret and aims it at the enemy when a battle starts, and hides it
 * when the battle ends. Tower builds the raft with or without a turret, and Sides supplies two
 * battle systems whose ships only provide positions. The battle calls go straight to the tower,
 * with no specialization system involved.
 */
#include "SpecFixture.h"

#include "battle/BattleSystem.h"
#include "specialization/TowerSpec.h"

namespace Velk::TileSpecialization::Testing {
namespace {

class TowerSpecTest : public SpecFixture {
protected:
    // Two bare battle systems standing for the ships at `self` and `enemy`.
    std::pair<Battle::BattleSystem*, Battle::BattleSystem*> Sides(const Engine::Vector3& self, const Engine::Vector3& enemy)
    {
        return {PositionedBattle(self), PositionedBattle(enemy)};
    }
    Battle::BattleSystem* PositionedBattle(const Engine::Vector3& at)
    {
        Core::Ship* ship = MakeShip({}, {Engine::Vector3::zero()}, at, false);
        auto system = std::make_shared<Battle::BattleSystem>();
        system->BattleShip = Engine::Ref<Core::Ship>(ship);
        // The fixture shares ownership, so the raw pointer returned stays valid until the test is
        // over.
        kept.push_back(system);
        return system.get();
    }
    TowerSpec* Tower(bool withTurret)
    {
        Core::Raft* raft = MakeRaft({}, false);
        auto* tower = raft->gameObject()->AddComponent<TowerSpec>();
        if (withTurret) {
            Engine::GameObject* turret = Make("Turret");
            turret->transform()->SetParent(raft->transform(), false);
            // Starts hidden, so a visible turret later can only be the work of the battle start.
            turret->SetActive(false);
            tower->SetTurret(turret->transform());
        }
        return tower;
    }
    std::vector<std::shared_ptr<Battle::BattleSystem>> kept;
};

TEST_F(TowerSpecTest, TheTurretIsShownAimedAtTheEnemyUntilTheBattleEnds)
{
    // The aim runs from the own ship to the enemy, not from the turret, which stays at the origin.
    // In the second case (5, 0, -20) - (5, 0, 5) = (0, 0, -25), so it looks along (0, 0, -1).
    const struct {
        Engine::Vector3 self;
        Engine::Vector3 enemy;
        Engine::Vector3 looks;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {1, 0, 0}},
        {{5, 0, 5}, {5, 0, -20}, {0, 0, -1}},
        {{0, 0, 0}, {-3, 0, 3}, Engine::Vector3(-1, 0, 1).normalized()},
    };
    for (const auto& c : cases) {
        TowerSpec* tower = Tower(true);
        const auto [self, enemy] = Sides(c.self, c.enemy);
        tower->OnBattleStart(self, enemy);
        Engine::Transform* turret = tower->Turret();
        EXPECT_TRUE(turret->gameObject()->activeSelf());
        EXPECT_NEAR((turret->forward() - c.looks).magnitude(), 0.0f, 1e-4f) << c.enemy << " looks " << turret->forward();
        tower->OnBattleEnd(self, enemy);
        EXPECT_FALSE(turret->gameObject()->activeSelf());
    }
}

TEST_F(TowerSpecTest, ATowerWithoutTurretDoesNothing)
{
    TowerSpec* tower = Tower(false);
    const auto [self, enemy] = Sides({}, {10, 0, 0});
    // Counted after Sides, which adds ships to the scene itself.
    const std::size_t objects = scene->ObjectCount();
    tower->OnBattleStart(self, enemy);
    tower->OnBattleEnd(self, enemy);
    EXPECT_EQ(tower->Turret(), nullptr);
    EXPECT_EQ(scene->ObjectCount(), objects);
}

} // namespace
} // namespace Velk::TileSpecialization::Testing
