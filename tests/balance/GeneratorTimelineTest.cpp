/*
 * Follows a stage through time: StartStage choosing and laying it, the countdown that calls the
 * boss, the boss's arrival and the event raised by its death. The fixture builds five levels of
 * five stages in memory, and a test adjusts a stage's numbers before StartStage reads them. Frames
 * run by Step and RunSeconds move the countdown, which is a coroutine on the generator, so
 * StopAllCoroutines ends it. CallBoss can also be called directly to skip the wait. A camera is
 * made before the first start because the boss's place depends on what is in view.
 */
#include "GeneratorFixture.h"

#include "balance/LevelSetting.h"
#include "battle/IUpgradable.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Text.h"
#include "utility/ShipDisplayer.h"
#include "world/DeathEventSystem.h"
#include "world/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace Velk::Balance::Testing {
namespace {

// LevelSetting has one named field per stage, so the stage count is tied to the five assignments
// in the constructor below.
constexpr int kLevels = 5;
constexpr int kStages = 5;

class GeneratorTimelineTest : public GeneratorFixture {
protected:
    GeneratorTimelineTest()
    {
        for (int l = 0; l < kLevels; ++l) {
            auto level = std::make_shared<LevelSetting>();
            for (int s = 0; s < kStages; ++s) {
                // The side grows with level and stage: level 2, stage 3 gives 17. Sizes may
                // coincide, as level 0 stage 2 and level 1 stage 0 both give 12, so a test that
                // must know the stage compares the pointer.
                stages[l][s] = MakeStage(10 + 2 * l + s);
                // Long enough that no boss comes by itself unless a test shortens it.
                stages[l][s]->TimeBeforeBoss = 1000;
            }
            // The level shares these objects with `stages`, so a change made through `stages`
            // reaches the generator.
            level->Stage1 = stages[l][0];
            level->Stage2 = stages[l][1];
            level->Stage3 = stages[l][2];
            level->Stage4 = stages[l][3];
            level->Stage5 = stages[l][4];
            levels.push_back(level);
        }
    }

    // The generator with every level, a boss template, a timer bar and a stage label.
    Generator* MakeStageGenerator()
    {
        // Made without a stage, since StartStage selects one from Levels.
        Generator* generator = MakeGenerator(nullptr);
        generator->Levels = levels;
        generator->bossIslandPrefab = Engine::Resources::Load("Ships/BossShip");
        Engine::GameObject* bar = Make("BossTimer");
        generator->bossTimer = bar->transform();
        generator->StageText = Make("StageText")->AddComponent<Engine::Text>();
        generator->OnBossCalled.AddListener([this] { ++bossCalls; });
        return generator;
    }

    std::array<std::array<std::shared_ptr<StageSetting>, kStages>, kLevels> stages;
    std::vector<Engine::AssetRef<LevelSetting>> levels;
    int bossCalls = 0;
};

TEST_F(GeneratorTimelineTest, StartStagePicksTheStageSetsTheAreaAndLabelsIt)
{
    struct Case {
        int level, stage;
        // What is really played once the requested numbers have been clamped or replaced.
        int playedLevel, playedStage;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "1/5"}, {1, 1, 1, 1, "2/5"}, {2, 2, 2, 2, "3/5"}, {3, 3, 3, 3, "4/5"},
        {4, 4, 4, 4, "5/5"}, {7, 2, 4, 2, "3/5"},  // levels past the last play the last
        {0, 9, 0, 0, "10/5"},                     // an unknown stage id plays the first stage
    };
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " stage " << c.stage);
        Engine::LogCapture log;
        generator->StartStage(c.level, c.stage);
        const auto& expected = stages[c.playedLevel][c.playedStage];
        // Compared by pointer, as two stages may have the same area.
        EXPECT_EQ(generator->CurrentStage(), expected);
        EXPECT_EQ(generator->CurrentLevelId, c.playedLevel);
        // The level id is stored clamped but the stage id as requested: stage 9 plays the first
        // stage, yet stays 9 and is labelled 10/5.
        EXPECT_EQ(generator->CurrentStageId, c.stage);
        EXPECT_FLOAT_EQ(Generator::AreaSize, static_cast<float>(expected->GameArea));
        EXPECT_FLOAT_EQ(Core::MovementSystem::AreaSize, static_cast<float>(expected->GameArea));
        EXPECT_EQ(generator->CurrentSize, expected->GameArea);
        EXPECT_EQ(generator->EmptyNodes.size(), static_cast<std::size_t>(expected->GameArea * expected->GameArea));
        EXPECT_EQ(generator->StageText->text(), c.label);
        EXPECT_TRUE(log.Contains("Stage: " + std::to_string(c.stage)));
        EXPECT_TRUE(log.Contains("Level: " + std::to_string(c.playedLevel)));
        // The same generator serves the next case, so this stage's countdown is ended first.
        generator->StopAllCoroutines();
    }
}

