/*
 * Tests weighted random draws from a Bag and the loading of its stored form. Reorder turns the
 * weights into running sums, and GetRandom scales one random value by the total and takes the
 * first entry whose sum reaches it, so a draw follows the weights only after a Reorder. Letters
 * ties this together: it fills a LetterBag, reorders it, sets the shared random source with
 * NextValueWillBe and draws. The last tests feed JSON text through FieldIO and check which stored
 * sums are accepted.
 */
#include "utility/Bag.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/core/Debug.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Random;
using Velk::Utility::Bag;

// Opens the stored form to the tests. Items are letters so that "" means no item.
struct LetterBag : Bag<std::string> {
    // The sums start at zero as in a bag that was never reordered; tests that want weighted draws
    // call Reorder themselves.
    explicit LetterBag(const std::vector<float>& weights)
    {
        for (std::size_t i = 0; i < weights.size(); ++i)
            list.push_back({0.0f, 0.0f, weights[i], std::string(1, static_cast<char>('A' + i))});
    }
    explicit LetterBag(const Bag<std::string>& loaded) : Bag(loaded) {}
    using Bag::accumulatedWeight;
    using Bag::list;
};

// Rotates right. The count must be from 1 to 31, since a shift by 32 bits is undefined.
std::uint32_t Rotr(std::uint32_t x, int k) { return (x >> k) | (x << (32 - k)); }

// Puts the shared source into a state whose next value() is exactly u (a multiple of 2^-24),
// by undoing the generator's output scrambler and value()'s mapping of a raw draw.
void NextValueWillBe(float u)
{
    constexpr std::uint64_t buckets = Random::kUnitSteps + 1u;
    // The shift by 32 below needs 64 bits, because u = 1 gives 2^24 steps and a shifted value of
    // 2^56.
    const auto steps = static_cast<std::uint64_t>(u * static_cast<float>(Random::kUnitSteps));
    // The middle of the raw draws that map to `steps`, clear of the rejection zone at its start.
    const auto raw = static_cast<std::uint32_t>(((steps << 32) + buckets - 1) / buckets + 128);
    // Undoes multiply by 5, rotate left by 7 and multiply by 9 in reverse order. Unsigned
    // arithmetic wraps at 2^32, which is what makes multiplying by an inverse exact.
    const std::uint32_t s1 = Rotr(raw * 0x38E38E39u, 7) * 0xCCCCCCCDu;  // inverses of 9 and 5
    Random::SetState({{1u, s1, 2u, 3u}});
    const Engine::RandomState state = Random::State();
    ASSERT_EQ(Random::value(), u) << "the random source no longer draws the way this helper assumes";
    // The check above has used up the prepared value, so the state is put back for the caller's
    // draw.
    Random::SetState(state);
}

std::string Letters(const std::vector<float>& weights, float u)
{
    LetterBag bag(weights);
    bag.Reorder();
    // Done last, as anything else that draws in between would use up the prepared value.
    NextValueWillBe(u);
    return bag.GetRandom();
}

TEST(BagTest, ReorderStoresRunningSumsAndTheTotalInEveryEntry)
{
    struct Case {
        std::vector<float> weights, sums;
        float total;
    };
    // In the first row the weights 1, 0, 1 run up to 1, 1, 2. The empty B repeats the sum before
    // it and each entry stores the total 2.
    const Case cases[] = {
        {{1, 0, 1}, {1, 1, 2}, 2},
        {{0.5f, 2, 0}, {0.5f, 2.5f, 2.5f}, 2.5f},
        {{0, 0}, {0, 0}, 0},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        LetterBag bag(c.weights);
        bag.accumulatedWeight = 99.0f;  // left over from an earlier reorder
        bag.Reorder();
        ASSERT_EQ(bag.list.size(), c.sums.size());
        for (std::size_t i = 0; i < c.sums.size(); ++i) {
            EXPECT_EQ(bag.list[i].AccumulatedWeight, c.sums[i]) << "entry " << i;
            EXPECT_EQ(bag.list[i].BagWeight, c.total) << "entry " << i;
            EXPECT_EQ(bag.list[i].Weight, c.weights[i]) << "entry " << i;
        }
        EXPECT_EQ(bag.accumulatedWeight, c.total);
    }
}

TEST(BagTest, DrawTakesTheFirstEntryWhoseRunningSumReachesTheTarget)
{
    // The smallest distance between two random values, used to land just past a tie. With weights
    // 3 and 1 the total is 4: 0.75 gives the target 3, which A reaches, and one step more goes to
    // B.
    constexpr float step = 1.0f / static_cast<float>(Random::kUnitSteps);
    struct Case {
        std::vector<float> weights;
        float u;
        std::string drawn;
    };
    const Case cases[] = {
        {{1, 0, 1}, 0.0f, "A"},
        {{1, 0, 1}, 0.5f, "A"},         // target 1 ties A and B: the earlier wins, B is never drawn
        {{1, 0, 1}, 0.5f + step, "C"},
        {{1, 0, 1}, 1.0f, "C"},
        {{1, 1, 0}, 1.0f, "B"},         // the total is reached at B; the empty C behind it never comes
        {{3, 1}, 0.75f, "A"},
        {{3, 1}, 0.75f + step, "B"},
        {{0, 0, 0}, 0.75f, "A"},        // total 0: the target is 0 and the first entry takes it
        {{5}, 1.0f, "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Letters(c.weights, c.u), c.drawn) << "u = " << c.u;
}

TEST(BagTest, DrawUsesOneValueOfTheSharedSource)
{
    LetterBag bag({1, 2, 3});
    bag.Reorder();
    Random::InitState(99);
    Random::value();
    // Both runs start from the same seed, so equal states afterwards mean that the draw advanced
    // the source exactly as far as a single value() does.
    const Engine::RandomState afterOne = Random::State();
    Random::InitState(99);
    bag.GetRandom();
    EXPECT_EQ(Random::State(), afterOne);
}

TEST(BagTest, SumsThatFallShortOfTheTargetLogAndGiveNoItem)
{
    struct Case {
        LetterBag bag;
        float u;
        std::string line;
    };
    LetterBag edited({1, 3});  // weights raised after the last reorder, total kept
    edited.list[0].AccumulatedWeight = 1;
    edited.list[1].AccumulatedWeight = 1;
    edited.accumulatedWeight = 2;
    // A value of 0.75 times the kept total 2 gives the target 1.5, which neither sum of 1 reaches.
    // The empty bag has no entry to take even the target 0.
    const Case cases[] = {
        {edited, 0.75f, "Error 1.5/2"},
        {LetterBag(std::vector<float>{}), 0.5f, "Error 0/0"},
    };
    Engine::Debug::SetQuiet(true);
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        Engine::LogCapture log;
        NextValueWillBe(c.u);
        EXPECT_EQ(c.bag.GetRandom(), "") << c.line;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.line)) << c.line;
    }
}

