/*
 * Runs the generator's placement modules on small stages and on the shipped levels, and checks
 * what they leave on the grid. A test makes a generator whose modules come from JSON, calls
 * Generate to lay the nodes, then RunModules to fill them. The modules share one grid: a node that
 * gets an object moves from EmptyNodes to NonEmptyNodes, so the room an earlier module uses is
 * lost to the later ones. Results are read back from the generator's children, from the objects on
 * the nodes and from the warnings logged when room runs out.
 */
#include "GeneratorFixture.h"

#include "balance/ChestGenerator.h"
#include "balance/DrownerGenerator.h"
#include "balance/EnemyGenerator.h"
#include "balance/ExplosiveGenerator.h"
#include "balance/LevelSetting.h"
#include "balance/RaftGenerator.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "units/Unit.h"
#include "world/Explosive.h"
#include "world/MoneyDebris.h"
#include "world/Node.h"
#include "platform/math/Quaternion.h"

#include <cmath>
#include <map>
#include <set>

namespace Velk::Balance::Testing {
namespace {

using Engine::Vector3;

// A bare run of components without brackets, so a test can append another. The order counts on a
// tight grid: chests are placed before barrels and may leave them no node.
const char* const kModules = R"({"type": "Velk.Balance.RaftGenerator"},
    {"type": "Velk.Balance.DrownerGenerator"},
    {"type": "Velk.Balance.ChestGenerator", "_chest": {"$prefab": "World/Chest"}},
    {"type": "Velk.Balance.ExplosiveGenerator", "_explosivBarrel": {"$prefab": "World/Barrel"}})";

class GeneratorModuleTest : public GeneratorFixture {
protected:
    // Every module on the generator's object, in their authored order.
    static void RunModules(Generator* generator)
    {
        // Generate on the generator lays the grid but places nothing, which lets a test start a
        // log capture between the two steps.
        for (IGeneratorComponent* module : generator->GetComponents<IGeneratorComponent>()) module->Generate(*generator);
    }

    // Children of the generator by kind of thing placed.
    static std::map<std::string, int> Census(const Generator* generator)
    {
        std::map<std::string, int> out;
        for (Engine::Transform* child : generator->transform()->children()) {
            Engine::GameObject* go = child->gameObject();
            // The first match wins, so a child is counted once. Children of no listed kind, such
            // as the zone mask, are passed over, and a kind with no children gets no entry at all.
            // The names catch castaway templates that carry no Unit.
            if (go->GetComponent<Core::Raft>()) ++out["raft"];
            else if (go->GetComponent<World::MoneyDebris>()) ++out["chest"];
            else if (go->GetComponent<World::Explosive>()) ++out["barrel"];
            else if (go->GetComponent<Units::Unit>() || go->name == "Castaway" || go->name == "OtherCastaway")
                ++out["castaway"];
        }
        return out;
    }
};

TEST_F(GeneratorModuleTest, EachModulePlacesItsCountOnDistinctNodes)
{
    auto stage = MakeStage(6);
    stage->DebrisCount = 5;
    stage->DrowersCount = 4;
    stage->Chests = 2;
    stage->Mines = 3;
    Generator* generator = MakeGenerator(stage, kModules);
    generator->Generate();
    RunModules(generator);

    // Chests come in twos, so Chests = 2 places 4. In all 5 + 4 + 4 + 3 = 16 of the 36 nodes are
    // taken and 20 stay empty.
    const std::map<std::string, int> expected = {{"raft", 5}, {"castaway", 4}, {"chest", 4}, {"barrel", 3}};
    EXPECT_EQ(Census(generator), expected);
    ASSERT_EQ(generator->NonEmptyNodes.size(), 16u);
    EXPECT_EQ(generator->EmptyNodes.size(), 20u);
    std::set<Engine::GameObject*> objects;
    for (const auto& node : generator->NonEmptyNodes) {
        ASSERT_FALSE(node->IsEmpty());
        EXPECT_EQ(node->NodeObject()->transform()->position(), node->Position());
        EXPECT_EQ(node->NodeObject()->transform()->parent(), generator->transform());
        // Sixteen different objects over sixteen entries show that no object was put on two nodes.
        objects.insert(node->NodeObject());
        EXPECT_EQ(std::count(generator->EmptyNodes.begin(), generator->EmptyNodes.end(), node), 0);
    }
    EXPECT_EQ(objects.size(), 16u) << "one object per node";
    for (const auto& node : generator->EmptyNodes) EXPECT_TRUE(node->IsEmpty());

    // Chests and barrels remember their node, so taking one frees it.
    for (auto* chest : ChildrenWith<World::MoneyDebris>(generator)) {
        ASSERT_TRUE(chest->MyNode());
        EXPECT_EQ(chest->MyNode()->NodeObject(), chest->gameObject());
    }
}

TEST_F(GeneratorModuleTest, CastawaysOfAStageShareOneTemplate)
{
    auto stage = MakeStage(8);
    stage->DrowersCount = 12;
    // The template must be drawn once per run. Drawn per castaway with even odds, twelve equal
    // picks from two templates would come up about once in 2048 runs, so a mixed crew would show.
    stage->Drowers = TemplateBag().Add(castaway).Add(otherCastaway);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Engine::Random::InitState(seed);
        Generator* generator = MakeGenerator(stage, R"({"type": "Velk.Balance.DrownerGenerator"})");
        generator->Generate();
        RunModules(generator);
        std::set<std::string> names;
        // The generators of earlier seeds are still in the scene, so only this generator's
        // children are looked at.
        for (Engine::Transform* child : generator->transform()->children())
            if (child->gameObject()->name.find("Castaway") != std::string::npos) names.insert(child->gameObject()->name);
        EXPECT_EQ(names.size(), 1u) << "seed " << seed;
        EXPECT_EQ(generator->NonEmptyNodes.size(), 12u);
    }
}