TEST_F(GeneratorTimelineTest, StartStageRestoresTimeCountsStartsAndRefusesAMissingLevel)
{
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    Engine::SettingsStore& settings = Engine::Services::Settings();
    const char* key = "StageStartCountAllTime";
    // The count is kept in the settings store and may already hold a value, so only the increase
    // is checked.
    const int before = settings.HasKey(key) ? settings.GetInt(key) : 0;
    // A paused game, which the start must set running again.
    Engine::Time::SetTimeScale(0.0f);
    generator->StartStage(0, 0);
    generator->StartStage(0, 1);
    EXPECT_EQ(settings.GetInt(key), before + 2);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    // Two levels are left, so level 3 is within the game's five but not in the list.
    generator->Levels.resize(2);
    EXPECT_THROW(generator->StartStage(3, 0), GameException);
}

// A start that cannot find its stage throws before touching anything: the running stage, its
// sea and its objects stay as they were.
TEST_F(GeneratorTimelineTest, StartStageNeverReadsPastItsTablesAndKeepsTheRunningStage)
{
    MakeCamera(15.0f);
    struct Case {
        const char* name;
        // Applied after a good start, so that there is a running stage for the failed start to
        // leave alone.
        std::function<void(Generator&)> damage;
        int level, stage;
        std::string says;
    };
    const Case cases[] = {
        {"short list", [](Generator& g) { g.Levels.resize(2); }, 3, 0,
         "Generator has no level 3: its Levels list holds 2 of the 5 level assets"},
        {"short list, clamped level", [](Generator& g) { g.Levels.resize(3); }, 7, 0,
         "Generator has no level 4: its Levels list holds 3 of the 5 level assets"},
        {"empty list", [](Generator& g) { g.Levels.clear(); }, 0, 0,
         "Generator has no level 0: its Levels list holds 0 of the 5 level assets"},
        {"negative level", [](Generator&) {}, -1, 0, "Generator has no level -1: levels are counted from 0"},
        {"null level", [](Generator& g) { g.Levels[2] = nullptr; }, 2, 1,
         "Generator has no level 2: entry 2 of its Levels list is empty"},
        {"null stage", [](Generator& g) {
             // Copied before the change because the fixture's own list points to the same level;
             // clearing the stage in place would damage that one too. Stage4 is stage id 3.
             auto level = std::make_shared<LevelSetting>(*g.Levels[1]);
             level->Stage4 = nullptr;
             g.Levels[1] = level;
         }, 1, 3, "Level 1 has no asset for stage 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy of the full Levels list, so one case's damage does not reach
        // the next.
        Generator* generator = MakeStageGenerator();
        generator->StartStage(0, 1);
        generator->StopAllCoroutines();
        // Anything the first start discarded is gone after this frame, so the child count taken
        // next is steady.
        Step();
        const std::size_t children = generator->transform()->childCount();
        c.damage(*generator);
        try {
            generator->StartStage(c.level, c.stage);
            ADD_FAILURE() << "started";
        } catch (const GameException& e) {
            EXPECT_EQ(std::string(e.what()), c.says);
        }
        // Destroyed objects last until the frame ends, so a wrongly cleaned stage would only show
        // in the child count after a step.
        Step();
        EXPECT_EQ(generator->CurrentStage(), stages[0][1]);
        EXPECT_EQ(generator->CurrentLevelId, 0);
        EXPECT_EQ(generator->CurrentStageId, 1);
        EXPECT_EQ(generator->transform()->childCount(), children) << "the running stage is not cleaned";
        // Stage 1 of level 0 has side 11, so 121 nodes must still be accounted for.
        EXPECT_EQ(generator->EmptyNodes.size() + generator->NonEmptyNodes.size(),
                  static_cast<std::size_t>(stages[0][1]->GameArea * stages[0][1]->GameArea));
        Engine::Object::Destroy(generator->gameObject());
        Step();
    }
}

TEST_F(GeneratorTimelineTest, StartStageCleansAllButTheFirstChildAndRepopulates)
{
    MakeCamera(15.0f);
    stages[0][0]->DebrisCount = 3;
    Generator* generator = MakeGenerator(nullptr, R"({"type": "Velk.Balance.RaftGenerator"})");
    generator->Levels = levels;
    Engine::GameObject* old = Make("OldRaft");
    // It joins behind the first child and so is among those to be cleaned.
    old->transform()->SetParent(generator->transform());
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Engine::Ref<Engine::GameObject> oldRef(old);
    Engine::Ref<Engine::GameObject> kept(generator->transform()->GetChild(0)->gameObject());

    generator->StartStage(0, 0);
    // The old objects stay until the end of the frame.
    EXPECT_TRUE(oldRef);
    Step(1);
    EXPECT_FALSE(oldRef);
    ASSERT_TRUE(kept);
    EXPECT_EQ(generator->transform()->GetChild(0)->gameObject(), kept.get());
    // Unlike Generate, StartStage runs the modules itself, so the three rafts are there without a
    // separate call.
    EXPECT_EQ(generator->NonEmptyNodes.size(), 3u);
    EXPECT_EQ(ChildrenWith<Core::Raft>(generator).size(), 3u);
    generator->StopAllCoroutines();
}

} // namespace
} // namespace Velk::Balance::Testing