TEST(BagTest, ABagNeverReorderedAlwaysGivesItsFirstEntry)
{
    // Without a Reorder the total and the sums are still zero. The target is then 0 for any u, and
    // the first entry reaches it whatever the weights say.
    LetterBag bag({2, 3});
    for (const float u : {0.0f, 0.5f, 1.0f}) {
        NextValueWillBe(u);
        EXPECT_EQ(bag.GetRandom(), "A") << "u = " << u;
    }
}

TEST(BagTest, SeededDrawsFollowTheWeights)
{
    LetterBag bag({1, 0, 1});
    bag.Reorder();
    Random::InitState(2024);
    std::map<std::string, int> counts;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[bag.GetRandom()];
    EXPECT_EQ(counts.count("B"), 0u);
    EXPECT_EQ(counts["A"] + counts["C"], draws);
    // A and C share the weight equally, so about 2000 draws each are expected. The tolerance of
    // 200 is more than six standard deviations, and the fixed seed makes the counts repeatable.
    EXPECT_NEAR(counts["A"], draws / 2, draws / 20);
}

// --- the authored form ---

Bag<std::string> ReadBag(const std::string& json)
{
    // The name only labels errors, as the text is parsed from memory; the refusal test expects to
    // find it there again.
    const auto doc = Engine::JsonFile::Parse(json, "bag.json");
    Engine::JsonReader reader(doc, "bag.json");
    Engine::ReadContext context;
    Bag<std::string> bag;
    Engine::FieldIO<Bag<std::string>>::Read(bag, reader, context);
    return bag;
}

TEST(BagTest, LoadKeepsTheStoredSums)
{
    // Decimals that a float running sum does not hit exactly still count as reordered.
    const LetterBag bag(ReadBag(R"({"list": [
        {"AccumulatedWeight": 0.1, "BagWeight": 0.3, "Weight": 0.1, "Item": "A"},
        {"AccumulatedWeight": 0.3, "BagWeight": 0.3, "Weight": 0.2, "Item": "B"}],
        "accumulatedWeight": 0.3})"));
    ASSERT_EQ(bag.list.size(), 2u);
    EXPECT_EQ(bag.list[0].AccumulatedWeight, 0.1f);
    EXPECT_EQ(bag.list[1].AccumulatedWeight, 0.3f);
    EXPECT_EQ(bag.list[1].Item, "B");
    EXPECT_EQ(bag.accumulatedWeight, 0.3f);
}

TEST(BagTest, LoadRefusesDataThatWasNotSavedAfterAReorder)
{
    // The arguments are text, so they go into the JSON exactly as written, in the order running
    // sum, total, weight.
    auto entry = [](const char* sum, const char* total, const char* weight) {
        return std::string(R"({"AccumulatedWeight": )") + sum + R"(, "BagWeight": )" + total + R"(, "Weight": )" + weight +
               R"(, "Item": "X"})";
    };
    auto bag = [](const std::string& entries, const char* total) {
        return R"({"list": [)" + entries + R"(], "accumulatedWeight": )" + total + "}";
    };
    struct Case {
        std::string json, where, reason;
    };
    // Each row breaks one rule and names the field that has to be blamed. In the first, weights 1
    // and 2 should run up to 3 but the second sum says 1. In the fourth, the sums agree with the
    // weights, so only the check for a negative weight can refuse it. An empty list must have the
    // total 0.
    const Case cases[] = {
        {bag(entry("1", "3", "1") + "," + entry("1", "3", "2"), "3"), "/list/1/AccumulatedWeight", "disagrees with the weights"},
        {bag(entry("1", "3", "1") + "," + entry("3", "3", "2"), "3.5"), "/accumulatedWeight", "is not the last running sum"},
        {bag(entry("1", "3", "1") + "," + entry("3", "2", "2"), "3"), "/list/1/BagWeight", "is not the total"},
        {bag(entry("-1", "-1", "-1"), "-1"), "/list/0/Weight", "may not be negative"},
        {bag("", "1"), "/accumulatedWeight", "is not the last running sum"},
        {R"({"list": []})", "/accumulatedWeight", "missing required field"},
        {bag(R"({"AccumulatedWeight": 1, "BagWeight": 1, "Item": "X"})", "1"), "/list/0/Weight", "missing required field"},
    };
    for (const Case& c : cases) {
        try {
            ReadBag(c.json);
            // Reached only if the load succeeded; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.File(), "bag.json");
            EXPECT_EQ(e.Where(), c.where) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
