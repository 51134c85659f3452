/*
 * Exercises the help a Generator gives the player: two rafts and two castaways around the origin,
 * behind a rewarded advertisement in HelpPlayer, and extra units for the player's ship in
 * HelpOnEndStage. A simulated network is installed as the mediation service and stepped by hand
 * beside the game's frames, so an advertisement can load, run and close inside one test. StartAds
 * has to come before Advance, which steps the network that StartAds creates. The crew tests need
 * no advertisement: they set up a shipped ship in their constructor and compare unit counts before
 * and after.
 */
#include "GeneratorFixture.h"

#include "ads/AdvertManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/GameObject.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"

#include <cmath>
#include <set>
#include <utility>

namespace Velk::Balance::Testing {
namespace {

using Outcome = Engine::AdSimulationSettings::Outcome;
using Ads::AdvertManager;

class GeneratorHelpTest : public GeneratorFixture {
protected:
    GeneratorHelpTest()
    {
        Engine::Services::SetAnalytics(std::make_shared<Engine::AnalyticsClient>());
    }

    // A started client whose rewarded unit has loaded; the advertisement ends as `outcome`.
    void StartAds(Outcome outcome)
    {
        Engine::AdSimulationSettings s;
        s.loadDelay = 1.0f;
        s.fill = 1.0f;
        s.duration = 3.0f;
        s.outcome = outcome;
        network = std::make_shared<Engine::SimulatedAdNetwork>(s);
        // The network and the manager ask the same question about the connection, so they cannot
        // disagree about being offline.
        network->reachability = [] { return AdvertManager::isConnect(); };
        Engine::Services::SetAdMediation(network);
        AdvertManager::StartSdk();
        // 1.5 seconds outlast the 1 second load delay, so the rewarded unit is ready when this
        // returns.
        Advance(1.5f);
    }
    void Advance(float seconds, float dt = 0.1f)
    {
        // Rounded because a quotient such as 1.5 / 0.1 may fall just short of 15 in floats, and
        // truncation would drop a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            // Both clocks move by the same dt in each frame, the network's first.
            network->Update(dt);
            Step(1, dt);
        }
    }

    // Positions of the top-level objects called `name`, as whole units.
    std::set<std::pair<int, int>> SpotsOf(const std::string& name) const
    {
        // Two objects on one spot collapse into one entry, so a doubled position shows up as a set
        // that is too small.
        std::set<std::pair<int, int>> out;
        for (Engine::GameObject* go : RootsNamed(name)) {
            const Engine::Vector3 p = go->transform()->position();
            EXPECT_EQ(p.y, 0.0f);
            out.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
        }
        return out;
    }

    // The service registry gets the same object; this typed handle is kept so tests can call
    // Update and IsShowing on it.
    std::shared_ptr<Engine::SimulatedAdNetwork> network;
};

TEST_F(GeneratorHelpTest, SpawnHelpSurroundsTheOriginWithTwoRaftsAndTwoCastawaysOnOppositeSides)
{
    using Spots = std::set<std::pair<int, int>>;
    // Index k pairs rafts[k] with crew[k]. The crew spots are the raft spots mirrored through the
    // origin: rafts at (2, 0) and (0, -2) put castaways at (-2, 0) and (0, 2).
    const Spots rafts[] = {{{2, 0}, {0, -2}}, {{-2, 0}, {0, 2}}};
    const Spots crew[] = {{{-2, 0}, {0, 2}}, {{2, 0}, {0, -2}}};
    std::set<int> layoutsSeen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Engine::Random::InitState(seed);
        Generator* generator = MakeGenerator(MakeStage(10));
        generator->SpawnHelp();
        const Spots raftSpots = SpotsOf("Raft");
        const Spots crewSpots = SpotsOf("Castaway");
        // Spots that match neither layout count as layout 1 and then fail the comparison below.
        const int layout = raftSpots == rafts[0] ? 0 : 1;
        EXPECT_EQ(raftSpots, rafts[layout]);
        EXPECT_EQ(crewSpots, crew[layout]);
        layoutsSeen.insert(layout);
        for (auto* name : {"Raft", "Castaway"})
            for (Engine::GameObject* go : RootsNamed(name)) Engine::Object::Destroy(go);
        // Destruction takes effect as the frame ends, so the step after this keeps one seed's
        // objects out of the next seed's search.
        Engine::Object::Destroy(generator->gameObject());
        Step(1);
    }
    EXPECT_EQ(layoutsSeen.size(), 2u);
}

