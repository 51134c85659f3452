/*
 * Checks how a SystemConsumer holds ship systems, builds them from a saved list and passes
 * updates, raft contacts and gizmo drawing on to them. Small probe systems write to one shared
 * journal, and the tests compare it with the expected order of calls. Init entries land in the
 * same journal, so tests interested only in later calls clear it after adding systems. The probes
 * that tests name by type or in a saved list are registered between the two namespace blocks.
 */
#include "CoreFixture.h"

#include "core/IConnectInitRaftSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IDisableSystem.h"
#include "core/IGizmosDraw.h"
#include "core/IUpdateableSystem.h"
#include "core/AbstractShipSystem.h"
#include "core/SystemConsumer.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every probe system writes what happened to it here.
std::vector<std::string> journal;

// The label is a template argument so that each label gives a distinct class, which the lookups by
// type need.
template <const char* Label>
class Ticker : public AbstractShipSystem, public IUpdateableSystem {
public:
    void Init(SystemConsumer* ship) override
    {
        AbstractShipSystem::Init(ship);
        journal.push_back(std::string("init ") + Label);
    }
    void SystemUpdateAction() override { journal.push_back(std::string("tick ") + Label); }
};
// Named arrays are needed here because a string literal cannot be a template argument.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
using TickerA = Ticker<kA>;
using TickerB = Ticker<kB>;

// Has no update interface, so it is held by the ship but adds nothing to the update list.
class Child : public AbstractShipSystem {
public:
    void Init(SystemConsumer* ship) override
    {
        AbstractShipSystem::Init(ship);
        journal.push_back("init Child");
    }
};

// Adds Child from its own Init, as systems that depend on a helper system do.
class Parent : public AbstractShipSystem {
public:
    void Init(SystemConsumer* ship) override
    {
        AbstractShipSystem::Init(ship);
        journal.push_back("init Parent");
        ship->AddSystem<Child>();
        journal.push_back("Parent done");
    }
};

// Looks itself up from Init: it must already be held.
class SelfFinder : public AbstractShipSystem {
public:
    // Stays null unless the lookup made inside Init succeeds.
    SelfFinder* found = nullptr;
    void Init(SystemConsumer* ship) override
    {
        AbstractShipSystem::Init(ship);
        found = ship->GetSystem<SelfFinder>();
    }
};

// Told about contact with a raft that is not yet initialised. The interface alone makes the
// difference from Toucher, as both implement a method of the same name and signature.
class Joiner : public AbstractShipSystem, public IConnectNonInitRaftSystem {
public:
    std::vector<std::pair<Raft*, Raft*>> calls;
    // Starts true, so a false value proves that a call came while the other raft was still
    // uninitialised.
    bool otherWasInit = true;
    void ConnectRaftAction(Raft* self, Raft* other) override
    {
        otherWasInit = other->IsInit();
        calls.emplace_back(self, other);
        journal.push_back("join");
    }
};

// Told about contact with a raft that is already initialised, that is, one already part of a ship.
class Toucher : public AbstractShipSystem, public IConnectInitRaftSystem {
public:
    std::vector<std::pair<Raft*, Raft*>> calls;
    void ConnectRaftAction(Raft* self, Raft* other) override
    {
        calls.emplace_back(self, other);
        journal.push_back("touch");
    }
};

template <const char* Label>
class Drawer : public AbstractShipSystem, public IGizmosDraw {
public:
    void OnGizmos() override { journal.push_back(std::string("draw ") + Label); }
};
using DrawerA = Drawer<kA>;
using DrawerB = Drawer<kB>;

// An Init that fails, as one whose required system is missing does.
class Refuser : public AbstractShipSystem {
public:
    void Init(SystemConsumer* ship) override
    {
        AbstractShipSystem::Init(ship);
        // Written before the throw, so the journal shows that Init was reached.
        journal.push_back("init Refuser");
        throw GameException("Refuser needs a helper");
    }
};

// A subclass is not its base class for AddSystem(type), which tests exact classes.
class DerivedChild : public Child {};

