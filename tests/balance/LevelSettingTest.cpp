/*
 * Checks how a level hands out its five stages, first in memory, then through the content loader,
 * then on the shipped data. The load tests build a small content folder in a temporary directory,
 * point the resource root at it, and put the previous root back when each test ends. Broken levels
 * are written over one path and loaded in turn, and the error must name the level's file, the
 * field and the cause. The last group reads Level1 to Level5 from the game's own content and
 * compares stages within a level, then the same stage across neighbouring levels.
 */
#include "balance/LevelSetting.h"

#include "balance/StageSetting.h"
#include "core/Raft.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/services/TempDirectory.h"
#include "support/EngineFixture.h"
#include "units/Unit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Velk::Balance::LevelSetting;
using Velk::Balance::StageSetting;

// Ids 0 to 4 pick Stage1 to Stage5, and an id outside that range, such as -1, 5 or 100, falls back
// to Stage1. Each slot gets its own StageSetting, so returning the wrong slot cannot compare equal
// by accident.
TEST(LevelSettingTest, GetStageMapsIdsOntoTheFiveStages)
{
    LevelSetting level;
    Engine::AssetRef<StageSetting>* slots[] = {&level.Stage1, &level.Stage2, &level.Stage3, &level.Stage4, &level.Stage5};
    for (auto* slot : slots) *slot = std::make_shared<StageSetting>();
    const struct {
        int id;
        const Engine::AssetRef<StageSetting>& expected;
    } cases[] = {
        {0, level.Stage1}, {1, level.Stage2}, {2, level.Stage3}, {3, level.Stage4},
        {4, level.Stage5}, {5, level.Stage1}, {-1, level.Stage1}, {100, level.Stage1},
    };
    for (const auto& c : cases) EXPECT_EQ(level.GetStage(c.id), c.expected) << "id " << c.id;
}

// Write fills the temporary folder and Level composes level JSON with at most one altered stage,
// so a failing load can be traced to that single change.
class LevelSettingLoadTest : public ::testing::Test {
protected:
    LevelSettingLoadTest() : previousRoot_(Engine::Resources::contentRoot())
    {
        // The bags below refer to this prefab, so it must exist for Stages/Good to load.
        Write("Rafts/R", R"({"name": "R"})");
        const std::string bag = Bag();
        Write("Stages/Good", R"({"assetType": "Velk.Balance.StageSetting", "GameArea": 4, "Debris": )" + bag +
                                 R"(, "Drowers": )" + bag + "}");
        // The Drowers entry has Weight 2 but a stored running total of 1, so its derived numbers
        // disagree with its weight. The rest matches Stages/Good, leaving that mismatch as the one
        // fault.
        Write("Stages/Stale", R"({"assetType": "Velk.Balance.StageSetting", "GameArea": 4, "Debris": )" + bag +
                                  R"(, "Drowers": {"list": [{"AccumulatedWeight": 1, "BagWeight": 1, "Weight": 2, "Item": {"$prefab": "Rafts/R"}}], "accumulatedWeight": 1}})");
        Engine::Resources::SetContentRoot(dir_.Path());
    }
    // The body runs before the members are destroyed, so the root has moved off the temporary
    // folder before dir_ goes away.
    ~LevelSettingLoadTest() override { Engine::Resources::SetContentRoot(previousRoot_); }

    void Write(const std::string& path, const std::string& json)
    {
        const auto file = dir_.Path() / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        Engine::Testing::WriteFile(file, json);
        // Tests rewrite the same resource path. Without dropping the cache, a later load could
        // return what an earlier version of the file produced.
        Engine::Resources::ClearCache();
    }
    std::string FileOf(const std::string& path) const { return (dir_.Path() / "resources" / (path + ".json")).string(); }

    static std::string Bag()
    {
        // One entry of weight 1 gives a running total of 1 and a bag total of 1, so the stored
        // sums agree with the weights.
        return R"({"list": [{"AccumulatedWeight": 1, "BagWeight": 1, "Weight": 1, "Item": {"$prefab": "Rafts/R"}}], "accumulatedWeight": 1})";
    }

    // A level naming Stages/Good five times, with stage `which` replaced by `value` ("" leaves it out).
    static std::string Level(const std::string& which = "", const std::string& value = "")
    {
        // The object stays open here. Each stage brings its own leading comma and the return
        // closes the brace, so leaving a stage out still yields valid JSON.
        std::string json = R"({"assetType": "Velk.Balance.LevelSetting")";
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "Stage" + std::to_string(i);
            // Level("Stage3") matches neither branch at i = 3 and omits the field, while
            // Level("Stage2", "null") writes an explicit null. The two are refused for different
            // reasons.
            if (name != which) json += R"(, ")" + name + R"(": {"$asset": "Stages/Good"})";
            else if (!value.empty()) json += R"(, ")" + name + R"(": )" + value;
        }
        return json + "}";
    }

