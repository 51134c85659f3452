/*
 * Checks that a ship's marker system withdraws the markers of whatever becomes part of the ship.
 * The fixture spawns a small ship from an inline template whose stored system list includes the
 * marker system, then joins loose rafts or boards units. Each test compares the component's
 * enabled flag with the number of records left in the sorting service, since both have to change.
 */
#include "MarkerFixture.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "markers/MarkerSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/math/Quaternion.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Markers::Testing {
namespace {

// Rafts refers to the child by its name, so the two "Raft" strings must stay the same. UnitSystem
// is listed because the boarding test connects a unit through it.
constexpr const char* kShip = R"({
  "name": "Marked",
  "components": [
    {
      "type": "Velk.Core.Ship",
      "Rafts": ["Raft"],
      "SavedSystems": [
        {"Name": "ConnectSystem", "FullName": "Velk.Core.ConnectSystem", "Module": "Velk.Core"},
        {"Name": "UnitSystem", "FullName": "Velk.Units.UnitSystem", "Module": "Velk.Units"},
        {"Name": "MarkerSystem", "FullName": "Velk.Marker.MarkerSystem", "Module": "Velk.Marker"}
      ]
    }
  ],
  "children": [{"$prefab": "Rafts/Raft", "name": "Raft"}]
})";

class MarkerSystemTest : public MarkerFixture {
protected:
    MarkerSystemTest()
    {
        Engine::Resources::AddTemplate("Tests/MarkedShip", kShip);
        // The service is created before the ship, so it is there when the shipped raft's marker
        // goes through its first frame.
        MakeService(2);
        ship = Spawn("Tests/MarkedShip", {})->GetComponent<Velk::Core::Ship>();
        Step();
    }
    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }
    // The shipped raft and soldier templates carry their own marker; anything else gets one.
    MarkerComponent* Mark(Engine::GameObject* object)
    {
        // Either way one frame must pass before returning, because a marker registers on its first
        // frame. For an added marker, Data has to be filled in before that frame.
        if (auto* shipped = object->GetComponent<MarkerComponent>()) {
            Step();
            return shipped;
        }
        auto* marked = object->AddComponent<MarkerComponent>();
        marked->Data = Record(object->transform(), 1);
        Step();
        return marked;
    }
    std::size_t Registered() const
    {
        std::size_t n = 0;
        for (const auto& list : service->DatasList) n += list.size();
        return n;
    }

    Velk::Core::Ship* ship = nullptr;
};

TEST_F(MarkerSystemTest, IsBuiltFromTheShipsStoredList)
{
    EXPECT_TRUE(ship->HasSystem<Velk::Marker::MarkerSystem>());
}

TEST_F(MarkerSystemTest, JoiningRaftAndBoardingUnitLoseTheirMarkers)
{
    auto* debris = Spawn("Rafts/Raft", {2.3f, 0, 0})->GetComponent<Velk::Core::Raft>();
    MarkerComponent* raftMarker = Mark(debris->gameObject());
    auto* unit = Spawn("Units/Soldier", {})->GetComponent<Velk::Units::Unit>();
    MarkerComponent* unitMarker = Mark(unit->gameObject());
    // Two records, the loose raft's and the unit's: the ship's own raft is not among them.
    ASSERT_EQ(Registered(), 2u);

    ship->OnRaftConnect(ship->Rafts[0].get(), debris);
    EXPECT_FALSE(raftMarker->enabled());
    EXPECT_EQ(Registered(), 1u);

    ASSERT_TRUE(unit->TryConnectTo(ship->GetSystem<Velk::Units::UnitSystem>(), ship->Rafts[0].get(), false));
    EXPECT_FALSE(unitMarker->enabled());
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(MarkerSystemTest, InitWithdrawsTheMarkersOfTheShipsOwnRafts)
{
    auto* own = ship->Rafts[0]->gameObject()->GetComponent<MarkerComponent>();
    ASSERT_NE(own, nullptr) << "the shipped raft is marked";
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(Registered(), 0u);

    // Enabling does not register by itself, so Add() is needed to put the record back before Init
    // is run a second time.
    own->SetEnabled(true);
    own->Add();
    ASSERT_EQ(Registered(), 1u);
    ship->GetSystem<Velk::Marker::MarkerSystem>()->Init(ship);
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(Registered(), 0u);
}

} // namespace
} // namespace Markers::Testing