// A ship system that is a scene component, as the labels and death events are.
class ComponentTicker : public Engine::Behaviour, public IUpdateableSystem, public IDisableSystem {
public:
    // Not derived from AbstractShipSystem, so the class keeps the init flag itself.
    bool IsInit() const override { return isInit_; }
    void SetIsInit(bool value) override { isInit_ = value; }
    // Writes nothing, unlike the other tickers, so adding this system leaves no journal entry.
    void Init(SystemConsumer*) override {}
    void SystemUpdateAction() override { journal.push_back("tick component"); }
    void DisableShip() override { journal.push_back("disable component"); }

private:
    bool isInit_ = false;
};

} // namespace
} // namespace Velk::Core::Testing

// The two strings are the full name and module that a SavableSystem stores and later resolves.
// Probes left out of this list are added through the template call or as ready objects, which the
// tests do without a registered name.
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::TickerA, "Velk.Tests.TickerA", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::TickerB, "Velk.Tests.TickerB", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::Child, "Velk.Tests.Child", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::DerivedChild, "Velk.Tests.DerivedChild", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::Parent, "Velk.Tests.Parent", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::Refuser, "Velk.Tests.Refuser", "Velk.Tests");

namespace Velk::Core::Testing {
namespace {

class SystemConsumerTest : public CoreFixture {
protected:
    // The journal is a global, so entries of an earlier test would otherwise show up in this one.
    SystemConsumerTest() { journal.clear(); }

    // The saved list must be in place before FinishBuilding, which creates the systems from it and
    // lets their exceptions through. Tests that expect such a failure build the ship by hand,
    // since a throw here would lose the pointer they still want to inspect.
    SystemConsumer* MakeConsumer(std::vector<SavableSystem> saved = {})
    {
        Engine::GameObject* go = scene->CreateObject("Ship", true);
        auto* consumer = go->AddComponent<SystemConsumer>();
        consumer->SavedSystems = std::move(saved);
        scene->FinishBuilding(go);
        return consumer;
    }