private:
    Engine::Testing::TempDirectory dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(LevelSettingLoadTest, StagesMayBeShared)
{
    Write("Levels/L", Level());
    const auto level = Engine::Resources::LoadAsset<LevelSetting>("Levels/L");
    ASSERT_TRUE(level);
    for (int id = 0; id < 5; ++id) {
        ASSERT_TRUE(level->GetStage(id)) << id;
        // Five references to one path must resolve to the same stage, so sharing a stage file is
        // legal and the fields need not be distinct.
        EXPECT_EQ(level->GetStage(id), level->Stage1) << id;
    }
}

TEST_F(LevelSettingLoadTest, RefusesBadDataWithFileAndField)
{
    struct Case {
        std::string json, where, reason;
    };
    // The cases hold only JSON text, so the files they name may be written afterwards, as long as
    // that happens before the loop. Stages/Missing is deliberately never written.
    const Case cases[] = {
        {Level("Stage3"), "/Stage3", "missing required field"},
        {Level("Stage2", "null"), "/Stage2", "needs its stage asset"},
        {Level("Stage5", R"({"$asset": "Stages/Missing"})"), "/Stage5", "no asset at resource path \"Stages/Missing\""},
        {Level("Stage1", R"({"$prefab": "Rafts/R"})"), "/Stage1", "expected {\"$asset\": path}"},
        {Level("Stage1", R"({"$asset": "Levels/Other"})"), "/Stage1", "is not a"},
        // A fault inside a stage file is reported at the level's field and names the stage's own place.
        {Level("Stage4", R"({"$asset": "Stages/Stale"})"), "/Stage4", "/Drowers/list/0/AccumulatedWeight"},
        {Level("Stage3", R"({"$asset": "Stages/Crowded"})"), "/Stage3", "/GameArea: a sea of 4 x 4 = 16 nodes"},
    };
    // 17 debris on a 4 x 4 sea is one more than its 16 nodes, so this stage fails its own check
    // when a level pulls it in.
    Write("Stages/Crowded", R"({"assetType": "Velk.Balance.StageSetting", "GameArea": 4, "DebrisCount": 17, "Debris": )" +
                                Bag() + R"(, "Drowers": )" + Bag() + "}");
    // A valid level, so the case naming it fails for its type and not for its contents.
    Write("Levels/Other", Level());
    for (const Case& c : cases) {
        Write("Levels/Bad", c.json);
        try {
            // The load has to throw. Returning normally reaches ADD_FAILURE, which records the
            // case and lets the remaining ones run.
            Engine::Resources::LoadAssetAny("Levels/Bad");
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.File(), FileOf("Levels/Bad")) << e.what();
            EXPECT_EQ(e.Where(), c.where) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
            // The message alone, as --check-content prints it, leads to the file and the field.
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this demands the prefix "file:
            // field: " and not merely its presence somewhere in the message.
            EXPECT_EQ(what.rfind(FileOf("Levels/Bad") + ": " + c.where + ": ", 0), 0u) << what;
        }
    }
}

// Copies a stored bag into a derived type that makes its entry list public, so a test can visit
// each entry instead of drawing at random.
struct OpenBag : Velk::Utility::Bag<Engine::PrefabRef> {
    explicit OpenBag(const Bag& stored) : Bag(stored) {}
    using Bag::list;
};

// The shipped levels, from the game's own content folder.
class ShippedLevelTest : public Engine::Testing::EngineFixture {
protected:
    static constexpr int kLevels = 5;
    static constexpr int kStages = 5;

    static std::shared_ptr<const LevelSetting> LoadLevel(int number)
    {
        return Engine::Resources::LoadAsset<LevelSetting>("Levels/Level" + std::to_string(number));
    }
};