TEST_F(GeneratorModuleTest, AFullGridStopsPlacingWithAWarning)
{
    // Four nodes in all: three rafts leave one, the two chests asked for get that one, and the
    // three barrels get none.
    auto stage = MakeStage(2);
    stage->DebrisCount = 3;
    stage->Mines = 3;
    stage->Chests = 1;
    Generator* generator = MakeGenerator(stage, kModules);
    generator->Generate();
    Engine::LogCapture log;
    RunModules(generator);

    const std::map<std::string, int> expected = {{"raft", 3}, {"barrel", 0}, {"chest", 1}};
    auto census = Census(generator);
    // Census leaves out a kind with nothing placed, and comparing maps compares their keys too, so
    // the zero is filled in first.
    census.try_emplace("barrel", 0);
    EXPECT_EQ(census, expected);
    EXPECT_TRUE(generator->EmptyNodes.empty());
    EXPECT_EQ(generator->NonEmptyNodes.size(), 4u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "placed 1 of 2"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "placed 0 of 3"));

    // With no room at all the free rafts stop too.
    generator->Generate();
    // The new grid's four nodes are all free; emptying the list is enough to leave the raft module
    // nothing to draw from.
    generator->EmptyNodes.clear();
    log.Clear();
    generator->GetComponent<RaftGenerator>()->Generate(*generator);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "placed 0 of 3 free rafts"));
}