    // Builds an entry from plain strings, so it can name a class that does not exist. Name is not
    // set, and resolving works from FullName and Module without it.
    static SavableSystem Entry(const std::string& fullName, const std::string& module = "Velk.Tests")
    {
        SavableSystem s;
        s.FullName = fullName;
        s.Module = module;
        return s;
    }
};

// Updates run in reverse order of addition: A is added before B, yet B ticks first. Child sits
// between them and leaves no trace.
TEST_F(SystemConsumerTest, UpdateListRunsTheLatestAddedFirst)
{
    SystemConsumer* ship = MakeConsumer();
    EXPECT_FALSE(ship->OnUpdateSystem) << "no update list before an updateable system";
    ship->AddSystem<TickerA>();
    ship->AddSystem<Child>();
    ship->AddSystem<TickerB>();
    journal.clear();

    ship->OnUpdateSystem();
    EXPECT_THAT(journal, ElementsAre("tick B", "tick A"));
}

TEST_F(SystemConsumerTest, ADestroyedComponentSystemIsNoLongerFoundOrTicked)
{
    SystemConsumer* ship = MakeConsumer();
    // The component lives on its own object, so it can be destroyed while the ship stays alive.
    auto* component = Make("Label")->AddComponent<ComponentTicker>();
    ship->AddSystem(*component);
    ship->AddSystem<TickerA>();
    journal.clear();
    ship->OnUpdateSystem();
    EXPECT_THAT(journal, ElementsAre("tick A", "tick component"));
    EXPECT_EQ(ship->GetSystem<IDisableSystem>(), component);

    Engine::Object::Destroy(component->gameObject());
    // The destruction is given one step to take effect before the ship is asked again.
    Step();
    journal.clear();
    ship->OnUpdateSystem();
    EXPECT_THAT(journal, ElementsAre("tick A")) << "the ship outlives a label it held";
    EXPECT_FALSE(ship->HasSystem<IDisableSystem>());
    // With its only match gone, GetSystems throws and does not return an empty list.
    EXPECT_THROW(ship->GetSystems<IDisableSystem>(), GameException);
}

// Adding a ready object makes no check for duplicates, unlike the two ways of adding by type: it
// is initialised, stored and ticked once for each addition.
TEST_F(SystemConsumerTest, SameObjectAddedTwiceIsHeldAndTickedTwice)
{
    SystemConsumer* ship = MakeConsumer();
    auto ticker = std::make_shared<TickerA>();
    ship->AddSystem(ticker);
    ship->AddSystem(ticker);
    EXPECT_EQ(ship->Systems().size(), 2u);
    EXPECT_THAT(journal, ElementsAre("init A", "init A"));
    journal.clear();
    ship->OnUpdateSystem();
    EXPECT_THAT(journal, ElementsAre("tick A", "tick A"));
}

// Parent is stored at index 1 before its Init adds Child at index 2. When the build reaches the
// saved Child the class is already present, so four saved entries give four systems and only one
// Child.
TEST_F(SystemConsumerTest, BuildFromSavedSystemsFollowsListOrderAndSkipsWhatInitAdded)
{
    SystemConsumer* ship = MakeConsumer({SavableSystem(TypeOf<TickerA>()), SavableSystem(TypeOf<Parent>()),
                                         SavableSystem(TypeOf<Child>()), SavableSystem(TypeOf<TickerB>())});
    // The nested addition is complete before Parent's Init returns; the stored Child is skipped.
    EXPECT_THAT(journal, ElementsAre("init A", "init Parent", "init Child", "Parent done", "init B"));
    ASSERT_EQ(ship->Systems().size(), 4u);
    EXPECT_NE(dynamic_cast<Parent*>(ship->Systems()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Child*>(ship->Systems()[2].get()), nullptr);
    EXPECT_TRUE(ship->OnRaftConnect) << "the dispatcher is installed at creation";
    EXPECT_NO_THROW(ship->CheckMainDelegates());
}

// The build is not rolled back: TickerA from the first entry stays held and initialised, while
// TickerB after the unknown entry is never created.
TEST_F(SystemConsumerTest, UnknownSavedSystemAbortsTheBuildAtThatEntry)
{
    Engine::GameObject* go = scene->CreateObject("Ship", true);
    auto* ship = go->AddComponent<SystemConsumer>();
    ship->SavedSystems = {SavableSystem(TypeOf<TickerA>()), Entry("Velk.Tests.Gone"), SavableSystem(TypeOf<TickerB>())};
    try {
        scene->FinishBuilding(go);
        FAIL() << "an unknown system must fail the build";
    } catch (const GameException& e) {
        // The message carries the full name and the module, so the broken entry can be found from
        // the error alone.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Velk.Tests.Gone, Velk.Tests"));
    }
    EXPECT_THAT(journal, ElementsAre("init A"));
    EXPECT_EQ(ship->Systems().size(), 1u);
}

// The exception from Init reaches the caller unchanged. Entries before the failing one keep their
// effect, and those after it are not started.
TEST_F(SystemConsumerTest, FailingInitStopsTheBuildThere)
{
    Engine::GameObject* go = scene->CreateObject("Ship", true);
    auto* ship = go->AddComponent<SystemConsumer>();
    ship->SavedSystems = {SavableSystem(TypeOf<TickerA>()), SavableSystem(TypeOf<Refuser>()),
                          SavableSystem(TypeOf<TickerB>()), SavableSystem(TypeOf<Child>())};
    try {
        scene->FinishBuilding(go);
        FAIL() << "a failing Init must fail the build";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Refuser needs a helper");
    }
    EXPECT_THAT(journal, ElementsAre("init A", "init Refuser"));
    EXPECT_FALSE(ship->HasSystem<TickerB>());
    EXPECT_FALSE(ship->HasSystem<Child>());
}

// DerivedChild is added first and is also a Child, yet the exact Child is still added after it.
// Only the two repeats are ignored. Both classes write "init Child" because DerivedChild inherits
// that Init.
TEST_F(SystemConsumerTest, AddSystemByTypeIgnoresOnlyTheExactSameClass)
{
    SystemConsumer* ship = MakeConsumer();
    ship->AddSystem(TypeOf<DerivedChild>());
    ship->AddSystem(TypeOf<Child>());
    ship->AddSystem(TypeOf<Child>());
    ship->AddSystem(TypeOf<DerivedChild>());
    EXPECT_EQ(ship->Systems().size(), 2u);
    EXPECT_THAT(journal, ElementsAre("init Child", "init Child"));
}

// The template call accepts a held system that can be cast to T, so asking for an interface or a
// base class returns the ticker already there. It creates something only when nothing matches,
// which cannot work for a bare interface.
TEST_F(SystemConsumerTest, AddSystemOfTReturnsAPresentSystemThatIsAT)
{
    SystemConsumer* ship = MakeConsumer();
    auto* ticker = ship->AddSystem<TickerA>();
    EXPECT_EQ(ship->AddSystem<TickerA>(), ticker);
    EXPECT_EQ(ship->AddSystem<IUpdateableSystem>(), ticker);
    EXPECT_EQ(ship->AddSystem<AbstractShipSystem>(), ticker);
    EXPECT_EQ(ship->Systems().size(), 1u);
    EXPECT_THAT(journal, ElementsAre("init A"));
    EXPECT_THROW(ship->AddSystem<IDisableSystem>(), GameException) << "an interface nobody implements cannot be made";
}

TEST_F(SystemConsumerTest, InitFindsTheSystemItself)
{
    SystemConsumer* ship = MakeConsumer();
    auto* finder = ship->AddSystem<SelfFinder>();
    EXPECT_EQ(finder->found, finder);
}

// Queries go in order of addition, B then A, the opposite of the update list. GetSystem returns
// the first match.
TEST_F(SystemConsumerTest, TypedQueriesScanInOrderAndNameWhatIsMissing)
{
    SystemConsumer* ship = MakeConsumer();
    auto* b = ship->AddSystem<TickerB>();
    auto* a = ship->AddSystem<TickerA>();
    EXPECT_EQ(ship->GetSystem<IUpdateableSystem>(), b);
    EXPECT_THAT(ship->GetSystems<IUpdateableSystem>(), ElementsAre(b, a));
    EXPECT_TRUE(ship->HasSystem<TickerA>());
    EXPECT_FALSE(ship->HasSystem<IDisableSystem>());

    struct Case {
        const char* query;
        std::function<void()> run;
        const char* message;
    };
    // The messages are compared character for character, so a change of wording in the consumer
    // must be made here too.
    const Case cases[] = {
        {"GetSystem", [&] { ship->GetSystem<IDisableSystem>(); }, "No such system in ship"},
        {"GetSystems", [&] { ship->GetSystems<IDisableSystem>(); }, "Now such systems in ship"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.query << " did not throw";
        } catch (const GameException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.query;
        }
    }
}

TEST_F(SystemConsumerTest, CheckMainDelegatesNeedsTheDispatcher)
{
    SystemConsumer* ship = MakeConsumer();
    // A new ship has the dispatcher, so it must be removed to reach the error.
    ship->OnRaftConnect.Clear();
    try {
        ship->CheckMainDelegates();
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No action on raft connect");
    }
}

// The state of the second raft decides the route. Uninitialised, it goes to the joiners and is
// then initialised; initialised, it goes to the contact systems. The same pair sent twice
// therefore takes both routes, one after the other.
TEST_F(SystemConsumerTest, FreeRaftGoesToJoinersThenIsInitialised)
{
    SystemConsumer* ship = MakeConsumer();
    auto* joiner = ship->AddSystem<Joiner>();
    auto* toucher = ship->AddSystem<Toucher>();
    Raft* self = MakeRaft({0, 0, 0}, false);
    Raft* debris = MakeRaft({2, 0, 0}, false);

    ship->OnRaftConnect(self, debris);
    ASSERT_EQ(joiner->calls.size(), 1u);
    EXPECT_EQ(joiner->calls[0], std::make_pair(self, debris));
    EXPECT_FALSE(joiner->otherWasInit) << "joiners run before the raft goes live";
    EXPECT_TRUE(debris->IsInit());
    EXPECT_TRUE(toucher->calls.empty());

    // The same raft again is now a ship raft: contact systems only.
    ship->OnRaftConnect(self, debris);
    EXPECT_EQ(joiner->calls.size(), 1u);
    ASSERT_EQ(toucher->calls.size(), 1u);
    EXPECT_EQ(toucher->calls[0], std::make_pair(self, debris));
}

// Initialising the raft is the dispatcher's own work and does not depend on a joiner being held.
// Afterwards all four sides listen.
TEST_F(SystemConsumerTest, FreeRaftIsInitialisedEvenWithoutJoiners)
{
    SystemConsumer* ship = MakeConsumer();
    Raft* self = MakeRaft({0, 0, 0}, false);
    Raft* debris = MakeRaft({2, 0, 0}, false);
    ship->OnRaftConnect(self, debris);
    EXPECT_TRUE(debris->IsInit());
    EXPECT_THAT(Listening(debris), ElementsAre(true, true, true, true));
}

TEST_F(SystemConsumerTest, ShipRaftContactWithoutContactSystemsChangesNothing)
{
    SystemConsumer* ship = MakeConsumer();
    auto* joiner = ship->AddSystem<Joiner>();
    Raft* self = MakeRaft({0, 0, 0}, false);
    Raft* other = MakeRaft({2, 0, 0}, false);
    other->Init();
    // Serves as a marker: West is the third flag of Listening, and it must still be false after
    // the contact, which shows that the raft's sides were not switched on again.
    Side(other, West)->Disable();

    EXPECT_NO_THROW(ship->OnRaftConnect(self, other));
    EXPECT_TRUE(joiner->calls.empty());
    EXPECT_THAT(Listening(other), ElementsAre(true, true, false, true));
}

// Systems of different kinds are added alternately, to show that each notice picks out its own
// kind and keeps the order of addition, with B drawn before A.
TEST_F(SystemConsumerTest, JoinersAndDrawersAreToldInOrderOfAddition)
{
    SystemConsumer* ship = MakeConsumer();
    ship->OnDrawGizmosSelected(); // none: nothing to do, and no "Now such systems" either
    ship->AddSystem<DrawerB>();
    ship->AddSystem<Joiner>();
    ship->AddSystem<DrawerA>();
    // Added as an object because AddSystem<Joiner>() would return the joiner already held.
    auto second = std::make_shared<Joiner>();
    ship->AddSystem(second);
    journal.clear();

    ship->OnDrawGizmosSelected();
    ship->OnRaftConnect(MakeRaft({0, 0, 0}, false), MakeRaft({2, 0, 0}, false));
    EXPECT_THAT(journal, ElementsAre("draw B", "draw A", "join", "join"));
    // Both joiners write the same word, so the second one's own call list confirms that it was
    // reached.
    EXPECT_EQ(second->calls.size(), 1u);
}

TEST_F(SystemConsumerTest, SavableSystemNamesItsClassAndResolvesLazily)
{
    const SavableSystem stored(TypeOf<TickerA>());
    EXPECT_EQ(stored.Name, "TickerA");
    EXPECT_EQ(stored.FullName, "Velk.Tests.TickerA");
    EXPECT_EQ(stored.Module, "Velk.Tests");
    EXPECT_EQ(stored.NameToCreate(), "Velk.Tests.TickerA, Velk.Tests");

    // Entries only hold strings until they are asked for a type, so creating one for an unknown
    // class does not fail.
    const SavableSystem authored = Entry("Velk.Core.MovementSystem", "Velk.Core");
    EXPECT_EQ(authored.SavedType(), TypeOf<MovementSystem>());
    EXPECT_EQ(authored.NameToCreate(), "Velk.Core.MovementSystem, Velk.Core");

    // The class name is right but the module is not, and both must match. SavedType answers with
    // null, while NameToCreate throws.
    const SavableSystem wrongModule = Entry("Velk.Core.MovementSystem", "Velk.Units");
    EXPECT_EQ(wrongModule.SavedType(), nullptr);
    EXPECT_THROW(wrongModule.NameToCreate(), GameException);
}

// AddSystemToSave keeps duplicates, so two TickerA entries and one Child make three.
TEST_F(SystemConsumerTest, AuthoringListAppendsAndContainTypeStopsAtAMissingClass)
{
    SystemConsumer* ship = MakeConsumer();
    ship->AddSystemToSave(TypeOf<TickerA>());
    ship->AddSystemToSave(TypeOf<TickerA>());
    ship->AddSystemToSave(TypeOf<Child>());
    ASSERT_EQ(ship->SavedSystems.size(), 3u);
    EXPECT_TRUE(ship->ContainType(TypeOf<Child>()));
    EXPECT_FALSE(ship->ContainType(TypeOf<TickerB>()));

    // Child is still in the list, behind the unresolved entry. A false answer from ContainType
    // therefore does not prove that a type is absent.
    ship->SavedSystems.insert(ship->SavedSystems.begin(), Entry("Velk.Tests.Removed"));
    EXPECT_FALSE(ship->ContainType(TypeOf<Child>())) << "the walk gives up at the first unresolved entry";
}

} // namespace
} // namespace Velk::Core::Testing
