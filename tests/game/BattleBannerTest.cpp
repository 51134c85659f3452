/*
 * Starts and ends battles between the player's ship and one enemy, and checks what the battle
 * banner shows and for how long. The fixture presses Play, finds the banner in the active scene
 * and adds an enemy ship with one soldier aboard. The tests then call StartBattle and EndBattle on
 * the player's battle system, with the enemy's as the argument. Which side has no health left at
 * EndBattle decides the verdict, so health is set before that call.
 */
#include "GameSceneFixture.h"

#include "battle/BattleSystem.h"
#include "battle/IBattleStats.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Text.h"
#include "ui/BattleBanner.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Velk::Testing {
namespace {

// The played game scene with an enemy ship crewed and waiting far off the player's course, so
// nothing but the test starts or ends the battle.
class BattleBannerTest : public GameSceneFixture {
protected:
    BattleBannerTest() : GameSceneFixture(false)
    {
        Press("PlayButton");
        Frames(2);
        player = Balance::LevelManager::Player();
        // Objects being destroyed are still in the list and are passed over. The banner stays null
        // when none is found, which both tests check first.
        for (auto& object : Engine::Scene::Active().objects())
            if (auto* b = object->GetComponent<UI::BattleBanner>(); b != nullptr && !object->IsDestroying()) banner = b;
        Engine::GameObject* go = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/EnemyShip"), Engine::Vector3{400.0f, 0.0f, 400.0f},
                                                     Engine::Quaternion::identity());
        enemy = go->GetComponent<Core::Ship>();
        Frames(1);
        // front() needs a ship with at least one raft.
        Core::Raft* raft = enemy->Rafts.front().get();
        auto* soldier = Engine::Instantiate(Engine::Resources::LoadTemplate("Units/Soldier"), enemy->WorldPosition(), Engine::Quaternion::identity())
                            ->GetComponent<Units::Unit>();
        // EXPECT and not ASSERT: a fatal gtest assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(soldier->TryConnectTo(enemy->GetSystem<Units::UnitSystem>(), raft, false));
    }

    Engine::Text* Caption() const { return banner->gameObject()->transform()->Find("Caption")->gameObject()->GetComponent<Engine::Text>(); }
    bool Up() const { return Caption()->gameObject()->activeInHierarchy(); }
    static Battle::BattleSystem* BattleOf(Core::Ship* ship) { return ship->GetSystem<Battle::BattleSystem>(); }

    Core::Ship* player = nullptr;
    Core::Ship* enemy = nullptr;
    UI::BattleBanner* banner = nullptr;
};

TEST_F(BattleBannerTest, ABattleStartShowsTheBannerAndAWonEndShowsTheVerdictThenClearsIt)
{
    ASSERT_NE(banner, nullptr) << "the game scene carries no battle banner";
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(Up()) << "hidden before any battle";
    ASSERT_TRUE(BattleOf(enemy)->IsAlive()) << "the enemy needs a crew to fight";

    BattleOf(player)->StartBattle(BattleOf(enemy));
    ASSERT_EQ(BattleOf(player)->BattleList.Count(), 1);
    Frames(1);
    EXPECT_TRUE(Up());
    EXPECT_EQ(banner->Shown(), "BATTLESTART");
    EXPECT_EQ(Caption()->text(), "Battle!");

    BattleOf(enemy)->Stats->SetHealty(0.0f);
    BattleOf(player)->EndBattle(BattleOf(enemy));
    Frames(1);
    EXPECT_TRUE(Up());
    EXPECT_EQ(banner->Shown(), "BATTLEWON");
    EXPECT_EQ(Caption()->text(), "Victory");

    // Stops half a fade before the hold runs out, when the caption is partly transparent. The full
    // fade that follows ends half a fade past the hold, when the banner must be gone.
    Seconds(UI::BattleBanner::kResultHold - UI::BattleBanner::kFade * 0.5f);
    EXPECT_TRUE(Up()) << "still fading";
    EXPECT_LT(Caption()->color().a, 1.0f);
    Seconds(UI::BattleBanner::kFade);
    EXPECT_FALSE(Up()) << "the verdict stays up for good";
    EXPECT_TRUE(banner->Shown().empty());
}

TEST_F(BattleBannerTest, TheShipsOwnLossReadsAsDefeatAndABrokenOffBattleClearsTheBanner)
{
    ASSERT_NE(banner, nullptr);
    BattleOf(player)->StartBattle(BattleOf(enemy));
    // No frame runs in this test after the fixture is built, so the banner has to react to the
    // battle calls themselves and not to a later update.
    BattleOf(player)->EndBattle(BattleOf(enemy));
    EXPECT_FALSE(Up()) << "both sides still alive: no verdict";

    BattleOf(player)->StartBattle(BattleOf(enemy));
    EXPECT_EQ(banner->Shown(), "BATTLESTART");
    // With the player's health at zero, the same EndBattle call now reads as a loss.
    BattleOf(player)->Stats->SetHealty(0.0f);
    BattleOf(player)->EndBattle(BattleOf(enemy));
    EXPECT_EQ(banner->Shown(), "DEFEAT");
    EXPECT_EQ(Caption()->text(), "Defeat");
}

} // namespace
} // namespace Velk::Testing