TEST_F(GeneratorModuleTest, AStageStartPlacesNothingInOrAgainstThePlayersHullAndTheShipSailsOn)
{
    // A stage starts wherever the last one left the ship. A free raft dropped inside a grown
    // hull touches none of its open sides, never joins, and holds the ship fast for good.
    Core::MovementSystem::AreaSize = 100.0f;
    auto* player = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/PlayerShip"), Vector3(0, 0, 0),
                                       Engine::Quaternion::identity())
                       ->GetComponent<Core::Ship>();
    Step();
    // Grown the way play grows it: rafts touching its open sides join, the inner sides close.
    for (const auto& ring : {std::vector<Vector3>{{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}, {0, 0, -2}},
                             std::vector<Vector3>{{2, 0, 2}, {-2, 0, 2}, {2, 0, -2}, {-2, 0, -2}}}) {
        // The corner rafts touch only the rafts of the first ring, (2, 0, 2) resting against (2,
        // 0, 0) and (0, 0, 2), so the first ring has to join before the second is dropped.
        for (const Vector3& at : ring) Engine::Instantiate(Engine::Resources::Load("Rafts/Raft"), at, Engine::Quaternion::identity());
        Step(10);
    }
    // One raft of its own plus two rings of four make a 3 x 3 hull; the checks below mean little
    // on a smaller one.
    ASSERT_EQ(Core::ShipCensus::Rafts(*player), 9);

    auto stage = MakeStage(6);
    stage->DebrisCount = 6 * 6;  // one for every node there is room on
    Generator* generator = MakeGenerator(stage, R"({"type": "Velk.Balance.RaftGenerator"})");
    // Given before the grid is laid and filled, so that the nodes at the hull can be held for the
    // ship.
    generator->PlayerShip = player;
    generator->Generate();
    RunModules(generator);
    Step();

    // A node held by the hull carries the player's own object.
    int taken = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) taken += generator->NodeAt(x, y)->NodeObject() == player->gameObject();
    EXPECT_GT(taken, 0);
    const std::vector<Core::Raft*> free = ChildrenWith<Core::Raft>(generator);
    // Free rafts and held nodes must add up to all 36, so leaving nodes blank around the hull
    // would fail as well.
    EXPECT_EQ(static_cast<int>(free.size()) + taken, 6 * 6);
    for (const Core::Raft* raft : free) {
        Core::ShipCensus::ForEachRaft(*player, [&](const Core::Raft& own) {
            // Measured flat, and against each raft of the hull instead of its centre, since a
            // grown hull reaches well beyond the centre.
            const Vector3 d = raft->WorldPosition() - own.WorldPosition();
            EXPECT_GE(std::sqrt(d.x * d.x + d.z * d.z), Generator::kPlayerClearance) << "a free raft against the hull";
        });
    }

    Core::MovementSystem::GlobalLock = false;
    auto* movement = player->GetSystem<Core::MovementSystem>();
    // Two headings at right angles, because a ship caught on one side may still slide along the
    // other.
    for (const Vector3& heading : {Vector3(1, 0, 0), Vector3(0, 0, -1)}) {
        const Vector3 from = Core::ShipCensus::Centre(*player);
        movement->SetDirection(heading);
        RunSeconds(1.0f);
        const Vector3 moved = Core::ShipCensus::Centre(*player) - from;
        // The dot product is the distance made along the heading. Over one second the ship must
        // cover more than half its speed: at a speed of 4, more than 2 units.
        EXPECT_GT(moved.x * heading.x + moved.z * heading.z, 0.5f * movement->Speed()) << "heading " << heading.x << ", " << heading.z;
    }
}

TEST_F(GeneratorModuleTest, ShippedStagesFillTheirSeaWithEveryModule)
{
    const std::string modules = std::string(kModules) +
                                R"(, {"type": "Velk.Balance.EnemyGenerator", "_enemyPrefab": {"$prefab": "Ships/EnemyShip"}})";
    // The search for a node out of view throws when there is no camera.
    MakeCamera(15.0f);
    // Every level the game ships and every stage of it, reached the way a stage start reaches it.
    for (int number = 1; number <= Generator::kLevelCount; ++number) {
        const std::string levelPath = "Levels/Level" + std::to_string(number);
        const auto level = Engine::Resources::LoadAsset<LevelSetting>(levelPath);
        ASSERT_TRUE(level) << levelPath;
        // Stage ids count from 0 while the level assets are numbered from 1.
        for (int id = 0; id < 5; ++id) {
            const auto stage = level->GetStage(id);
            ASSERT_TRUE(stage);
            SCOPED_TRACE(levelPath + " -> " + stage->assetPath);
            // The cast only fits MakeGenerator's parameter; this test writes nothing through it.
            Generator* generator = MakeGenerator(std::const_pointer_cast<StageSetting>(stage), modules);
            generator->Generate();
            Engine::LogCapture log;
            RunModules(generator);

            EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "No empty node")) << "the stage fits its sea";
            // Not const, so that asking for a kind with nothing placed yields 0.
            auto census = Census(generator);
            EXPECT_GE(census["raft"], stage->DebrisCount) << "free debris plus the enemies' scattered rafts";
            EXPECT_EQ(census["castaway"], stage->DrowersCount);
            EXPECT_EQ(census["chest"], 2 * stage->Chests);
            EXPECT_EQ(census["barrel"], stage->Mines);
            EXPECT_EQ(static_cast<int>(generator->GetComponent<EnemyGenerator>()->Enemes().size()), stage->EnemesCount);
            // GameArea is the number of nodes along a side. However many modules ran, a node must
            // still be in one list or the other.
            EXPECT_EQ(generator->EmptyNodes.size() + generator->NonEmptyNodes.size(),
                      static_cast<std::size_t>(stage->GameArea * stage->GameArea));
            // Room is left for the boss, called last, off screen.
            EXPECT_TRUE(generator->GetNodeOutOfView()) << "a node for the boss";
            // Takes the stage's objects with it as children, so the sea is clear before the next
            // stage is laid.
            Engine::Object::Destroy(generator->gameObject());
            Step();
        }
    }
}

} // namespace
} // namespace Velk::Balance::Testing
