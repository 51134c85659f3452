#include "support/SandboxFixture.h"

#include "bot/AutoplayBot.h"
#include "bot/SeaSurvey.h"
#include "core/JoystickToShip.h"
#include "core/MovementSystem.h"
#include "battle/IBattleStats.h"
#include "battle/IUpgradable.h"
#include "core/ShipCensus.h"
#include "platform/core/Debug.h"
#include "platform/input/OnScreenStick.h"
#include "platform/physics/Rigidbody.h"
#include "world/DeathEventSystem.h"

#include <gtest/gtest.h>

#include <regex>

namespace Flotsam::Testing {
namespace {

class AutoplayBotTest : public SandboxFixture {
protected:
    Engine::OnScreenStick* Stick() { return Engine::GameObject::Find("Joystick")->GetComponent<Engine::OnScreenStick>(); }
};

TEST_F(AutoplayBotTest, GrowsThePlayersShipInTheSandbox)
{
    AutoplayBot* bot = AutoplayBot::Attach();
    RunSeconds(60.0f);
    const std::string summary = bot->Summary();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(summary, m,
                                  std::regex(R"(^Autoplay: (\d+) rafts?, (\d+) crew after 60\.0 s \(started with 1 raft, 2 crew\); )"
                                             R"(\d of 2 other ships afloat; \d+ targets? given up$)")))
        << summary;
    EXPECT_GT(std::stoi(m[1]), 1) << summary;
    EXPECT_GE(std::stoi(m[2]), 2) << summary;
    EXPECT_EQ(bot->Rafts(), Velk::Core::ShipCensus::Rafts(*ShipNamed("Player")));
}

TEST_F(AutoplayBotTest, SteersTheStickTowardTheNearestFreeRaftAndLetsGoWhenDestroyed)
{
    AutoplayBot* bot = AutoplayBot::Attach();
    Step(2);
    const Engine::Vector2 d = Stick()->Direction();
    ASSERT_GT(d.magnitude(), 0.5f) << "the bot holds the stick";

    // The nearest pickup of all: a free raft dropped just behind the ship, which sails away from it.
    const Engine::Vector3 centre = Velk::Core::ShipCensus::Centre(*ShipNamed("Player"));
    Engine::GameObject* raft = Engine::GameObject::Find("Raft1");
    ASSERT_NE(raft, nullptr);
    raft->transform()->SetPosition(centre - Engine::Vector3{d.x, 0.0f, d.y} * 3.0f);
    Step(static_cast<int>(AutoplayBot::kSearchInterval * 60.0f) + 1);
    const Engine::Vector3 to = raft->transform()->position() - Velk::Core::ShipCensus::Centre(*ShipNamed("Player"));
    const Engine::Vector2 toRaft = Engine::Vector2(to.x, to.z).normalized();
    const Engine::Vector2 steer = Stick()->Direction();
    // It turned round, from sailing straight away toward the raft; the sandbox's enemy ships
    // nearby still bend its course.
    EXPECT_GT(steer.x * toRaft.x + steer.y * toRaft.y, 0.0f) << steer.x << "," << steer.y;

    Engine::Object::Destroy(bot->gameObject());
    Step();
    EXPECT_EQ(Stick()->Direction().magnitude(), 0.0f) << "the stick is the player's again";
}

TEST_F(AutoplayBotTest, GivesUpOnATargetItCannotReach)
{
    AutoplayBot* bot = AutoplayBot::Attach();
    Step();
    // Every ship held in place: whatever the bot chases stays out of reach.
    Velk::Core::MovementSystem::GlobalLock = true;
    RunSeconds(AutoplayBot::kGiveUpAfter + 1.0f);
    EXPECT_NE(bot->Summary().find("; 1 target given up"), std::string::npos) << bot->Summary();
}

TEST_F(AutoplayBotTest, TakesOnTheBossWhenTheShipHasNotGrownForAWhile)
{
    // A boss it cannot beat, and debris it never reaches (every ship held in place): giving up
    // on each piece in turn and coming back to it once it is no longer ignored, a bot that took
    // chasing for progress would wait for ever.
    Velk::Core::Ship* boss = ShipNamed("EnemyA");
    ASSERT_NE(boss, nullptr);
    boss->gameObject()->AddComponent<Velk::World::DeathEventSystem>();
    auto* stats = boss->GetSystem<Velk::Upgrades::IUpgradable>();
    stats->SetHealtyMod(50.0f);
    stats->SetDamageMod(50.0f);
    AutoplayBot* bot = AutoplayBot::Attach();
    Step();
    Velk::Core::MovementSystem::GlobalLock = true;

    RunSeconds(AutoplayBot::kLastStandAfter - 1.0f);
    EXPECT_EQ(bot->Chasing(), nullptr) << "first it waits, picking up what it can";
    RunSeconds(2.0f);
    EXPECT_EQ(bot->Chasing(), boss) << bot->Summary();
    RunSeconds(4.0f * AutoplayBot::kGiveUpAfter);
    EXPECT_EQ(bot->Chasing(), boss) << "and keeps at it while nothing changes: " << bot->Summary();
}

TEST_F(AutoplayBotTest, SailsForABossItCanBeatOverNearerPickupsOnceTheShipHasNotGrownForAWhile)
{
    // A weak boss far off and debris close by that is never reached (every ship held in place):
    // the debris comes first, but a ship that no longer grows goes and ends the stage.
    Velk::Core::Ship* boss = ShipNamed("EnemyA");
    ASSERT_NE(boss, nullptr);
    boss->gameObject()->AddComponent<Velk::World::DeathEventSystem>();
    auto* stats = boss->GetSystem<Velk::Battle::IBattleStats>();
    stats->SetDamage(0.0f);
    stats->SetHealty(1.0f);
    Velk::Core::Ship* player = ShipNamed("Player");
    auto* mine = player->GetSystem<Velk::Upgrades::IUpgradable>();
    mine->SetHealtyMod(50.0f);
    mine->SetDamageMod(50.0f);
    AutoplayBot* bot = AutoplayBot::Attach();
    Step();
    Velk::Core::MovementSystem::GlobalLock = true;
    const Engine::Vector3 centre = Velk::Core::ShipCensus::Centre(*player);
    boss->transform()->SetPosition(centre + Engine::Vector3(40.0f, 0.0f, 0.0f));
    Velk::Core::Ship* other = ShipNamed("EnemyB");
    if (other != nullptr) other->transform()->SetPosition(centre + Engine::Vector3(0.0f, 0.0f, -60.0f));
    // Steering stops with the lock, but a ship keeps the speed it had.
    for (Velk::Core::Ship* ship : {boss, player, other})
        if (ship != nullptr) ship->GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3::zero());
    // More pickups beside the ship than it gives up in the time it waits.
    int moved = 0;
    for (const SeaSurvey::Pickup& pickup : SeaSurvey::Take(*player).pickups)
        if (Engine::GameObject* go = pickup.object.get(); go != nullptr && pickup.kind != SeaSurvey::Kind::Castaway)
            go->transform()->SetPosition(centre + Engine::Vector3(-6.0f, 0.0f, 3.0f * static_cast<float>(moved++)));
    ASSERT_GT(moved * AutoplayBot::kGiveUpAfter, AutoplayBot::kLastStandAfter + 2.0f);