TEST_F(GeneratorHelpTest, HelpPlayerStartsTheGameOnCloseAndHelpsOnlyAfterAShownAdvertisement)
{
    struct Case {
        const char* name;
        Outcome outcome;
        bool helped;
    };
    const Case cases[] = {{"watched", Outcome::Watch, true}, {"not displayed", Outcome::Fail, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAds(c.outcome);
        Generator* generator = MakeGenerator(MakeStage(10));
        int started = 0;
        generator->OnStartGame.AddListener([&] {
            ++started;
            // The first stage is already running by the time the reward lands.
            EXPECT_TRUE(RootsNamed("Raft").empty());
        });
        generator->HelpPlayer();
        // Longer than the 3 second advertisement, so both the close and the reward have had time
        // to arrive.
        Advance(4.0f);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(RootsNamed("Raft").size(), c.helped ? 2u : 0u);
        EXPECT_EQ(RootsNamed("Castaway").size(), c.helped ? 2u : 0u);
        for (auto* name : {"Raft", "Castaway"})
            for (Engine::GameObject* go : RootsNamed(name)) Engine::Object::Destroy(go);
        // The listener refers to `started`, which ends with this iteration, so the generator must
        // go first.
        Engine::Object::Destroy(generator->gameObject());
        Step(1);
        AdvertManager::Reset();
    }
}

TEST_F(GeneratorHelpTest, HelpPlayerOfflineShowsNothing)
{
    StartAds(Outcome::Watch);
    // The connection drops after the advertisement has loaded, so a missing advertisement cannot
    // be why nothing is shown.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Generator* generator = MakeGenerator(MakeStage(10));
    int started = 0;
    generator->OnStartGame.AddListener([&] { ++started; });
    generator->HelpPlayer();
    Advance(4.0f);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_TRUE(RootsNamed("Raft").empty());
}

// The crew help on the shipped player ship standing off the origin, castaways being soldiers.
class CrewHelpTest : public GeneratorHelpTest {
protected:
    CrewHelpTest()
    {
        Core::MovementSystem::AreaSize = 100.0f;
        auto stage = MakeStage(10);
        stage->Drowers = TemplateBag().Add(Engine::Resources::Load("Units/Soldier"));
        generator = MakeGenerator(stage);
        player = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/PlayerShip"), {6.0f, 0.0f, 4.0f},
                                     Engine::Quaternion::identity())
                     ->GetComponent<Core::Ship>();
        generator->PlayerShip = player;
        Step();
    }
    int Units() const
    {
        // Counts units aboard and in the sea alike, including any the ship already carries, so
        // tests compare differences.
        int n = 0;
        for (const auto& go : scene->objects()) n += go->GetComponent<Units::Unit>() != nullptr;
        return n;
    }

    Generator* generator = nullptr;
    Core::Ship* player = nullptr;
};

TEST_F(CrewHelpTest, EachUnitIsOfferedToARandomRaftOfThePlayerAndARefusedOneStaysInTheSea)
{
    // The ship's one raft has room for two more: of three offered, one is refused.
    for (int count : {0, -1, 3}) {
        SCOPED_TRACE(::testing::Message() << "count " << count);
        const int before = Units();
        // The counts 0 and -1 run first and add nobody, which leaves the raft's room untouched for
        // the 3.
        const std::size_t crewBefore = player->GetSystem<Units::UnitSystem>()->Units.size();
        generator->HelpOnEndStage(count);
        EXPECT_EQ(Units(), before + std::max(count, 0));
        RunSeconds(3.0f);
        const int boarded = static_cast<int>(player->GetSystem<Units::UnitSystem>()->Units.size() - crewBefore);
        // A boarded unit is no longer a top-level object, so the roots named Soldier are those
        // still in the sea.
        const int inSea = static_cast<int>(RootsNamed("Soldier").size());
        EXPECT_EQ(boarded + inSea, std::max(count, 0));
        if (count > 0) {
            EXPECT_GT(boarded, 0);
            EXPECT_GT(inSea, 0);
        }
    }
}

TEST_F(CrewHelpTest, AShipWithoutRaftsGetsFourCastawaysAtItsPositionWhateverTheCount)
{
    player->Rafts.clear();
    const int before = Units();
    generator->HelpOnEndStage(9);
    EXPECT_EQ(Units(), before + 4);
    int atShip = 0;
    // No frame has run since the call, so the positions are still exactly the ones given at
    // creation.
    for (Engine::GameObject* go : RootsNamed("Soldier")) atShip += go->transform()->position() == Engine::Vector3{6.0f, 0.0f, 4.0f};
    EXPECT_EQ(atShip, 4);
}

} // namespace
} // namespace Velk::Balance::Testing
