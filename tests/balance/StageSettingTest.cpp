/*
 * Checks that a stage refreshes the derived weights of its two bags, that it loads from JSON, and
 * that bad or overfull data is refused at the right field. The load tests compose stage files from
 * string helpers in a temporary content folder, then load them through the resource system.
 * Refusals are table driven: each case overwrites one file, and the thrown error must carry that
 * file, the field and a piece of the reason. The capacity tests approach the limit from both
 * sides, with stages one node over and stages that exactly fit.
 */
#include "balance/StageSetting.h"

#include "platform/content/ContentError.h"
#include "platform/content/Resources.h"
#include "platform/math/Random.h"
#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::PrefabRef;
using Velk::Balance::StageSetting;

// Opens the bag's list and total to the tests, both to build a bag in code and to inspect a copy
// of a stored one.
struct TemplateBag : Velk::Utility::Bag<PrefabRef> {
    TemplateBag() = default;
    explicit TemplateBag(const Bag& stored) : Bag(stored) {}
    TemplateBag& Add(const PrefabRef& item, float weight)
    {
        // The two leading zeros are the entry's derived weights, which Reoreder is expected to
        // fill in. Only the weight and the item are given here.
        list.push_back({0.0f, 0.0f, weight, item});
        // Returning a reference allows chained calls on a temporary. The assignment to the stage
        // then copies the bag part before that temporary dies.
        return *this;
    }
    using Bag::accumulatedWeight;
    using Bag::list;
};

// Debris weights 2 and 1 must give running totals 2 and 3 and a bag total of 3. The single Drowers
// entry of weight 4 shows that the second bag is refreshed too.
TEST(StageSettingTest, ReorederRefreshesBothBags)
{
    const PrefabRef a = Engine::Resources::AddTemplate("Test/StageA", R"({"name": "A"})");
    const PrefabRef b = Engine::Resources::AddTemplate("Test/StageB", R"({"name": "B"})");
    StageSetting stage;
    stage.Debris = TemplateBag().Add(a, 2).Add(b, 1);
    stage.Drowers = TemplateBag().Add(b, 4);
    // Must follow both assignments, since the entries carry zero derived weights until then.
    stage.Reoreder();

    const TemplateBag debris(stage.Debris);
    // An assertion and not an expectation, because the lines below index the list and must not run
    // on a shorter one.
    ASSERT_EQ(debris.list.size(), 2u);
    EXPECT_EQ(debris.list[0].AccumulatedWeight, 2.0f);
    EXPECT_EQ(debris.list[1].AccumulatedWeight, 3.0f);
    EXPECT_EQ(debris.accumulatedWeight, 3.0f);
    const TemplateBag drowers(stage.Drowers);
    EXPECT_EQ(drowers.accumulatedWeight, 4.0f);
    EXPECT_EQ(drowers.list[0].BagWeight, 4.0f);
}

// A content folder of its own with one raft-like template and one castaway-like template.
class StageSettingLoadTest : public ::testing::Test {
protected:
    StageSettingLoadTest() : previousRoot_(Engine::Resources::contentRoot())
    {
        Write("Rafts/R", R"({"name": "R"})");
        Write("Units/U", R"({"name": "U"})");
        Engine::Resources::SetContentRoot(dir_.Path());
    }
    // Restores the root while dir_ still exists, since members are destroyed only after this body.
    ~StageSettingLoadTest() override { Engine::Resources::SetContentRoot(previousRoot_); }

    void Write(const std::string& path, const std::string& json)
    {
        const auto file = dir_.Path() / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        Engine::Testing::WriteFile(file, json);
        // The refusal loops write Stages/Bad again for each case, so a cached result must not
        // outlive the file it came from.
        Engine::Resources::ClearCache();
    }
    std::string FileOf(const std::string& path) const { return (dir_.Path() / "resources" / (path + ".json")).string(); }