    RunSeconds(AutoplayBot::kLastStandAfter - 1.0f);
    EXPECT_EQ(bot->Chasing(), nullptr) << "first the nearer pickups";
    RunSeconds(2.0f);
    EXPECT_EQ(bot->Chasing(), boss) << bot->Summary();
}

TEST_F(AutoplayBotTest, BacksAwayFromWhatHoldsTheShipAndGivesTheTargetUp)
{
    // The hull held where it is, as debris lying against it where no open side can take it holds
    // it: pressing on toward the target would keep it there for good.
    AutoplayBot* bot = AutoplayBot::Attach();
    Step(2);
    auto* body = ShipNamed("Player")->GetComponent<Engine::Rigidbody>();
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
    RunSeconds(AutoplayBot::kBlockedAfter - 0.5f);
    const Engine::Vector2 pressing = Stick()->Direction();
    ASSERT_GT(pressing.magnitude(), 0.5f);
    EXPECT_NE(bot->Summary().find("; 0 targets given up"), std::string::npos) << bot->Summary();

    RunSeconds(1.0f);
    const Engine::Vector2 backing = Stick()->Direction();
    EXPECT_LT(backing.x * pressing.x + backing.y * pressing.y, -0.5f) << "it backs the way it came";
    EXPECT_NE(bot->Summary().find("; 1 target given up"), std::string::npos) << bot->Summary();
}

TEST_F(AutoplayBotTest, LeavesAHulkWithNoHealthAlone)
{
    // A ship whose crew never came aboard has no health: no battle can start against it, so the
    // cheapest fight of all is no fight, and chasing it would pin the ship against it.
    AutoplayBot* bot = AutoplayBot::Attach();
    Step(2);
    Velk::Core::Ship* hulk = ShipNamed("EnemyA");
    ASSERT_NE(hulk, nullptr);
    auto* stats = hulk->GetSystem<Velk::Battle::IBattleStats>();
    Velk::Core::MovementSystem::GlobalLock = true;
    Velk::Core::Ship* player = ShipNamed("Player");
    // Everything worth picking up far off, so that the fight is the nearest thing to do.
    for (const SeaSurvey::Pickup& pickup : SeaSurvey::Take(*player).pickups)
        if (Engine::GameObject* go = pickup.object.get()) go->transform()->SetPosition({300.0f, 0.0f, 300.0f});
    hulk->transform()->SetPosition(Velk::Core::ShipCensus::Centre(*player) + Engine::Vector3(9.0f, 0.0f, 0.0f));
    stats->SetDamage(0.0f);
    for (const bool dead : {false, true}) {
        stats->SetHealty(dead ? 0.0f : 1.0f);
        Step(static_cast<int>(AutoplayBot::kSearchInterval * 60.0f) + 1);
        if (dead) EXPECT_NE(bot->Chasing(), hulk) << bot->Summary();
        else ASSERT_EQ(bot->Chasing(), hulk) << "alive and harmless beside the ship, it is the nearest fight; chasing " << (bot->Chasing() ? bot->Chasing()->gameObject()->name : std::string("nothing"));
    }
}

TEST_F(AutoplayBotTest, LogsItsSummaryOnceAndSaysSoWhenThereIsNoPlayer)
{
    Engine::Object::Destroy(Engine::GameObject::Find("Player"));
    Step();
    Engine::LogCapture log;
    AutoplayBot* bot = AutoplayBot::Attach();
    RunSeconds(1.0f);
    EXPECT_EQ(bot->Summary(), "Autoplay: no ship named \"Player\" in 1.0 s");
    bot->LogSummary();
    bot->LogSummary();
    Engine::Object::Destroy(bot->gameObject());
    Step();
    EXPECT_EQ(log.Count("Autoplay:"), 1u);
}

} // namespace
} // namespace Flotsam::Testing