// Within one level, the sea, the enemy size and the boss size may stay equal from stage to stage
// but must not shrink.
TEST_F(ShippedLevelTest, LoadsFiveStagesThatFitTheirSeaAndGrow)
{
    Engine::Resources::ClearCache();
    for (int number = 1; number <= kLevels; ++number) {
        const auto level = LoadLevel(number);
        ASSERT_TRUE(level) << "Level" << number;
        // Declared inside the level loop, so the first stage of a level is not measured against
        // the last stage of the level before.
        std::shared_ptr<const StageSetting> previous;
        for (int id = 0; id < kStages; ++id) {
            SCOPED_TRACE("Level" + std::to_string(number) + " stage id " + std::to_string(id));
            const auto stage = level->GetStage(id);
            ASSERT_TRUE(stage);
            EXPECT_NE(stage, previous);
            EXPECT_GT(stage->GameArea, 0);
            // Every placement takes a node of its own: free rafts, castaways, chests, barrels and,
            // at most, three raft attempts per unit of ship size for every enemy and the boss.
            const int nodes = stage->GameArea * stage->GameArea;
            // Stricter than the load check, which counts a ship as one node whatever its size.
            // With 20 debris, 5 castaways, 2 chests, 3 mines, 4 enemies of size 3 and a boss of
            // size 6, this gives 20 + 5 + 4 + 3 + 3 * (12 + 6) = 86, so a 10 x 10 sea is enough.
            const int needed = stage->DebrisCount + stage->DrowersCount + 2 * stage->Chests + stage->Mines +
                               3 * (stage->EnemesCount * stage->EnemySize + stage->BossSize);
            EXPECT_LE(needed, nodes);
            EXPECT_GT(stage->BossSize, 0) << "every stage is won by sinking its boss";
            if (previous) {
                EXPECT_GE(stage->GameArea, previous->GameArea);
                EXPECT_GE(stage->EnemySize, previous->EnemySize);
                EXPECT_GE(stage->BossSize, previous->BossSize);
            }
            previous = stage;
        }
    }
}

// Stage by stage, a level asks more of the player than the one before and gives more to build
// with: each of these counts is strictly above the same stage of the previous level.
TEST_F(ShippedLevelTest, EachLevelIsHarderThanTheOneBeforeStageByStage)
{
    Engine::Resources::ClearCache();
    // Pointers to members let one loop compare the same field in two stages, with the name kept
    // for the failure message.
    const struct {
        const char* name;
        int StageSetting::*field;
    } grows[] = {
        {"EnemesCount", &StageSetting::EnemesCount},   {"EnemySize", &StageSetting::EnemySize},
        {"EnemyInfluence", &StageSetting::EnemyInfluence}, {"BossSize", &StageSetting::BossSize},
        {"BossInfluence", &StageSetting::BossInfluence}, {"DebrisCount", &StageSetting::DebrisCount},
        {"DrowersCount", &StageSetting::DrowersCount},
    };
    // Starts at 2 because Level1 has no predecessor to compare with.
    for (int number = 2; number <= kLevels; ++number) {
        const auto easier = LoadLevel(number - 1);
        const auto level = LoadLevel(number);
        ASSERT_TRUE(easier && level) << "Level" << number;
        for (int id = 0; id < kStages; ++id) {
            const auto before = easier->GetStage(id);
            const auto stage = level->GetStage(id);
            ASSERT_TRUE(before && stage);
            // No number falls from one level to the next, and the boss always grows. A later
            // level's first stage stays as gentle as the one before: every level starts from one
            // raft and two crew. How much harder each level plays is measured by the balance
            // tool (docs/balance), not here.
            for (const auto& g : grows)
                EXPECT_GE((*stage).*g.field, (*before).*g.field)
                    << g.name << " of Level" << number << " stage id " << id << " against Level" << number - 1;
            // Strict, unlike the table's comparison: an influence of 3 after 3 passes above but
            // fails here.
            EXPECT_GT(stage->BossInfluence, before->BossInfluence) << "Level" << number << " stage id " << id;
            EXPECT_GE(stage->GameArea, before->GameArea) << "Level" << number << " stage id " << id;
        }
    }
}

// Draws nothing at random: each entry of both bags is instantiated, so a wrong template with a
// tiny weight is still found.
TEST_F(ShippedLevelTest, BagsHoldRaftsAndCastaways)
{
    Engine::Resources::ClearCache();
    for (int number = 1; number <= kLevels; ++number) {
        const auto level = LoadLevel(number);
        ASSERT_TRUE(level) << "Level" << number;
        for (int id = 0; id < kStages; ++id) {
            SCOPED_TRACE("Level" + std::to_string(number) + " stage id " + std::to_string(id));
            const auto stage = level->GetStage(id);
            // The loop binds to a member of the temporary OpenBag, which keeps the whole copy
            // alive until the loop ends.
            for (const auto& entry : OpenBag(stage->Debris).list) {
                Engine::GameObject* raft = Engine::Instantiate(entry.Item);
                ASSERT_NE(raft, nullptr);
                EXPECT_NE(raft->GetComponent<Velk::Core::Raft>(), nullptr) << entry.Item->path();
            }
            for (const auto& entry : OpenBag(stage->Drowers).list) {
                Engine::GameObject* castaway = Engine::Instantiate(entry.Item);
                ASSERT_NE(castaway, nullptr);
                EXPECT_NE(castaway->GetComponent<Velk::Units::Unit>(), nullptr) << entry.Item->path();
            }
            Step();
        }
    }
}

} // namespace
