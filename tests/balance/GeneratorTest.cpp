/*
 * Covers the Generator without placement modules: laying the grid, listing empty and filled nodes,
 * building ships with rafts scattered round them, finding nodes off screen and refusing incomplete
 * level lists at load. The grid tests give it a stage of n by n nodes and call Generate, which the
 * node lookups and CreateShip depend on, then read the node lists directly. Those lists are
 * public, and some tests overwrite them to reach a state such as a full grid. The level list tests
 * build the generator from JSON instead, so that the loader's own checks run.
 */
#include "GeneratorFixture.h"

#include "balance/LevelSetting.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gizmos.h"
#include "world/Node.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Velk::Balance::Testing {
namespace {

using Engine::Vector3;

class GeneratorTest : public GeneratorFixture {};

TEST_F(GeneratorTest, LaysTheGridTwoUnitsApartFromMinusN)
{
    struct Case {
        int n;
        // Pairs a node's grid index with the world position it must have.
        std::vector<std::pair<std::pair<int, int>, Vector3>> probes;
    };
    // A coordinate is 2 * index - n. For n = 3, node (1, 2) lies at (-1, 0, 1); for n = 30, index
    // 29 lies at 28. The grid therefore runs from -n to n - 2 and is not quite symmetrical about
    // the origin.
    const Case cases[] = {
        {1, {{{0, 0}, {-1, 0, -1}}}},
        {3, {{{0, 0}, {-3, 0, -3}}, {{2, 0}, {1, 0, -3}}, {{0, 2}, {-3, 0, 1}}, {{1, 2}, {-1, 0, 1}}}},
        {30, {{{29, 29}, {28, 0, 28}}, {{15, 0}, {0, 0, -30}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Generator* generator = MakeGenerator(MakeStage(c.n));
        // The sea is centred on the world, not on wherever the generator's object stands.
        generator->transform()->SetPosition({7, 0, 3});
        generator->Generate();

        EXPECT_EQ(generator->CurrentSize, c.n);
        // The mask grows with the sea: 0.6 for n = 3 and 6 for n = 30.
        const float scale = static_cast<float>(c.n) / 5.0f;
        EXPECT_EQ(generator->transform()->Find("ZoneMask")->localScale(), Vector3(scale, scale, scale));
        for (const auto& [at, position] : c.probes) {
            const auto node = generator->NodeAt(at.first, at.second);
            ASSERT_TRUE(node);
            EXPECT_EQ(node->x, at.first);
            EXPECT_EQ(node->y, at.second);
            EXPECT_EQ(node->Position(), position);
            EXPECT_TRUE(node->IsEmpty());
        }
        // An index one past the end or below zero yields null, so a caller may probe beyond the
        // border.
        EXPECT_FALSE(generator->NodeAt(c.n, 0));
        EXPECT_FALSE(generator->NodeAt(0, -1));

        // Every node once, column by column.
        ASSERT_EQ(generator->EmptyNodes.size(), static_cast<std::size_t>(c.n * c.n));
        // Node (x, y) sits at index x * n + y, so for n = 3 node (1, 2) is entry 5.
        for (int x = 0, k = 0; x < c.n; ++x)
            for (int y = 0; y < c.n; ++y, ++k) EXPECT_EQ(generator->EmptyNodes[k], generator->NodeAt(x, y));
        EXPECT_TRUE(generator->NonEmptyNodes.empty());
    }
}

TEST_F(GeneratorTest, AFreshGridForgetsThePreviousStage)
{
    Generator* generator = MakeGenerator(MakeStage(4));
    generator->Generate();
    // Holding the old node keeps it alive, so its address cannot be reused and the comparison with
    // the new node below means something. Index (1, 1) exists in both the 4 x 4 and the 2 x 2
    // grid.
    const auto old = generator->NodeAt(1, 1);
    old->SetObject(Make("Placed"));
    // Filling a node takes two steps: SetObject puts the object on the node, and MarkFilled moves
    // the node from the empty to the filled list.
    generator->MarkFilled(old);

    generator->SetCurrentStage(MakeStage(2));
    generator->Generate();

    EXPECT_EQ(generator->CurrentSize, 2);
    EXPECT_EQ(generator->EmptyNodes.size(), 4u);
    EXPECT_TRUE(generator->NonEmptyNodes.empty());
    EXPECT_NE(generator->NodeAt(1, 1), old);
    EXPECT_TRUE(generator->NodeAt(1, 1)->IsEmpty());
}

TEST_F(GeneratorTest, DebugViewMarksOccupiedNodesRed)
{
    // The drawn items are static and shared between tests, so they are cleared here and again at
    // the end.
    Engine::Gizmos::Clear();
    Generator* generator = MakeGenerator(MakeStage(2));
    generator->OnDrawGizmos();
    EXPECT_TRUE(Engine::Gizmos::Items().empty()) << "no grid yet";

    generator->Generate();
    // MarkFilled is left out, so the red colour has to come from the node itself and not from the
    // lists.
    generator->NodeAt(1, 0)->SetObject(Make("Placed"));
    generator->OnDrawGizmos();

    const auto& items = Engine::Gizmos::Items();
    ASSERT_EQ(items.size(), 4u);
    for (const auto& item : items) {
        // Matched by position, so the order in which nodes are drawn does not matter.
        const bool occupied = item.center == generator->NodeAt(1, 0)->Position();
        EXPECT_EQ(item.shape, Engine::Gizmos::Shape::WireCube);
        // Nodes are 2 units apart, so cubes 1.75 wide leave a gap of 0.25 between neighbours.
        EXPECT_EQ(item.size, Vector3(1.75f, 0.0f, 1.75f));
        EXPECT_EQ(item.color, occupied ? Engine::Color::red() : Generator::kEmptyGizmo);
    }
    Engine::Gizmos::Clear();
}

TEST_F(GeneratorTest, NeedsAStage)
{
    // A generator may exist without a stage; it is Generate that refuses to go on without one.
    Generator* generator = MakeGenerator(nullptr);
    EXPECT_THROW(generator->Generate(), GameException);
}

TEST_F(GeneratorTest, EnemyModificatorGrowsEveryOtherStage)
{
    Generator* generator = MakeGenerator(MakeStage(1));
    // Indexed by level + stage, from 0 to 8. The value is (level + stage + 1) / 2 in whole
    // numbers: a sum of 2 gives 1 and a sum of 3 gives 2.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int level = 0; level <= 4; ++level) {
        for (int stage = 0; stage <= 4; ++stage) {
            generator->CurrentLevelId = level;
            generator->CurrentStageId = stage;
            EXPECT_EQ(generator->EnemyModificator(), expected[level + stage]) << level << "/" << stage;
        }
    }
}

TEST_F(GeneratorTest, RandomEmptyNodeStaysListedAndIsNullOnAFullGrid)
{
    Generator* generator = MakeGenerator(MakeStage(3));
    generator->Generate();
    // Drawing a node does not claim it, so all 9 stay listed, and a caller that places something
    // must mark the node itself.
    const auto node = generator->GetRandomEmptyNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(generator->EmptyNodes.size(), 9u);

    generator->EmptyNodes.clear();
    EXPECT_FALSE(generator->GetRandomEmptyNode());
}

TEST_F(GeneratorTest, ShipWithoutSizeStandsAloneOnItsNode)
{
    Generator* generator = MakeGenerator(MakeStage(8));
    generator->Generate();
    const auto node = generator->NodeAt(5, 2);

    // Size 0 asks for no scattered rafts. The name given replaces the template's.
    Core::Ship* ship = generator->CreateShip(0, "Enemy7", node, Engine::Resources::Load("Ships/EnemyShip"));

    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->transform()->position(), node->Position());
    EXPECT_EQ(ship->transform()->parent(), generator->transform());
    EXPECT_EQ(ship->gameObject()->name, "Enemy7");
    EXPECT_TRUE(ChildrenWith<Core::Raft>(generator).empty());
    EXPECT_TRUE(generator->NonEmptyNodes.empty());
    EXPECT_EQ(generator->EmptyNodes.size(), 64u) << "the ship's own node stays open";
}

TEST_F(GeneratorTest, ShipScattersFreeRaftsOnEmptyNodesAroundIt)
{
    struct Case {
        const char* what;
        // Grid index of the ship's node, and the size that sets how many rafts are tried.
        int x, y, size;
    };
    // A middle node has room for all; a corner clamps every offset onto the border, so most of
    // the attempts land on filled nodes and are spent.
    const Case cases[] = {{"middle", 10, 10, 4}, {"corner", 0, 0, 10}, {"far corner", 19, 19, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Generator* generator = MakeGenerator(MakeStage(20));
        generator->Generate();
        const auto node = generator->NodeAt(c.x, c.y);
        // A node in reach taken beforehand keeps its object.
        const auto taken = generator->NodeAt(std::clamp(c.x - 1, 0, 19), std::clamp(c.y + 1, 0, 19));
        // The clamp keeps the occupied node on the grid: the middle case takes (9, 11), the corner
        // (0, 1) and the far corner (18, 19).
        Engine::GameObject* marker = Make("Marker");
        taken->SetObject(marker);
        generator->MarkFilled(taken);

        Core::Ship* ship = generator->CreateShip(c.size, "", node, Engine::Resources::Load("Ships/EnemyShip"));
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->gameObject()->name, "Enemy") << "no name keeps the template's";

        const auto rafts = ChildrenWith<Core::Raft>(generator);
        // The extra one is the marker's node. It was marked first and so is entry 0, which is why
        // the loop below starts at 1.
        ASSERT_EQ(generator->NonEmptyNodes.size(), rafts.size() + 1);
        EXPECT_GE(rafts.size(), 1u);
        // At most three rafts per unit of size: 12 for size 4 and 30 for size 10.
        EXPECT_LE(rafts.size(), static_cast<std::size_t>(3 * c.size));
        EXPECT_EQ(taken->NodeObject(), marker);
        std::set<const World::Node*> filled;
        for (std::size_t k = 1; k < generator->NonEmptyNodes.size(); ++k) {
            const auto& placed = generator->NonEmptyNodes[k];
            EXPECT_TRUE(filled.insert(placed.get()).second) << "one raft per node";
            // Offsets run from -3 to +2 before clamping. The middle ship reaches 7 to 12 on each
            // axis, the corner 0 to 2 and the far corner 16 to 19.
            EXPECT_GE(placed->x, std::max(c.x - 3, 0));
            EXPECT_LE(placed->x, std::min(c.x + 2, 19));
            EXPECT_GE(placed->y, std::max(c.y - 3, 0));
            EXPECT_LE(placed->y, std::min(c.y + 2, 19));
            Engine::GameObject* raft = placed->NodeObject();
            ASSERT_NE(raft, nullptr);
            EXPECT_EQ(raft->transform()->position(), placed->Position());
            EXPECT_EQ(std::count(generator->EmptyNodes.begin(), generator->EmptyNodes.end(), placed), 0);
        }
        EXPECT_EQ(generator->EmptyNodes.size(), 400u - generator->NonEmptyNodes.size());
        // The one raft is the ship's own.
        EXPECT_EQ(ship->Rafts.size(), 1u) << "scattered rafts are not joined";
        if (c.x == 0) {
            EXPECT_LE(rafts.size(), 8u) << "only the 3 x 3 corner is in reach, one node taken";
        }
        Engine::Object::Destroy(generator->gameObject());
        // The marker is not a child of the generator, so it does not go with it.
        Engine::Object::Destroy(marker);
        Step();
    }
}

TEST_F(GeneratorTest, OutOfViewNodeIsOffScreenOrNullWhenAllIsSeen)
{
    Generator* generator = MakeGenerator(MakeStage(20));
    generator->Generate();
    EXPECT_THROW(generator->GetNodeOutOfView(), GameException) << "no camera at all";

    Engine::Camera* camera = MakeCamera(15.0f);
    // The choice is random, so a single draw would prove little.
    for (int draw = 0; draw < 50; ++draw) {
        const auto node = generator->GetNodeOutOfView();
        ASSERT_TRUE(node);
        EXPECT_FALSE(InView(camera->WorldToViewportPoint(node->Position())));
    }

    // Only one off-screen node left open: found even when the random draws keep missing it.
    std::shared_ptr<World::Node> hidden;
    std::vector<std::shared_ptr<World::Node>> seen;
    for (const auto& node : generator->EmptyNodes) {
        // Splits the sea in two: nodes on screen are all kept, while of those off screen only the
        // first is.
        if (InView(generator->GetNodeOnViewport(*node))) seen.push_back(node);
        else if (!hidden) hidden = node;
    }
    // The test needs nodes of both sorts; a camera that saw all of the sea, or none of it, would
    // leave nothing to tell apart.
    ASSERT_TRUE(hidden);
    ASSERT_FALSE(seen.empty());
    generator->EmptyNodes = seen;
    // Last in the list, so a search that gives up early misses it.
    generator->EmptyNodes.push_back(hidden);
    EXPECT_EQ(generator->GetNodeOutOfView(), hidden);

    // With no node off screen the answer is null, not some visible node; it is up to the caller to
    // choose another place.
    generator->EmptyNodes = seen;
    EXPECT_FALSE(generator->GetNodeOutOfView());
    generator->EmptyNodes.clear();
    EXPECT_FALSE(generator->GetNodeOutOfView());
}

// A stage start indexes Levels by level, so an authored list must cover every level up front.
class GeneratorLevelsTest : public GeneratorFixture {
protected:
    // "Levels" naming the shipped levels by number, 0 for a null entry; none at all leaves it out.
    Generator* Build(const std::optional<std::vector<int>>& levels)
    {
        std::string json = R"({"name": "Generator", "components": [{"type": "Velk.Balance.Generator")";
        if (levels) {
            json += R"(, "Levels": [)";
            for (std::size_t i = 0; i < levels->size(); ++i) {
                const int number = (*levels)[i];
                // The list {1, 0} becomes {"$asset": "Levels/Level1"}, null.
                json += (i ? ", " : "") + (number == 0 ? std::string("null")
                                                       : R"({"$asset": "Levels/Level)" + std::to_string(number) + R"("})");
            }
            json += "]";
        }
        json += "}]}";
        // The counter gives each template a path of its own, since one test may build several.
        Engine::GameObject* go = Engine::Instantiate(Engine::Resources::AddTemplate("Tests/LevelsGenerator" + std::to_string(++built_), json));
        return go->GetComponent<Generator>();
    }

private:
    int built_ = 0;
};

TEST_F(GeneratorLevelsTest, AShortListOrAGapIsRefusedAtLoad)
{
    struct Case {
        std::vector<int> levels;
        // Path of the offending value inside the template, with entries counted from 0.
        const char* where;
        std::string says;
    };
    // The short lists are reported at the list itself, a gap at its own entry. The last row shows
    // that a null is refused even past the five levels that are needed.
    const Case cases[] = {
        {{}, "/components/0/Levels", "expected at least 5 level assets, one for each level the game plays, got 0"},
        {{1}, "/components/0/Levels", "expected at least 5 level assets, one for each level the game plays, got 1"},
        {{1, 2}, "/components/0/Levels", "got 2"},
        {{1, 2, 3}, "/components/0/Levels", "got 3"},
        {{1, 2, 3, 4}, "/components/0/Levels", "got 4"},
        {{1, 2, 0, 4, 5}, "/components/0/Levels/2", "every level needs its level asset"},
        {{1, 2, 3, 4, 5, 0}, "/components/0/Levels/5", "every level needs its level asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            Build(c.levels);
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.Where(), c.where) << e.what();
            EXPECT_NE(e.Reason().find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(GeneratorLevelsTest, FiveLevelsOrMoreLoadAndAnUnauthoredListStaysEmpty)
{
    const Generator* five = Build(std::vector<int>{1, 2, 3, 4, 5});
    ASSERT_EQ(five->Levels.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(five->Levels[i]);
        EXPECT_EQ(five->Levels[i]->assetPath, "Levels/Level" + std::to_string(i + 1));
    }
    // Spare levels past the last are never played but do no harm.
    EXPECT_EQ(Build(std::vector<int>{1, 2, 3, 4, 5, 5})->Levels.size(), 6u);
    // Leaving the key out differs from an empty list: the first loads and can be filled in later
    // from code, the second is refused.
    EXPECT_TRUE(Build(std::nullopt)->Levels.empty());
}

} // namespace
} // namespace Velk::Balance::Testing