    // The item is pasted in as raw JSON, which lets a case pass null or the wrong kind of
    // reference while the weights around it stay consistent.
    static std::string Bag(const std::string& item)
    {
        return R"({"list": [{"AccumulatedWeight": 1, "BagWeight": 1, "Weight": 1, "Item": )" + item +
               R"(}], "accumulatedWeight": 1})";
    }
    // The extra text must begin with a comma, as it is appended straight after the Drowers value.
    // The 12 x 12 sea has 144 nodes for 7 debris, so capacity does not get in the way of the fault
    // under test.
    static std::string Stage(const std::string& debris, const std::string& drowers, const std::string& extra = "")
    {
        return R"({"assetType": "Velk.Balance.StageSetting", "GameArea": 12, "DebrisCount": 7, "Debris": )" + debris +
               R"(, "Drowers": )" + drowers + extra + "}";
    }

private:
    Engine::Testing::TempDirectory dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(StageSettingLoadTest, LoadsNumbersAndBags)
{
    Write("Stages/S", Stage(Bag(R"({"$prefab": "Rafts/R"})"), Bag(R"({"$prefab": "Units/U"})"), R"(, "TimeBeforeBoss": 45)"));
    const auto stage = Engine::Resources::LoadAsset<StageSetting>("Stages/S");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->GameArea, 12);
    EXPECT_EQ(stage->DebrisCount, 7);
    EXPECT_EQ(stage->TimeBeforeBoss, 45);
    EXPECT_EQ(stage->BossSize, 0);  // absent: the construction default
    // With a single entry in each bag, the random draw has only one possible result, so no seed is
    // needed.
    const PrefabRef raft = stage->Debris.GetRandom();
    ASSERT_TRUE(raft);
    EXPECT_EQ(raft->path(), "Rafts/R");
    const PrefabRef castaway = stage->Drowers.GetRandom();
    ASSERT_TRUE(castaway);
    EXPECT_EQ(castaway->path(), "Units/U");
}

