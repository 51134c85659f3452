/*
 * Checks where enemy ships are placed, how they are crewed and surrounded by rafts, and how their
 * strength grows with level and stage. Each test makes a camera and a stage, builds a generator
 * carrying the enemy module, runs the generator's own Generate and then the module's, and inspects
 * the resulting scene. The order matters, because the module is handed the generator it works on.
 * Ships and rafts are found as the generator's children, castaways as top-level objects.
 */
#include "GeneratorFixture.h"

#include "balance/EnemyGenerator.h"
#include "battle/IUpgradable.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "units/UnitSystem.h"
#include "utility/ShipDisplayer.h"
#include "world/Node.h"

#include <cmath>

namespace Velk::Balance::Testing {
namespace {

// Spliced by MakeGenerator into the generator's component list, which is how GetComponent finds
// the module later.
const char* const kEnemyModule = R"({"type": "Velk.Balance.EnemyGenerator", "_enemyPrefab": {"$prefab": "Ships/EnemyShip"}})";

class EnemyGeneratorTest : public GeneratorFixture {
protected:

    // Rafts standing within a ship's scatter reach of `centre` (offsets -3 ... 2 nodes).
    static int RaftsAround(const Generator* generator, const Engine::Vector3& centre)
    {
        // A node is two units wide, so offsets of -3 to 2 nodes become -6 to 4 units. Height is
        // ignored.
        int count = 0;
        for (Core::Raft* raft : ChildrenWith<Core::Raft>(generator)) {
            const Engine::Vector3 d = raft->transform()->position() - centre;
            if (d.x >= -6.0f && d.x <= 4.0f && d.z >= -6.0f && d.z <= 4.0f) ++count;
        }
        return count;
    }
};

TEST_F(EnemyGeneratorTest, BuildsCrewedShipsOutOfViewWithinTheDrawnRanges)
{
    struct Case {
        int influence, size;
        int crewMin, crewMax;  // crew in [crewMin, crewMax]
        int raftsMin, raftsMax;
    };
    // The crew bounds follow from the influence: half of it, rounded down, up to one less than it,
    // so 7 gives 3 to 6. The raft maximum is 3 x (size - 1), so 6 gives 15.
    const Case cases[] = {
        {4, 6, 2, 3, 1, 15},
        {7, 9, 3, 6, 1, 24},
        {1, 1, 0, 0, 0, 0},  // both draws come from [0, 1)
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(::testing::Message() << "influence " << c.influence << " size " << c.size << " seed " << seed);
            // Seeded before anything is built, so a failing round can be repeated from the seed in
            // its trace.
            Engine::Random::InitState(seed);
            auto stage = MakeStage(40);
            stage->EnemesCount = 3;
            stage->EnemyInfluence = c.influence;
            stage->EnemySize = c.size;
            Engine::Camera* camera = MakeCamera(15.0f);
            Generator* generator = MakeGenerator(stage, kEnemyModule);
            generator->Generate();
            auto* enemies = generator->GetComponent<EnemyGenerator>();
            enemies->Generate(*generator);

            ASSERT_EQ(enemies->Enemes().size(), 3u);
            int crewTotal = 0;
            for (std::size_t i = 0; i < enemies->Enemes().size(); ++i) {
                Core::Ship* ship = enemies->Enemes()[i].get();
                ASSERT_NE(ship, nullptr);
                EXPECT_EQ(ship->gameObject()->name, "Enemy" + std::to_string(i));
                EXPECT_EQ(ship->transform()->parent(), generator->transform());
                const Engine::Vector3 at = ship->transform()->position();
                // InView reaches 0.1 past each edge of the 0 to 1 viewport, so a ship just outside
                // the picture still counts as visible and fails.
                EXPECT_FALSE(InView(camera->WorldToViewportPoint(at)));
                int crew = 0;
                // Castaways carry no link to their ship here, so they are assigned to it by equal
                // position.
                for (Engine::GameObject* castawayObject : RootsNamed("Castaway"))
                    if (castawayObject->transform()->position() == at) ++crew;
                EXPECT_GE(crew, c.crewMin);
                EXPECT_LE(crew, c.crewMax);
                crewTotal += crew;
                if (c.raftsMax == 0) {
                    EXPECT_EQ(RaftsAround(generator, at), 0);
                } else {
                    // There is no upper bound per ship, because the reaches of neighbouring ships
                    // can overlap and count a raft twice. The maximum is checked on the total
                    // below.
                    EXPECT_GE(RaftsAround(generator, at), c.raftsMin);
                }
            }
            // A castaway standing away from the ships would be missing from crewTotal, and one
            // shared by two ships would be counted twice; either breaks the equality.
            EXPECT_EQ(static_cast<int>(RootsNamed("Castaway").size()), crewTotal) << "every castaway stands on a ship";
            const int rafts = static_cast<int>(ChildrenWith<Core::Raft>(generator).size());
            EXPECT_LE(rafts, 3 * c.raftsMax) << "at most 3 x (EnemySize - 1) each";
            // Only rafts may occupy nodes, each exactly one; ships and castaways must not appear
            // in this count.
            EXPECT_EQ(static_cast<int>(generator->NonEmptyNodes.size()), rafts);
            for (Core::Raft* raft : ChildrenWith<Core::Raft>(generator)) {
                const Engine::Vector3 p = raft->transform()->position();
                bool nearShip = false;
                for (const auto& ship : enemies->Enemes()) {
                    const Engine::Vector3 d = p - ship->transform()->position();
                    nearShip = nearShip || (d.x >= -6.0f && d.x <= 4.0f && d.z >= -6.0f && d.z <= 4.0f);
                }
                EXPECT_TRUE(nearShip) << "a raft floats within its ship's reach";
            }

            // All twelve rounds share one scene. Castaways are top-level objects, not children of
            // the generator, so they are destroyed separately; any left over would be counted in
            // the next round.
            Engine::Object::Destroy(generator->gameObject());
            Engine::Object::Destroy(camera->gameObject());
            for (Engine::GameObject* go : RootsNamed("Castaway")) Engine::Object::Destroy(go);
            Step();
        }
    }
}

TEST_F(EnemyGeneratorTest, StrengthensEnemiesByLevelAndStageAndClearsLabels)
{
    MakeCamera(15.0f);
    auto stage = MakeStage(30);
    stage->EnemesCount = 1;
    // Size 1 gives no rafts and the influence stays at zero, so the ship's multipliers are all
    // that varies.
    stage->EnemySize = 1;
    Generator* generator = MakeGenerator(stage, kEnemyModule);
    int clearChecks = 0;
    Utility::ShipDisplayer::OnClearCheckEvent.AddListener([&] { ++clearChecks; });

    // The template's own multipliers, before any bonus.
    Engine::GameObject* plain = Engine::Instantiate(Engine::Resources::Load("Ships/EnemyShip"));
    // Comparing against an untouched ship keeps the test valid when the template's own multipliers
    // change.
    auto* plainStats = plain->GetComponent<Core::Ship>()->GetSystem<Upgrades::IUpgradable>();

    struct Case {
        int level, stage;
        float bonus;
    };
    // The bonus is added to the template's multiplier, not multiplied with it: level 2, stage 1
    // expects the plain value plus 0.2, for health and damage alike.
    const Case cases[] = {{0, 0, 0.0f}, {0, 1, 0.1f}, {2, 1, 0.2f}, {4, 4, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << "/" << c.stage);
        generator->CurrentLevelId = c.level;
        generator->CurrentStageId = c.stage;
        generator->Generate();
        auto* enemies = generator->GetComponent<EnemyGenerator>();
        enemies->Generate(*generator);
        // The same generator serves all four rounds, so a list that was not emptied would hold 2
        // ships in the second.
        ASSERT_EQ(enemies->Enemes().size(), 1u) << "the previous stage's list is cleared";
        auto* stats = enemies->Enemes()[0]->GetSystem<Upgrades::IUpgradable>();
        EXPECT_NEAR(stats->HealtyMod(), plainStats->HealtyMod() + c.bonus, 1e-5f);
        EXPECT_NEAR(stats->DamageMod(), plainStats->DamageMod() + c.bonus, 1e-5f);
    }
    // One clear check for each of the four rounds.
    EXPECT_EQ(clearChecks, 4);
}

TEST_F(EnemyGeneratorTest, CrewCastawaysBoardTheirShipByTouch)
{
    MakeCamera(15.0f);
    auto stage = MakeStage(30);
    // Replaces the fixture's bare castaway, which is only a named object, with a real soldier that
    // can join a crew.
    stage->Drowers = TemplateBag().Add(Engine::Resources::Load("Units/Soldier"));
    stage->EnemesCount = 1;
    stage->EnemySize = 1;
    // One or two castaways: with the template's two soldiers they fill at most the one raft's four slots.
    stage->EnemyInfluence = 3;
    Generator* generator = MakeGenerator(stage, kEnemyModule);
    generator->Generate();
    auto* enemies = generator->GetComponent<EnemyGenerator>();
    enemies->Generate(*generator);
    ASSERT_EQ(enemies->Enemes().size(), 1u);
    Core::Ship* ship = enemies->Enemes()[0].get();
    // Counted before time runs, as boarding may change which soldiers are top-level objects. Only
    // the size is used afterwards.
    const auto castaways = RootsNamed("Soldier");
    // Without at least one castaway the final comparison would pass with nobody having boarded.
    ASSERT_GE(castaways.size(), 1u);

    RunSeconds(3.0f);

    auto* crew = ship->GetSystem<Units::UnitSystem>();
    // One castaway makes a crew of 3, two make 4, which just fills the raft's four slots.
    EXPECT_EQ(crew->Units.size(), castaways.size() + 2) << "the template's two soldiers and the castaways";
}

TEST_F(EnemyGeneratorTest, NoShipWhenEveryEmptyNodeIsInView)
{
    // From a height of 200 the camera takes in the whole board of side 6, so no node is left out
    // of view.
    MakeCamera(200.0f);
    auto stage = MakeStage(6);
    stage->EnemesCount = 2;
    stage->EnemySize = 3;
    Generator* generator = MakeGenerator(stage, kEnemyModule);
    generator->Generate();
    // Capturing starts after the generator's own pass, so the warning must come from the enemy
    // module.
    Engine::LogCapture log;
    auto* enemies = generator->GetComponent<EnemyGenerator>();
    enemies->Generate(*generator);

    EXPECT_TRUE(enemies->Enemes().empty());
    // Besides the empty list, no ship object may be left behind under the generator.
    EXPECT_TRUE(ChildrenWith<Core::Ship>(generator).empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "placed 0 of 2 enemy ships"));
}

} // namespace
} // namespace Velk::Balance::Testing