namespace Velk::Balance::Testing {
namespace {

TEST_F(GeneratorTimelineTest, TimerShrinksItsBarAndCallsTheBossOnceAtZero)
{
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    // With 2 seconds to wait the bar is near one half after 1 second, the boss is still away at
    // 1.8 and has been called by 2.3.
    stages[0][0]->TimeBeforeBoss = 2;
    stages[0][0]->BossSize = 0;
    generator->StartStage(0, 0);
    const float dt = 0.1f;

    RunSeconds(1.0f, dt);
    EXPECT_EQ(bossCalls, 0);
    const float half = generator->bossTimer->localScale().x;
    // A frame of 0.1 moves the bar by 0.05, so the tolerance allows for two frames either way.
    EXPECT_NEAR(half, 0.5f, 0.1f);
    RunSeconds(0.8f, dt);
    EXPECT_EQ(bossCalls, 0);
    EXPECT_LT(generator->bossTimer->localScale().x, half);
    RunSeconds(0.5f, dt);
    EXPECT_EQ(bossCalls, 1);
    // Goes on well past zero, so a timer that kept calling would be noticed.
    RunSeconds(3.0f, dt);
    EXPECT_EQ(bossCalls, 1);
}

TEST_F(GeneratorTimelineTest, StoppingTheGeneratorsRoutinesStopsTheTimer)
{
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    stages[0][0]->TimeBeforeBoss = 1;
    generator->StartStage(0, 0);
    Step(2);
    generator->StopAllCoroutines();
    // Twice the countdown, so a timer still running would have called the boss.
    RunSeconds(2.0f);
    EXPECT_EQ(bossCalls, 0);
}

TEST_F(GeneratorTimelineTest, NoTimeBeforeBossCallsItInsideTheStartBeforeTheLogLines)
{
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    stages[0][0]->TimeBeforeBoss = 0;
    Engine::LogCapture log;
    generator->StartStage(0, 0);
    // No frame has run yet, so the call came from inside StartStage.
    EXPECT_EQ(bossCalls, 1);
    const auto& entries = log.Entries();
    const auto at = [&](const std::string& text) {
        return std::find_if(entries.begin(), entries.end(), [&](const Engine::LogEntry& e) { return e.message == text; });
    };
    ASSERT_NE(at("Boss is Go!!!"), entries.end());
    // Both entries must be found before their order is compared: a missing "Stage: 0" would give
    // the end iterator, which comes after everything and would pass.
    ASSERT_NE(at("Stage: 0"), entries.end());
    EXPECT_LT(at("Boss is Go!!!"), at("Stage: 0"));
}

TEST_F(GeneratorTimelineTest, BossComesOutOfViewWithItsCrewAndStrengthAndItsDeathWins)
{
    struct Case {
        int influence;
        int castaways;
    };
    // The crew is one less than the influence, so 5 brings 4, and it does not drop below zero for
    // an influence of 0.
    const Case cases[] = {{1, 0}, {5, 4}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "influence " << c.influence);
        Engine::Camera* camera = MakeCamera(15.0f);
        Generator* generator = MakeStageGenerator();
        auto& stage = stages[2][1];
        // A side of 30 instead of the fixture's 15 spreads the sea from -30 to 28, which leaves
        // nodes outside this camera's view.
        stage->GameArea = 30;
        stage->TimeBeforeBoss = 1000;
        stage->BossSize = 3;
        stage->BossInfluence = c.influence;
        generator->StartStage(2, 1);  // modificator 2
        int wins = 0;
        generator->OnBossDefeated.AddListener([&] { ++wins; });

        generator->CallBoss();
        ASSERT_EQ(generator->EnemyIslands.size(), 1u);
        Engine::GameObject* boss = generator->EnemyIslands[0].get();
        ASSERT_NE(boss, nullptr);
        const Engine::Vector3 at = boss->transform()->position();
        EXPECT_FALSE(InView(camera->WorldToViewportPoint(at)));
        int crew = 0;
        // The crew are top-level objects at exactly the boss's position; castaways elsewhere are
        // not counted.
        for (Engine::GameObject* castawayObject : RootsNamed("Castaway"))
            if (castawayObject->transform()->position() == at) ++crew;
        EXPECT_EQ(crew, c.castaways);

        auto* stats = boss->GetComponent<Core::Ship>()->GetSystem<Upgrades::IUpgradable>();
        ASSERT_NE(stats, nullptr);
        // Level 2 and stage 1 give (2 + 1 + 1) / 2 = 2 as the modificator, which here comes to a
        // bonus of 0.2 on health and damage.
        EXPECT_NEAR(stats->HealtyMod(), 1.0f + 0.2f, 1e-5f);
        EXPECT_NEAR(stats->DamageMod(), 1.0f + 0.2f, 1e-5f);

        EXPECT_EQ(wins, 0);
        // Raises the death event by hand, so the win is tested without a fight.
        boss->GetComponent<World::DeathEventSystem>()->InvokeEvent();
        EXPECT_EQ(wins, 1);

        generator->StopAllCoroutines();
        Engine::Object::Destroy(generator->gameObject());
        Engine::Object::Destroy(camera->gameObject());
        // The crew are not children of the generator and would otherwise be counted in the next
        // case.
        for (Engine::GameObject* castawayObject : RootsNamed("Castaway")) Engine::Object::Destroy(castawayObject);
        Step(1);
    }
}

TEST_F(GeneratorTimelineTest, WithTheWholeSeaOnScreenTheBossComesInFarthestFromThePlayer)
{
    // The camera backs off as the player's ship grows; high enough, no node is out of view.
    Engine::Camera* camera = MakeCamera(500.0f);
    Generator* generator = MakeStageGenerator();
    auto& stage = stages[0][0];
    stage->GameArea = 30;
    stage->BossSize = 3;
    stage->BossInfluence = 1;
    generator->StartStage(0, 0);
    ASSERT_FALSE(generator->GetNodeOutOfView()) << "the test needs a sea wholly in view";
    // Asked for before the boss is called, since its arrival may fill nodes and change the answer.
    const auto farthest = generator->FarthestEmptyNodeFromPlayer();
    ASSERT_TRUE(farthest);
    const Engine::Vector3 expected = farthest->Position();

    generator->CallBoss();
    ASSERT_EQ(generator->EnemyIslands.size(), 1u) << "a stage without its boss could never be won";
    const Engine::Vector3 at = generator->EnemyIslands[0]->transform()->position();
    EXPECT_EQ(at, expected);
    // The corners of this sea give sums from 56 to 60, so any of them passes, while the middle of
    // an edge such as (-30, 0) gives only 30.
    EXPECT_GE(std::fabs(at.x) + std::fabs(at.z), 50.0f) << "a corner of the sea, far from the player at the origin";
    EXPECT_TRUE(InView(camera->WorldToViewportPoint(at)));
    generator->StopAllCoroutines();
}

TEST_F(GeneratorTimelineTest, ABossSizeOfZeroAnnouncesTheBossWithoutAShip)
{
    MakeCamera(15.0f);
    Generator* generator = MakeStageGenerator();
    stages[0][0]->BossSize = 0;
    // This influence would bring four castaways with a boss ship; without the ship there must be
    // none.
    stages[0][0]->BossInfluence = 5;
    generator->StartStage(0, 0);
    int cleared = 0;
    Utility::ShipDisplayer::OnClearCheckEvent.AddListener([&] { ++cleared; });
    // The boss is still announced and a clear check is raised once, although nothing was put on
    // the sea.
    generator->CallBoss();
    EXPECT_EQ(bossCalls, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(generator->EnemyIslands.empty());
    EXPECT_TRUE(RootsNamed("Castaway").empty());
}

} // namespace
} // namespace Velk::Balance::Testing