TEST_F(StageSettingLoadTest, RefusesBadDataWithFileAndField)
{
    const std::string raft = Bag(R"({"$prefab": "Rafts/R"})");
    const std::string castaway = Bag(R"({"$prefab": "Units/U"})");
    // The total of 0 agrees with the empty list, so emptiness is the only thing wrong with this
    // bag.
    const std::string empty = R"({"list": [], "accumulatedWeight": 0})";
    struct Case {
        std::string json, where, reason;
    };
    // Besides broken bags, the table covers a fraction in a whole-number field and a field name
    // the stage does not have. Both are refused rather than rounded or ignored.
    const Case cases[] = {
        {Stage(empty, castaway), "/Debris/list", "at least one template"},
        {Stage(raft, empty), "/Drowers/list", "at least one template"},
        {Stage(raft, Bag("null")), "/Drowers/list/0/Item", "needs an item"},
        {Stage(Bag(R"({"$prefab": "Rafts/Missing"})"), castaway), "/Debris/list/0/Item", "cannot load \"Rafts/Missing\""},
        {Stage(Bag(R"({"$asset": "Rafts/R"})"), castaway), "/Debris/list/0/Item", "does not take that kind of reference"},
        {R"({"assetType": "Velk.Balance.StageSetting", "GameArea": 4, "Debris": )" + raft + "}", "/Drowers", "missing required field"},
        {Stage(raft, castaway, R"(, "Mines": 2.5)"), "/Mines", "expected"},
        {Stage(raft, castaway, R"(, "Enemies": 2)"), "/Enemies", "unknown field"},
    };
    for (const Case& c : cases) {
        Write("Stages/Bad", c.json);
        try {
            Engine::Resources::LoadAssetAny("Stages/Bad");
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.File(), FileOf("Stages/Bad")) << e.what();
            // The place goes down to the list entry, as in /Debris/list/0/Item, so the error
            // points at the item and not just at its bag.
            EXPECT_EQ(e.Where(), c.where) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// What the generator could not lay out is refused at load, at the field to change.
TEST_F(StageSettingLoadTest, RefusesCountsTheSeaCannotHold)
{
    const std::string raft = Bag(R"({"$prefab": "Rafts/R"})");
    const std::string castaway = Bag(R"({"$prefab": "Units/U"})");
    // A 4 x 4 sea with the given fields (GameArea among them when given).
    auto stage = [&](const std::string& fields) {
        // The fields text must not be empty, because a comma follows it directly.
        return R"({"assetType": "Velk.Balance.StageSetting", )" + fields + R"(, "Debris": )" + raft + R"(, "Drowers": )" +
               castaway + "}";
    };
    struct Case {
        std::string json, where, reason;
    };
    // A vector, since the loop below appends to it. In the mixed case 6 + 5 + 2 * 1 + 3 + 1 = 17,
    // and with 8 chests 2 * 8 + 1 = 17, the boss counting once despite its size of 3. Twice
    // 2147483647 is 4294967294, which would not survive addition in a 32-bit int.
    std::vector<Case> cases = {
        {R"({"assetType": "Velk.Balance.StageSetting", "Debris": )" + raft + R"(, "Drowers": )" + castaway + "}", "/GameArea",
         "missing required field"},
        {stage(R"("GameArea": 0)"), "/GameArea", "expected a sea side of 1 to 512 nodes, got 0"},
        {stage(R"("GameArea": -6)"), "/GameArea", "expected a sea side of 1 to 512 nodes, got -6"},
        {stage(R"("GameArea": 513)"), "/GameArea", "expected a sea side of 1 to 512 nodes, got 513"},
        {stage(R"("GameArea": 4, "TimeBeforeBoss": -1)"), "/TimeBeforeBoss", "expected 0 or more, got -1"},
        {stage(R"("GameArea": 4, "TimeBeforeBoss": 1.5)"), "/TimeBeforeBoss", "expected"},
        {stage(R"("GameArea": 4, "TimeBeforeBoss": 1e40)"), "/TimeBeforeBoss", "expected"},
        {stage(R"("GameArea": 4, "TimeBeforeBoss": "soon")"), "/TimeBeforeBoss", "expected"},
        // 17 things for 16 nodes, however they are made up.
        {stage(R"("GameArea": 4, "DebrisCount": 17)"), "/GameArea", "a sea of 4 x 4 = 16 nodes cannot hold the 17"},
        {stage(R"("GameArea": 4, "DebrisCount": 6, "DrowersCount": 5, "Mines": 3, "Chests": 1, "EnemesCount": 1)"),
         "/GameArea", "cannot hold the 17 objects and ships this stage places one to a node (DebrisCount 6 + DrowersCount 5 + 2 x Chests 1 + Mines 3 + EnemesCount 1)"},
        {stage(R"("GameArea": 4, "Chests": 8, "BossSize": 3)"), "/GameArea", "cannot hold the 17"},
        {stage(R"("GameArea": 4, "Chests": 8, "BossSize": 3)"), "/GameArea", "+ the boss 1)"},
        // Sums past the int range still count.
        {stage(R"("GameArea": 512, "DebrisCount": 2147483647, "DrowersCount": 2147483647)"), "/GameArea", "cannot hold the 4294967294"},
    };
    // Adds one case for each of these ten fields. The negative value must be reported at the field
    // itself, not at /GameArea as a capacity fault.
    for (const char* field : {"DebrisCount", "DebrisSize", "DrowersCount", "EnemesCount", "EnemySize", "EnemyInfluence", "Chests",
                              "Mines", "BossSize", "BossInfluence"})
        cases.push_back({stage(R"("GameArea": 4, ")" + std::string(field) + R"(": -2)"), std::string("/") + field,
                         "expected 0 or more, got -2"});
    for (const Case& c : cases) {
        Write("Stages/Bad", c.json);
        try {
            Engine::Resources::LoadAssetAny("Stages/Bad");
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.File(), FileOf("Stages/Bad")) << e.what();
            EXPECT_EQ(e.Where(), c.where) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The counterpart of the refusals above: a stage needing exactly as many nodes as its sea has must
// load, so the limit is inclusive.
TEST_F(StageSettingLoadTest, AcceptsAStageThatJustFits)
{
    const std::string raft = Bag(R"({"$prefab": "Rafts/R"})");
    const std::string castaway = Bag(R"({"$prefab": "Units/U"})");
    struct Case {
        std::string fields;
        long long needed;
    };
    // The first case needs 6 + 4 + 2 * 1 + 2 + 1 + 1 = 16 nodes, with ship sizes 40 and 50 adding
    // nothing. In the second, BossSize 0 means no boss node even though BossInfluence is 3, so 2 *
    // 8 = 16.
    const Case cases[] = {
        // 16 nodes for 16 things; the ships' scattered rafts only take what is free.
        {R"("GameArea": 4, "DebrisCount": 6, "DrowersCount": 4, "Chests": 1, "Mines": 2, "EnemesCount": 1, "EnemySize": 40, "BossSize": 50)", 16},
        // No boss ship, no node for it.
        {R"("GameArea": 4, "Chests": 8, "BossSize": 0, "BossInfluence": 3)", 16},
        // A boss at once, and the largest sea.
        {R"("GameArea": 512, "TimeBeforeBoss": 0, "BossSize": 1)", 1},
        {R"("GameArea": 1)", 0},
    };
    for (const Case& c : cases) {
        Write("Stages/Fits", R"({"assetType": "Velk.Balance.StageSetting", )" + c.fields + R"(, "Debris": )" + raft +
                                 R"(, "Drowers": )" + castaway + "}");
        const auto stage = Engine::Resources::LoadAsset<StageSetting>("Stages/Fits");
        ASSERT_TRUE(stage) << c.fields;
        EXPECT_EQ(stage->NodesNeeded(), c.needed) << c.fields;
        // The cast widens before multiplying, so the product is computed as long long. The largest
        // sea here gives 512 * 512 = 262144.
        EXPECT_LE(stage->NodesNeeded(), static_cast<long long>(stage->GameArea) * stage->GameArea) << c.fields;
    }
}

} // namespace
